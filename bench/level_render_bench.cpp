// Drawing Level 1 as a 1280x720 window would, without a window: the real level, the hero standing
// (the camera's idle zoom comes in) and then the recorded replay (running), drawn every frame by
// SDL's software renderer into a 640x360 internal target that is stretched to 1280x720, with the
// HUD drawn on top at 1280x720. Prints the draw time per frame split into the world, the stretch
// and the screen layer (HUD and menus), and the heap allocations per frame of the drawing.
// FQ_BENCH_QUICK=1 draws fewer frames.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/bench_report.h"
#include "engine/backend/sdl_render.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_system.h"

using namespace fq;

namespace {

struct Split {
  double world = 0, stretch = 0, screen = 0, total = 0;
  long allocations = 0;
  int frames = 0;
};

struct Drawn {
  std::unique_ptr<Runner> runner;
  std::unique_ptr<SoftwareCanvas> canvas;
  RenderSystem* rs = nullptr;

  bool open(const RunOptions& o) {
    runner = std::make_unique<Runner>(o);
    std::string err;
    if (!runner->setup(err)) {
      std::fprintf(stderr, "level_render_bench: %s\n", err.c_str());
      return false;
    }
    rs = renderSystemOf(runner->world());
    if (!rs) return false;
    canvas = std::make_unique<SoftwareCanvas>(1280, 720, rs->images());
    canvas->device().setInternalResolution(640, 360);
    rs->setDevice(&canvas->device());
    if (UiSystem* ui = uiSystemOf(runner->world())) ui->setScreenSize({1280, 720});
    return canvas->ok();
  }
  ~Drawn() {
    if (rs) rs->setDevice(nullptr);
  }

  Split run(int frames) {
    Split s;
    for (int i = 0; i < frames && !runner->finished(); ++i) {
      long a0 = gAllocations.load();
      auto t0 = std::chrono::steady_clock::now();
      runner->stepFrame();
      // What the frame's draw step cost the device; the rest of the step is the simulation.
      const auto& t = canvas->device().lastTimes();
      s.world += t.world;
      s.stretch += t.stretch;
      s.screen += t.screen;
      s.total += t.world + t.stretch + t.screen;
      (void)t0;
      s.allocations += gAllocations.load() - a0;
      ++s.frames;
    }
    return s;
  }
};

void print(const char* what, const Split& s, bench::Report& report, const std::string& key) {
  const double n = std::max(1, s.frames);
  std::printf("level 1 drawn at 1280x720 (640x360 target), %s, %d frames\n", what, s.frames);
  std::printf("  draw ms per frame: %.3f  (world %.3f, stretch %.3f, screen layer %.3f)\n", s.total / n, s.world / n,
              s.stretch / n, s.screen / n);
  std::printf("  heap allocations per frame (whole frame): %.3f\n", double(s.allocations) / n);
  report.figure(key + "_draw_ms", s.total / n);
  report.figure(key + "_world_ms", s.world / n);
  report.figure(key + "_stretch_ms", s.stretch / n);
  report.figure(key + "_screen_ms", s.screen / n);
  report.figure(key + "_allocs_per_frame", double(s.allocations) / n);
}

}  // namespace

int main() {
  log::setEcho(false);
  const bool quick = std::getenv("FQ_BENCH_QUICK") != nullptr;
  bench::Report report("level_render");
  {
    RunOptions o;
    o.headless = true;
    o.scene = "Level 1";
    o.dataDir = "/tmp/fq-bench-render-data";
    Drawn d;
    if (!d.open(o)) return 1;
    d.run(quick ? 60 : 240);  // the start screen closes, play begins
    print("hero standing (idle zoom)", d.run(quick ? 120 : 900), report, "standing");
  }
  {
    RunOptions o;
    o.headless = true;
    o.replayFile = std::string(FQ_CONTENT_DIR) + "/../tests/replays/level_01.replay";
    o.dataDir = "/tmp/fq-bench-render-data";
    Drawn d;
    if (!d.open(o)) return 1;
    d.run(60);
    print("replay (running)", d.run(quick ? 300 : 100000), report, "running");
  }
  return report.finish();
}
