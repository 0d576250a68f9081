/*
 * Picks the folder the game writes to and creates it. dataFolder() feeds the override,
 * XDG_DATA_HOME and the home folder to the pure chooseDataFolder(), then returns the created path
 * or an error text. The override is shared state in this file, so it counts only for calls made
 * after it is set. Nothing is cached: each call reads the environment again.
 */
#include "engine/platform/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace fq {
namespace fs = std::filesystem;

namespace {
fs::path g_override;

std::string envOrEmpty(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// $HOME can be unset under service managers; the password database still knows the folder.
std::string homeFolder() {
  std::string home = envOrEmpty("HOME");
  if (!home.empty()) return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no limit, hence the fallback size. The strings in pw
  // point into buf, so the result is copied out on return.
  std::string buf(size > 0 ? static_cast<size_t>(size) : 16384, '\0');
  passwd pw;
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return {};
}
}  // namespace

fs::path chooseDataFolder(std::string_view overrideDir, std::string_view xdgDataHome, std::string_view home) {
  if (!overrideDir.empty()) return fs::path(overrideDir);
  // A relative value such as "data" is skipped and the home folder decides.
  if (!xdgDataHome.empty() && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "flintquake";
  if (!home.empty()) return fs::path(home) / ".local" / "share" / "flintquake";
  return {};
}

// Made absolute now so that a later change of the working folder cannot move the data.
void setDataFolderOverride(const fs::path& dir) {
  std::error_code ec;
  g_override = dir.empty() ? fs::path() : fs::absolute(dir, ec);
  if (ec) g_override = dir;
}

files::PathResult dataFolder() {
  files::PathResult r;
  r.path = chooseDataFolder(g_override.native(), envOrEmpty("XDG_DATA_HOME"), homeFolder());
  if (r.path.empty()) {
    r.error = "no data folder: neither XDG_DATA_HOME nor a home folder is known";
    return r;
  }
  files::IoResult made = files::createFolders(r.path);
  if (!made) {
    r.error = made.error;
    return r;
  }
  r.ok = true;
  return r;
}

}  // namespace fq
