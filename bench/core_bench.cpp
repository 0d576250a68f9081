// Frame cost of the object model: an empty scene, 10,000 objects with a trivial update, and heap
// allocations per frame once the scene has settled. Prints its figures; FQ_BENCH_QUICK=1 runs
// fewer frames.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/alloc_counter.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace fq {

class Spin : public Component {
  FQ_COMPONENT(Spin, Component)
 public:
  float speed = 90;
  void update() override { transform().rotate(speed * time().deltaTime); }
};
FQ_REGISTER(Spin) { b.field("speed", &Spin::speed); }

// A component that keeps a sequence and a delayed call going, as game objects do.
class Pulse : public Component {
  FQ_COMPONENT(Pulse, Component)
 public:
  int beats = 0;
  void start() override { invokeRepeating(&Pulse::beat, 0.1, 0.1); }
  void update() override {
    if (!busy) startSequence(wait());
  }
  void beat() { ++beats; }
  Sequence wait() {
    busy = true;
    co_await seconds(0.05);
    busy = false;
  }
  bool busy = false;
};
FQ_REGISTER(Pulse) {}

struct Result {
  double msPerFrame;
  double allocsPerFrame;
};

Result measure(World& w, int frames) {
  for (int i = 0; i < 120; ++i) w.step();  // settle: lists built, pools warm
  size_t before = gAllocations;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) w.step();
  auto t1 = std::chrono::steady_clock::now();
  return {std::chrono::duration<double, std::milli>(t1 - t0).count() / frames,
          static_cast<double>(gAllocations - before) / frames};
}

}  // namespace fq

int main() {
  using namespace fq;
  log::setEcho(false);
  const bool quick = std::getenv("FQ_BENCH_QUICK") != nullptr;
  const int frames = quick ? 300 : 3000;

  {
    World w;
    Result r = measure(w, frames * 10);
    std::printf("core: empty scene          %9.4f ms/frame  %8.0f frames/s  %.2f allocations/frame\n", r.msPerFrame,
                1000.0 / r.msPerFrame, r.allocsPerFrame);
  }
  {
    World w;
    for (int i = 0; i < 10000; ++i) w.createObject("spinner").addComponent<Spin>();
    Result r = measure(w, frames);
    std::printf("core: 10,000 updates       %9.4f ms/frame  %8.0f frames/s  %.2f allocations/frame\n", r.msPerFrame,
                1000.0 / r.msPerFrame, r.allocsPerFrame);
  }
  {
    World w;
    for (int i = 0; i < 1000; ++i) w.createObject("pulse").addComponent<Pulse>();
    Result r = measure(w, frames);
    std::printf("core: 1,000 sequences+calls %8.4f ms/frame  %8.0f frames/s  %.2f allocations/frame\n", r.msPerFrame,
                1000.0 / r.msPerFrame, r.allocsPerFrame);
  }
  return 0;
}
