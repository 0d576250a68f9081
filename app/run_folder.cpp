/*
 * Makes a uniquely named folder and deletes it with all its contents on destruction, so the object
 * must outlive whatever uses the folder.
 */
#include "run_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace fq {

TemporaryDataFolder::~TemporaryDataFolder() {
  // The path is set only once mkdtemp succeeds, so a failed create leaves nothing to remove.
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

bool TemporaryDataFolder::create(std::string& error) {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = tmp && *tmp == '/' ? tmp : "/tmp";
  std::string pattern = base + "/flintquake-run-XXXXXX";
  // mkdtemp overwrites the X's in place and needs a writable, null-terminated buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkdtemp makes the folder with mode 0700 and a name no one else holds.
  if (!mkdtemp(name.data())) {
    error = "cannot make a temporary data folder in " + base + ": " + std::strerror(errno);
    return false;
  }
  path_ = name.data();
  return true;
}

}  // namespace fq
