// Animator cost per frame for a crowd of cut-out characters, and heap allocations in steady state
// (there should be none). Prints its figures; exits non-zero if steady state allocates.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/alloc_counter.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace fq {

class BenchSprite : public Component, public SpriteTarget {
  FQ_COMPONENT(BenchSprite, Component)
 public:
  // Holds the address of the caller's string instead of a copy, so this class adds no allocations
  // to the count; it must not be read after that string is gone.
  const std::string* last = nullptr;
  Color tint;
  void setSprite(const std::string& name) override { last = &name; }
  Color color() const override { return tint; }
  void setColor(Color c) override { tint = c; }
};
FQ_REGISTER(BenchSprite) {}

class BenchSteps : public Component {
  FQ_COMPONENT(BenchSteps, Component)
 public:
  int steps = 0;
  void Footstep(int) { ++steps; }
  void Shout(std::string) {}
};
FQ_REGISTER(BenchSteps) {
  b.method("Footstep", &BenchSteps::Footstep);
  b.method("Shout", &BenchSteps::Shout);
}

}  // namespace fq

int main() {
  using namespace fq;
  log::setEcho(false);
  std::string err;
  auto controller = AnimatorController::load(FQ_CONTENT_DIR "/../tests/anim/fixtures/hero.controller.json", err);
  if (!controller) {
    std::printf("cannot load the bench controller: %s\n", err.c_str());
    return 1;
  }
  constexpr int kCharacters = 1000;
  // The warm-up is longer than the 90 frames between speed changes, so each animator has switched
  // once before counting starts, and what a first switch allocates is not held against steady
  // state.
  constexpr int kWarmup = 120, kFrames = 600;
  World world;
  std::vector<Animator*> animators;
  for (int i = 0; i < kCharacters; ++i) {
    GameObject& root = world.createObject("Enemy");
    GameObject& body = world.createObject("Body", &root);
    world.createObject("Arm", &body);
    root.addComponent<BenchSprite>();
    root.addComponent<BenchSteps>();
    auto& a = root.addComponent<Animator>();
    a.setController(controller);
    // These pointers are used after many more objects are created, so the benchmark relies on
    // components staying at a fixed address.
    animators.push_back(&a);
  }
  // At frame 100, f / 90 is 1, so animator 0 gets speed 1 and animator 1 gets 0; at frame 180 they
  // swap.
  auto frame = [&](int f) {
    for (size_t i = 0; i < animators.size(); ++i) {
      // Half the crowd runs, and they change their mind now and then.
      animators[i]->setFloat("Speed", ((f / 90 + static_cast<int>(i)) % 2) ? 1.0f : 0.0f);
      animators[i]->advance(1.0f / 60);
    }
  };
  for (int f = 0; f < kWarmup; ++f) frame(f);
  long before = gAllocations.load();
  auto t0 = std::chrono::steady_clock::now();
  for (int f = kWarmup; f < kWarmup + kFrames; ++f) frame(f);
  auto t1 = std::chrono::steady_clock::now();
  // Read before printf, whose own allocations must not count.
  long allocations = gAllocations.load() - before;
  double msPerFrame = std::chrono::duration<double, std::milli>(t1 - t0).count() / kFrames;
  // 2 ms per frame over 1000 characters prints as 2000 ns each.
  std::printf("animator: %d characters, %.3f ms per frame (%.0f ns each), %ld allocations in %d frames\n", kCharacters,
              msPerFrame, msPerFrame * 1e6 / kCharacters, allocations, kFrames);
  // Only allocations decide the exit status; a slow run still passes.
  return allocations == 0 ? 0 : 1;
}
