/*
 * Holds the one content path for the process and probes for an installed copy. The search only
 * returns a path; the stored one changes only through setContentRoot.
 */
#include "engine/core/content_root.h"

#include <system_error>

namespace fq {

namespace {

std::filesystem::path& root() {
  static std::filesystem::path r = FQ_CONTENT_DIR;
  return r;
}

bool holdsContent(const std::filesystem::path& folder) {
  std::error_code ec;
  // The error_code overload returns false for a folder that cannot be read instead of throwing.
  return !folder.empty() && std::filesystem::is_regular_file(folder / "build.json", ec);
}

}  // namespace

const std::filesystem::path& contentRoot() { return root(); }

void setContentRoot(std::filesystem::path r) { root() = std::move(r); }

std::filesystem::path findInstalledContent(const std::filesystem::path& binaryFolder) {
  if (!binaryFolder.empty()) {
    // /usr/games becomes /usr/share/games/flintquake by text alone, without following links.
    std::filesystem::path installed = (binaryFolder / ".." / "share" / "games" / "flintquake").lexically_normal();
    if (holdsContent(installed)) return installed;
  }
  if (holdsContent(FQ_CONTENT_DIR)) return FQ_CONTENT_DIR;
  return {};
}

}  // namespace fq
