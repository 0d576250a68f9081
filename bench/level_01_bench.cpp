// Level 1 headless with the hero playing it: the recorded replay (start to finish) drives the
// real hero, mover, camera and level. Prints the cost per frame and the heap allocations per frame
// in steady state (the hero's move must allocate nothing). FQ_BENCH_QUICK=1 plays it once.
// Start-up is timed on the real executable, from the moment it is started to its first presented
// frame (headless: the first frame drawn), for Level 1 and for the game's own first scene.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/bench_report.h"
#include "engine/core/log.h"
#include "engine/scene/runner.h"

extern char** environ;

namespace {

long long monotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Seconds from starting the game to its first frame, read from its frame statistics; -1 on failure.
double startToFirstFrame(const std::vector<std::string>& args) {
  const std::string stats = "/tmp/fq-bench-start-" + std::to_string(getpid()) + ".json";
  std::remove(stats.c_str());
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (v.rfind("FQ_FRAME_STATS=", 0) != 0 && v.rfind("FQ_LAUNCH_NS=", 0) != 0) env.push_back(v);
  }
  env.push_back("FQ_FRAME_STATS=" + stats);
  env.push_back("SDL_AUDIODRIVER=dummy");
  env.push_back("FQ_LAUNCH_NS=" + std::to_string(monotonicNs()));
  std::vector<char*> argv{const_cast<char*>(FQ_GAME_BINARY)}, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  int rc = posix_spawn(&pid, FQ_GAME_BINARY, &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(stats);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(stats.c_str());
  size_t at = text.find("\"first_frame_s\": ");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) return -1;
  return std::strtod(text.c_str() + at + 17, nullptr);
}

}  // namespace

int main() {
  using namespace fq;
  log::setEcho(false);
  const bool quick = std::getenv("FQ_BENCH_QUICK") != nullptr;
  bench::Report report("level_01");
  // The best of a few starts: the figure is what start-up costs, not what the machine's load adds.
  auto bestStart = [&](const std::vector<std::string>& args) {
    double best = -1;
    for (int i = 0; i < (quick ? 1 : 3); ++i) {
      double s = startToFirstFrame(args);
      if (s >= 0 && (best < 0 || s < best)) best = s;
    }
    return best;
  };
  const std::string data = "/tmp/fq-bench-start-data";
  const double levelStart = bestStart({"--headless", "--scene", "Level 1", "--frames", "1", "--data-dir", data});
  const double gameStart = bestStart({"--headless", "--frames", "1", "--data-dir", data});
  std::printf("level 1: process start to the first frame   %8.2f ms\n", levelStart * 1000);
  std::printf("game:    process start to the first frame   %8.2f ms  (its first scene)\n", gameStart * 1000);
  if (levelStart < 0 || gameStart < 0) std::printf("  (a start failed: %s could not be run)\n", FQ_GAME_BINARY);
  report.figure("start_to_first_frame_level_ms", levelStart * 1000);
  report.figure("start_to_first_frame_game_ms", gameStart * 1000);
  const int rounds = quick ? 1 : 5;
  double totalMs = 0, worstMs = 0;
  size_t frames = 0, allocs = 0;
  for (int r = 0; r < rounds; ++r) {
    RunOptions o;
    o.headless = true;
    o.replayFile = std::string(FQ_CONTENT_DIR) + "/../tests/replays/level_01.replay";
    o.dataDir = "/tmp/fq-bench-data";
    Runner runner(o);
    std::string err;
    if (!runner.setup(err)) {
      std::fprintf(stderr, "level_01_bench: %s\n", err.c_str());
      return 1;
    }
    // Settle (music, pools, lists), then measure the rest of the run.
    for (int i = 0; i < 120 && !runner.finished(); ++i) runner.stepFrame();
    while (!runner.finished()) {
      size_t a0 = gAllocations;
      auto s0 = std::chrono::steady_clock::now();
      {
        bench::AllocTrace trace;
        runner.stepFrame();
      }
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
  std::printf("level 1: heap allocations per frame  %8.3f\n",
              static_cast<double>(allocs) / static_cast<double>(frames));
  report.figure("frame_ms", totalMs / static_cast<double>(frames));
  report.figure("worst_frame_ms", worstMs);
  // Not yet 0 (saves written during play allocate, among others): a figure until it is.
  report.figure("allocs_per_frame", static_cast<double>(allocs) / static_cast<double>(frames));
  return report.finish();
}
