/*
 * Checks how added waves turn into a sideways screen offset. Waves passed to add() wait until
 * latch(), which puts them in place of the previous frame's set. A wave therefore lasts one frame
 * unless it is added again.
 */
#include "engine/render/screen_distortion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fq {
namespace {

// Takes the largest of 201 evenly spaced samples from 0 to 1, so equal waves are compared at equal
// points.
float peak(const ScreenDistortion& d) {
  float m = 0;
  for (int i = 0; i <= 200; ++i) m = std::max(m, std::fabs(d.offsetX(float(i) / 200)));
  return m;
}

TEST(ScreenDistortion, WavesAreDrawnForTheFrameTheyWereAddedInAndAddUp) {
  ScreenDistortion d;
  EXPECT_FALSE(d.active());
  d.add({2, 30, 1.3f});
  EXPECT_FALSE(d.active()) << "only once the frame is built";
  d.latch();
  ASSERT_TRUE(d.active());
  const float one = peak(d);
  EXPECT_GT(one, 0.005f);
  EXPECT_LE(one, 2 * 0.008f + 1e-6f);
  d.add({2, 30, 1.3f});
  d.add({2, 30, 1.3f});
  d.latch();
  EXPECT_NEAR(peak(d), 2 * one, 1e-5f) << "two quakes stack";
  d.latch();
  EXPECT_FALSE(d.active()) << "a frame without waves is drawn unchanged";
  EXPECT_EQ(d.offsetX(0.3f), 0);
  EXPECT_EQ(d.offsetY(), 0);
}

TEST(ScreenDistortion, TheOffsetGrowsWithSizeAndMovesWithTime) {
  ScreenDistortion small, big, later;
  small.add({1, 30, 0.5f});
  big.add({3, 30, 0.5f});
  later.add({1, 30, 0.6f});
  for (ScreenDistortion* d : {&small, &big, &later}) d->latch();
  EXPECT_NEAR(big.offsetX(0.4f), 3 * small.offsetX(0.4f), 1e-6f);
  EXPECT_NE(later.offsetX(0.4f), small.offsetX(0.4f));
}

TEST(ScreenDistortion, MoreWavesThanItHoldsKeepTheFirst) {
  ScreenDistortion d, full;
  // The five waves past the limit must add nothing, so the sum matches an object filled exactly to
  // it.
  for (int i = 0; i < ScreenDistortion::kMaxWaves + 5; ++i) d.add({1, 30, 0.5f});
  for (int i = 0; i < ScreenDistortion::kMaxWaves; ++i) full.add({1, 30, 0.5f});
  d.latch();
  full.latch();
  EXPECT_FLOAT_EQ(d.offsetX(0.25f), full.offsetX(0.25f));
}

}  // namespace
}  // namespace fq
