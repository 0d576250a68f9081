/*
 * Passes save texts from the calling thread to one background worker through a single slot guarded
 * by a mutex. submit() fills the slot and wakes run(), which takes the job out, writes it with the
 * lock released and then records the outcome under the lock again. Callers pick that outcome up
 * later through takeFailure() and takeWarning().
 */
#include "game/persistence/save_writer.h"

#include <exception>

#include "engine/platform/files.h"

namespace fq {

SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // The worker finishes what is queued before it leaves: a save is never lost at quit.
  if (thread_.joinable()) thread_.join();
}

void SaveWriter::submit(std::filesystem::path path, std::string text) {
  {
    std::lock_guard lock(mutex_);
    queued_ = Job{std::move(path), std::move(text)};
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

void SaveWriter::wait() {
  std::unique_lock lock(mutex_);
  // busy_ covers the time when the slot is already empty but its job is still being written;
  // testing queued_ alone would return too early.
  idle_.wait(lock, [this] { return !queued_ && !busy_; });
}

bool SaveWriter::takeFailure(std::string& error) {
  std::lock_guard lock(mutex_);
  if (!failed_) return false;
  failed_ = false;
  error = std::move(failure_);
  failure_.clear();
  return true;
}

bool SaveWriter::takeWarning(std::string& warning) {
  std::lock_guard lock(mutex_);
  if (warning_.empty()) return false;
  warning = std::move(warning_);
  warning_.clear();
  return true;
}

int SaveWriter::finished() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

void SaveWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return queued_ || stopping_; });
    if (!queued_) return;  // stopping, and nothing left to write
    Job job = std::move(*queued_);
    queued_.reset();
    busy_ = true;
    // Released for the whole write, so submit() never waits on the disk; job is local, so a new
    // submission cannot change it.
    lock.unlock();
    std::string warning;
    files::IoResult result = files::createFolders(job.path.parent_path());
    if (result) {
      try {
        files::AtomicWriteOptions options;
        options.keepBackup = true;
        options.backupWarning = &warning;
        result = files::writeFileAtomic(job.path, job.text, options);
      } catch (const std::exception& e) {
        result = files::IoResult::failure(e.what());
      }
    }
    lock.lock();
    busy_ = false;
    ++finished_;
    if (!result) {
      failed_ = true;
      failure_ = result.error;
    }
    if (!warning.empty()) warning_ = std::move(warning);
    // With another job queued, wait() would only go back to sleep, so it is woken once the slot is
    // empty.
    if (!queued_) idle_.notify_all();
  }
}

}  // namespace fq
