/*
 * Reads, replaces, moves, deletes and lists files, reporting failures as results with an error
 * text. A replacement is written in full to a temporary file beside the target and synced; then
 * the old file is given a backup name if asked for, a rename puts the new one in place, and the
 * folder is synced. Both read functions share one routine that checks what was opened and enforces
 * the size cap. No state is kept between calls.
 */
#include "engine/platform/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>

#include "engine/core/log.h"

namespace fq::files {
namespace fs = std::filesystem;

namespace {

std::string errnoText(int err) { return std::generic_category().message(err); }

IoResult failure(std::string_view what, const fs::path& path, int err) {
  return IoResult::failure(fmt::format("{} '{}': {}", what, path.string(), errnoText(err)));
}

// Closes on every path out, including early returns.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // close(2) can report a deferred write error (NFS, quota); it must not be ignored.
  int release() {
    // Unlike a typical release(), this closes the descriptor. fd_ becomes -1 even when close
    // fails, so the destructor does not close a number that may since have been given to another
    // file.
    int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

IoResult plainWrite(int fd, std::string_view data) {
  const char* p = data.data();
  size_t left = data.size();
  // write may take only part of the data: with 10 bytes left and a return of 4, p moves on by 4
  // and the loop tries the remaining 6. EINTR means a signal came before anything was written, so
  // the call is repeated.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return IoResult::failure(errnoText(errno));
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return IoResult::success();
}

// Without this the rename may not survive a power loss even though the file data did.
IoResult syncFolder(const fs::path& folder) {
  // parent_path() of a bare file name is empty, which stands for the current folder.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return failure("cannot open folder", folder, errno);
  Fd guard(fd);
  // EINVAL means that the file system cannot sync a folder at all, so it does not count as a
  // failure.
  if (::fsync(fd) != 0 && errno != EINVAL) return failure("cannot sync folder", folder, errno);
  return IoResult::success();
}

IoResult writeAndSync(const fs::path& tmp, std::string_view data, const ByteWriter& writer) {
  // O_TRUNC clears what an interrupted write left behind; O_NOFOLLOW makes the open fail when the
  // temporary name is a symbolic link, so nothing is written through it.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return failure("cannot create", tmp, errno);
  Fd guard(fd);
  // A custom writer must leave the descriptor open: it is synced next and closed through the
  // guard.
  IoResult wrote = writer ? writer(fd, data) : plainWrite(fd, data);
  if (!wrote) return IoResult::failure(fmt::format("cannot write '{}': {}", tmp.string(), wrote.error));
  if (::fsync(fd) != 0) return failure("cannot sync", tmp, errno);
  if (guard.release() != 0) return failure("cannot close", tmp, errno);
  return IoResult::success();
}

// The backup is a second name for the current file, so the target itself never disappears.
// Where hard links are not supported the backup is written as a copy instead.
IoResult makeBackup(const fs::path& path) {
  const fs::path bak = withSuffix(path, ".bak");
  const fs::path bakTmp = withSuffix(path, ".bak.tmp");
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return IoResult::success();  // nothing to back up yet
  // link(2) names the link, not its target: a backup of a symbolic link would lead elsewhere.
  if (!S_ISREG(st.st_mode)) return failure("cannot keep backup of", path, EINVAL);
  ::unlink(bakTmp.c_str());
  if (::link(path.c_str(), bakTmp.c_str()) != 0) {
    if (errno == ENOENT) return IoResult::success();  // nothing to back up yet
    // Any other link error leads to the copy, which has no size cap. The nested writeFileAtomic
    // runs with default options, so it asks for no backup of its own and the recursion ends there.
    ReadResult old = readFile(path, std::numeric_limits<size_t>::max());
    if (!old) return IoResult::failure(old.error);
    return writeFileAtomic(bak, old.data);
  }
  if (::rename(bakTmp.c_str(), bak.c_str()) != 0) {
    int err = errno;
    ::unlink(bakTmp.c_str());
    return failure("cannot keep backup", bak, err);
  }
  return IoResult::success();
}

}  // namespace

// += appends without a path separator: "prefs.json" with ".bak" gives "prefs.json.bak", where /=
// would name an entry inside a folder.
fs::path withSuffix(const fs::path& path, std::string_view suffix) {
  fs::path out = path;
  out += std::string(suffix);
  return out;
}

bool exists(const fs::path& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

namespace {
ReadResult readRegular(const fs::path& path, size_t maxBytes, bool followLinks) {
  ReadResult r;
  struct stat lst;
  if (::lstat(path.c_str(), &lst) != 0) {
    r.notFound = errno == ENOENT;
    r.error = failure("cannot open", path, errno).error;
    return r;
  }
  if (!followLinks && S_ISLNK(lst.st_mode)) {
    r.notRegular = true;
    std::error_code ec;
    r.error = fmt::format("'{}' is a symbolic link (to '{}'); it is neither read nor written through", path.string(),
                          fs::read_symlink(path, ec).string());
    return r;
  }
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    r.notRegular = S_ISLNK(lst.st_mode) && err == ENOENT;
    r.error = r.notRegular ? fmt::format("'{}' is a symbolic link to a missing file", path.string())
                           : failure("cannot open", path, err).error;
    return r;
  }
  Fd guard(fd);
  // fstat judges the file that was actually opened, so a followed link is checked by what it led
  // to.
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    r.error = failure("cannot read", path, errno).error;
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    r.notRegular = true;
    const char* what = S_ISDIR(st.st_mode)                          ? "a folder"
                       : S_ISFIFO(st.st_mode)                       ? "a FIFO"
                       : S_ISSOCK(st.st_mode)                       ? "a socket"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                                                                    : "not a file";
    r.error = fmt::format("cannot read '{}': it is {}, not a regular file", path.string(), what);
    return r;
  }
  if (static_cast<uintmax_t>(st.st_size) > maxBytes) {
    r.tooLarge = true;
    r.error = fmt::format("cannot read '{}': it is {} bytes, more than the {} allowed", path.string(),
                          static_cast<uintmax_t>(st.st_size), maxBytes);
    return r;
  }
  r.data.reserve(static_cast<size_t>(st.st_size));
  char buf[16384];
  // The reported size is only a first check. With a cap of 20000 and a file that reports 0 bytes,
  // a first full read of 16384 is kept; a second would make 32768, so the data is dropped and the
  // file refused.
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.error = failure("cannot read", path, errno).error;
      r.data.clear();
      return r;
    }
    if (n == 0) break;
    // A file that grows while it is read (or reports no size) still stops at the cap.
    if (r.data.size() + static_cast<size_t>(n) > maxBytes) {
      r.tooLarge = true;
      r.data.clear();
      r.error = fmt::format("cannot read '{}': it is more than the {} bytes allowed", path.string(), maxBytes);
      return r;
    }
    r.data.append(buf, static_cast<size_t>(n));
  }
  r.ok = true;
  return r;
}
}  // namespace

ReadResult readFile(const fs::path& path, size_t maxBytes) { return readRegular(path, maxBytes, true); }
ReadResult readOwnFile(const fs::path& path, size_t maxBytes) { return readRegular(path, maxBytes, false); }

IoResult writeFileAtomic(const fs::path& path, std::string_view data, const AtomicWriteOptions& options) {
  struct stat target;
  if (::lstat(path.c_str(), &target) == 0 && S_ISLNK(target.st_mode))
    return IoResult::failure(fmt::format("'{}' is a symbolic link; it is not replaced", path.string()));
  // The temporary name is fixed for each target, so two writes to the same path must not overlap.
  // It sits in the same folder because rename cannot cross file systems.
  const fs::path tmp = withSuffix(path, ".tmp");
  IoResult wrote = writeAndSync(tmp, data, options.writer);
  if (!wrote) {
    // A directory or other non-file at the temp path is not ours to delete.
    struct stat st;
    if (::lstat(tmp.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(tmp.c_str());
    return wrote;
  }
  // This has to come before the rename below: afterwards path would name the new contents, and the
  // backup would hold those instead of the old ones.
  if (options.keepBackup) {
    // A missing backup costs less than losing the new data, so this only warns.
    IoResult bak = makeBackup(path);
    if (!bak) {
      std::string warning = fmt::format("no backup kept for '{}': {}", path.string(), bak.error);
      if (options.backupWarning)
        *options.backupWarning = std::move(warning);
      else
        log::warning("{}", warning);
    }
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return failure("cannot replace", path, err);
  }
  return syncFolder(path.parent_path());
}

PathResult setAside(const fs::path& path, std::string_view tag) {
  PathResult r;
  // Qualified because argument-dependent lookup on fs::path would also find
  // std::filesystem::exists and make the call ambiguous.
  if (!files::exists(path)) {
    r.error = failure("cannot set aside", path, ENOENT).error;
    return r;
  }
  // rename silently replaces an existing file, so names are probed first: with tag "corrupt" and
  // ".corrupt-1" taken, n = 2 is used.
  for (unsigned n = 1;; ++n) {
    fs::path candidate = withSuffix(path, fmt::format(".{}-{}", tag, n));
    if (files::exists(candidate)) continue;
    if (::rename(path.c_str(), candidate.c_str()) != 0) {
      r.error = failure("cannot set aside", path, errno).error;
      return r;
    }
    // The file has already moved, so a failed sync does not turn the result into a failure.
    syncFolder(path.parent_path());
    r.ok = true;
    r.path = std::move(candidate);
    return r;
  }
}

IoResult removeFile(const fs::path& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return IoResult::success();
    return failure("cannot delete", path, errno);
  }
  if (S_ISDIR(st.st_mode)) return failure("cannot delete", path, EISDIR);
  // unlink removes a symbolic link itself, not its target. A file that vanished since the check
  // counts as deleted.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return failure("cannot delete", path, errno);
  return IoResult::success();
}

IoResult createFolders(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) return IoResult::failure(fmt::format("cannot create folder '{}': {}", path.string(), ec.message()));
  if (!fs::is_directory(path, ec)) return failure("cannot create folder", path, ENOTDIR);
  return IoResult::success();
}

ListResult listFolder(const fs::path& path) {
  ListResult r;
  std::error_code ec;
  fs::directory_iterator it(path, ec);
  if (ec) {
    r.error = fmt::format("cannot list folder '{}': {}", path.string(), ec.message());
    return r;
  }
  // On an error increment turns the iterator into the end iterator, so the loop stops and ec is
  // tested afterwards. The separate typeEc keeps an entry whose type cannot be read from
  // disturbing that; it is listed as not a folder.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code typeEc;
    r.entries.push_back({it->path().filename().string(), it->is_directory(typeEc)});
  }
  if (ec) {
    r.entries.clear();
    r.error = fmt::format("cannot list folder '{}': {}", path.string(), ec.message());
    return r;
  }
  std::sort(r.entries.begin(), r.entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  r.ok = true;
  return r;
}

}  // namespace fq::files
