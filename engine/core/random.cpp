/*
 * Turns one 64-bit seed into a repeatable stream. The other draws are all derived from nextU32, so
 * the order and number of calls, redraws included, decide what later calls return.
 */
#include "engine/core/random.h"

#include <cmath>

namespace fq {

void Random::reseed(uint64_t seed) {
  seed_ = seed;
  state_ = 0;
  // The low bit makes the increment odd, which the generator needs for its full period.
  inc_ = (seed << 1u) | 1u;
  nextU32();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  nextU32();
}

uint32_t Random::nextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a left shift by 32, which would be undefined, into 0 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection sampling keeps the distribution even for spans that don't divide 2^32.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  // For span 10, 2^32 leaves a remainder of 6, so limit is 4294967290 and the top 6 values are
  // drawn again.
  uint64_t r;
  do {
    r = nextU32();
  } while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::value() { return static_cast<float>(nextU32() / 4294967295.0); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

Vec2 Random::insideUnitCircle() {
  for (;;) {
    // Braces fix the order, x before y. Points in the corners of the square are redrawn, so the
    // number of draws varies.
    Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (p.sqrLength() <= 1.0f) return p;
  }
}

Vec2 Random::onUnitCircle() {
  float a = range(0.0f, 2 * kPi);
  return {std::cos(a), std::sin(a)};
}

}  // namespace fq
