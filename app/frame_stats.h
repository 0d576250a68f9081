#pragma once
// Frame timing for tools/window_bench.sh and bench/level_01_bench: with FQ_FRAME_STATS=FILE in the
// environment the game notes when each frame is presented and writes, at exit, one JSON object:
// the time from process start to the first presented frame, the frame count and the intervals
// between presents (p50, p95, max, in ms). Process start is FQ_LAUNCH_NS (CLOCK_MONOTONIC
// nanoseconds, set by whoever launches the game) when given, else the kernel's start time of the
// process (10 ms steps). Without the variable nothing is recorded.
#include <cstdint>
#include <string>
#include <vector>

namespace fq {

class FrameStats {
 public:
  // Reads FQ_FRAME_STATS; inactive without it.
  FrameStats();
  ~FrameStats();
  bool active() const { return !path_.empty(); }
  // A frame was presented now. Does not allocate (room for an hour of frames is made up front).
  void presented();
  // Writes the file (also done by the destructor); false when it cannot be written.
  bool write();

 private:
  std::string path_;
  int64_t startNs_ = 0;
  std::vector<int64_t> presents_;
  bool written_ = false;
};

}  // namespace fq
