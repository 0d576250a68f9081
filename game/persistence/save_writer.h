#pragma once
// SaveWriter: writes the save file on a thread of its own, so that play never waits on the disk
// (the atomic write syncs the file and its folder, which can take milliseconds or, on a busy disk,
// far longer).
//
// Promises:
// - Writes happen in the order they were handed over; a write handed over while an earlier one is
//   still queued replaces it (only the newest record matters), never one already being written.
// - Nothing handed over is dropped: the destructor and wait() return only once everything queued
//   is on disk (or has failed).
// - A failure is kept until the game thread asks for it (takeFailure), so it is reported and
//   retried there; the worker itself never logs.
// - The thread starts with the first write, so a run that never saves has none.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace fq {

class SaveWriter {
 public:
  SaveWriter() = default;
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Queues `text` to become the file at `path` (folders made, previous file kept as ".bak").
  void submit(std::filesystem::path path, std::string text);
  // Blocks until nothing is queued or being written.
  void wait();
  // The error of the newest failed write since the last call, if any.
  bool takeFailure(std::string& error);
  // A warning of the newest write that kept no backup, if any (logged by the caller).
  bool takeWarning(std::string& warning);
  // Writes finished (successfully or not), for tests.
  int finished() const;

 private:
  struct Job {
    std::filesystem::path path;
    std::string text;
  };
  void run();

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::optional<Job> queued_;
  bool busy_ = false;
  bool stopping_ = false;
  bool failed_ = false;
  std::string failure_;
  std::string warning_;
  int finished_ = 0;
  std::thread thread_;
};

}  // namespace fq
