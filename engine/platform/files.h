#pragma once
// File operations for everything the game keeps on disk (preferences, the save record).
//
// Every call returns a value: success or an error text that names the file. Nothing throws
// across this API. The atomic writer promises that at every instant the target path holds
// either the complete old contents or the complete new contents, never a mix or a truncated
// file, and that a failed write leaves the old file (and its backup) untouched.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fq::files {

struct IoResult {
  bool ok = true;
  std::string error;  // empty when ok

  static IoResult success() { return {}; }
  static IoResult failure(std::string why) { return {false, std::move(why)}; }
  explicit operator bool() const { return ok; }
};

// The most the game reads of each kind of file. A real file is a small fraction of its cap; a
// larger one is refused unread, so a stray multi-gigabyte file (or /dev/zero) costs nothing.
namespace limits {
inline constexpr size_t kLevelBytes = 64u << 20;      // a Tiled map (.tmj) or tileset (.tsj)
inline constexpr size_t kTemplateBytes = 4u << 20;    // one template or scene file, build.json
inline constexpr size_t kScriptBytes = 64u << 20;     // a replay or input script
inline constexpr size_t kPreferenceBytes = 4u << 20;  // prefs.json
inline constexpr size_t kSaveRecordBytes = 1u << 20;  // SavesEditor.json
inline constexpr size_t kOtherBytes = 16u << 20;      // anything else (text tables, ...)
}  // namespace limits

struct ReadResult {
  bool ok = false;
  bool notFound = false;    // nothing at the path (as opposed to an unreadable file)
  bool notRegular = false;  // a folder, FIFO, device, socket or dangling symbolic link
  bool tooLarge = false;    // larger than the cap
  std::string data;
  std::string error;
  explicit operator bool() const { return ok; }
};

struct PathResult {
  bool ok = false;
  std::filesystem::path path;
  std::string error;
  explicit operator bool() const { return ok; }
};

struct FolderEntry {
  std::string name;
  bool isFolder = false;
};

struct ListResult {
  bool ok = false;
  std::vector<FolderEntry> entries;  // sorted by name; "." and ".." are never listed
  std::string error;
  explicit operator bool() const { return ok; }
};

// Writes all of `data` to the open descriptor `fd`. The default is a plain write(2) loop; tests
// swap in one that fails part-way to prove the old file survives.
using ByteWriter = std::function<IoResult(int fd, std::string_view data)>;

struct AtomicWriteOptions {
  // Before replacing the target, keep what it held as "<path>.bak". When the target does not
  // exist yet, an existing backup is left as it is.
  bool keepBackup = false;
  ByteWriter writer;  // empty: the plain writer
  // When set, a backup that could not be kept is reported here instead of in the log (a writer on
  // another thread must not log).
  std::string* backupWarning = nullptr;
};

bool exists(const std::filesystem::path& path);
// Reads a regular file of at most `maxBytes`. Anything else at the path is refused without
// blocking: a FIFO or device is never opened for a blocking read, a folder is not read, and a
// symbolic link counts as what it leads to (a dangling one is `notRegular`, not `notFound`).
ReadResult readFile(const std::filesystem::path& path, size_t maxBytes = limits::kOtherBytes);
// The same for the files the game itself writes (preferences, the save): a symbolic link there is
// `notRegular` and is not followed, since the writer would never write through it either.
ReadResult readOwnFile(const std::filesystem::path& path, size_t maxBytes);

// Writes "<path>.tmp" in the same folder, fsyncs it, renames it over `path` and fsyncs the
// folder. The folder must exist. On failure the temporary file is removed. A symbolic link at
// `path` is refused (replacing it would silently cut the player's link); the backup is only ever
// a second name of a regular file.
IoResult writeFileAtomic(const std::filesystem::path& path, std::string_view data,
                         const AtomicWriteOptions& options = {});

// Moves a damaged file out of the way as "<path>.<tag>-<n>" with the smallest n >= 1 that is
// not taken, so an earlier set-aside file is never replaced. Returns the new path.
PathResult setAside(const std::filesystem::path& path, std::string_view tag = "corrupt");

// Succeeds when no file is left at `path` (also when there was none). Refuses folders.
IoResult removeFile(const std::filesystem::path& path);
// Creates the folder and any missing parents; succeeds when it already exists.
IoResult createFolders(const std::filesystem::path& path);
ListResult listFolder(const std::filesystem::path& path);

// "<path><suffix>" as a path: the names the writer uses beside the target.
std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix);

}  // namespace fq::files
