#pragma once
// The run's one random generator (PCG32). Seeded once per run, so a headless run with the same seed
// and input is repeated bit for bit. Integer ranges exclude the top; float ranges include both ends.
#include <cstdint>

#include "engine/core/math.h"

namespace fq {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  uint32_t nextU32();
  // [min, max) for integers; returns min when max <= min.
  int range(int min, int max);
  // [min, max] for floats.
  float range(float min, float max);
  // [0, 1]
  float value();
  bool chance(float probability) { return value() < probability; }
  Vec2 insideUnitCircle();
  Vec2 onUnitCircle();

 private:
  uint64_t state_ = 0, inc_ = 0, seed_ = 0;
};

}  // namespace fq
