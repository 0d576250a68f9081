// Level 1 headless with the hero playing it: the recorded replay (start to finish) drives the
// real hero, mover, camera and level. Prints the cost per frame and the heap allocations per frame
// in steady state (the hero's move must allocate nothing). FQ_BENCH_QUICK=1 plays it once.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/core/log.h"
#include "engine/scene/runner.h"

#include "bench/alloc_counter.h"

int main() {
  using namespace fq;
  log::setEcho(false);
  const bool quick = std::getenv("FQ_BENCH_QUICK") != nullptr;
  const int rounds = quick ? 1 : 5;
  double totalMs = 0, worstMs = 0;
  size_t frames = 0, allocs = 0;
  for (int r = 0; r < rounds; ++r) {
    RunOptions o;
    o.headless = true;
    o.replayFile = std::string(FQ_CONTENT_DIR) + "/../tests/replays/level_01.replay";
    o.dataDir = "/tmp/fq-bench-data";
    auto t0 = std::chrono::steady_clock::now();
    Runner runner(o);
    std::string err;
    if (!runner.setup(err)) {
      std::fprintf(stderr, "level_01_bench: %s\n", err.c_str());
      return 1;
    }
    auto t1 = std::chrono::steady_clock::now();
    if (r == 0)
      std::printf("level 1: start to the first frame   %8.2f ms\n",
                  std::chrono::duration<double, std::milli>(t1 - t0).count());
    // Settle (music, pools, lists), then measure the rest of the run.
    for (int i = 0; i < 120 && !runner.finished(); ++i) runner.stepFrame();
    while (!runner.finished()) {
      size_t a0 = gAllocations;
      auto s0 = std::chrono::steady_clock::now();
      runner.stepFrame();
      auto s1 = std::chrono::steady_clock::now();
      double ms = std::chrono::duration<double, std::milli>(s1 - s0).count();
      totalMs += ms;
      worstMs = std::max(worstMs, ms);
      allocs += gAllocations - a0;
      ++frames;
    }
  }
  std::printf("level 1: hero playing, headless      %8.4f ms/frame  (worst %.3f ms, %zu frames)\n",
              totalMs / static_cast<double>(frames), worstMs, frames);
  std::printf("level 1: heap allocations per frame  %8.3f\n", static_cast<double>(allocs) / static_cast<double>(frames));
  return 0;
}
