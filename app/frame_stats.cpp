/*
 * Keeps one monotonic timestamp per presented frame in memory and turns them into a line of JSON
 * at the end. The path taken from the environment is the on switch: while it is empty, recording
 * and writing do nothing. The output file is not opened before write, so no file work falls
 * between the frames being timed.
 */
#include "frame_stats.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

namespace fq {

namespace {

int64_t monotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The process's start on the monotonic clock, from /proc/self/stat (clock ticks since boot) and
// the boot-time clock; 0 when it cannot be read.
int64_t processStartNs() {
  std::ifstream f("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The command name stands in parentheses and may itself hold spaces or parentheses, so counting
  // fields is reliable only after the last one.
  size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(stat.substr(close + 2));
  std::string field;
  // Fields after the command name start at 3 (state); starttime is field 22.
  for (int i = 3; i < 22 && rest >> field; ++i) {
  }
  // The loop has consumed fields 3 to 21, so the next number is the start time.
  unsigned long long ticks = 0;
  if (!(rest >> ticks)) return 0;
  long hz = sysconf(_SC_CLK_TCK);
  if (hz <= 0) return 0;
  timespec boot{};
  clock_gettime(CLOCK_BOOTTIME, &boot);
  int64_t sinceBootNs = int64_t(boot.tv_sec) * 1000000000 + boot.tv_nsec;
  // At 100 ticks a second a tick is 10,000,000 ns, so 250 ticks become 2.5 s.
  int64_t startSinceBootNs = int64_t(ticks) * (1000000000 / hz);
  return monotonicNs() - (sinceBootNs - startSinceBootNs);
}

}  // namespace

FrameStats::FrameStats() {
  const char* path = std::getenv("FQ_FRAME_STATS");
  if (!path || !*path) return;
  path_ = path;
  const char* launch = std::getenv("FQ_LAUNCH_NS");
  // Text that is not a number parses as 0, and write then reports the first frame as -1.
  startNs_ = launch && *launch ? std::strtoll(launch, nullptr, 10) : processStartNs();
  presents_.reserve(60 * 60 * 60);
}

FrameStats::~FrameStats() { write(); }

void FrameStats::presented() {
  // Frames beyond the 216,000 reserved are dropped, so the vector never reallocates in the middle
  // of a run.
  if (active() && presents_.size() < presents_.capacity()) presents_.push_back(monotonicNs());
}

bool FrameStats::write() {
  if (!active() || written_) return true;
  // Set before the work, so the destructor does not write a second time after an explicit call.
  written_ = true;
  std::vector<double> intervals;
  for (size_t i = 1; i < presents_.size(); ++i) intervals.push_back(double(presents_[i] - presents_[i - 1]) / 1e6);
  std::sort(intervals.begin(), intervals.end());
  // Picks the nearest rank without interpolating: with 21 intervals, 0.95 * 20 + 0.5 is 19.5, so
  // index 19, the second largest.
  auto pct = [&](double p) {
    return intervals.empty()
               ? 0.0
               : intervals[std::min(intervals.size() - 1, size_t(p * double(intervals.size() - 1) + 0.5))];
  };
  double first = presents_.empty() || startNs_ <= 0 ? -1 : double(presents_.front() - startNs_) / 1e9;
  // Frames are counted by their gaps: 61 presents spread over one second make 60 fps.
  double span = presents_.size() > 1 ? double(presents_.back() - presents_.front()) / 1e9 : 0;
  FILE* f = std::fopen(path_.c_str(), "w");
  if (!f) return false;
  std::fprintf(f,
               "{\"first_frame_s\": %.4f, \"frames\": %zu, \"fps\": %.3f, \"interval_p50_ms\": %.3f, "
               "\"interval_p95_ms\": %.3f, \"interval_max_ms\": %.3f}\n",
               first, presents_.size(), span > 0 ? double(presents_.size() - 1) / span : 0.0, pct(0.5), pct(0.95),
               intervals.empty() ? 0.0 : intervals.back());
  return std::fclose(f) == 0;
}

}  // namespace fq
