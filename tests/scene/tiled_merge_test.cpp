/*
 * Checks mergeSolidCells, which turns a grid of filled cells into rectangles. Each pattern is
 * flattened row by row, merged, and painted back onto a grid of counters, so a gap, an overlap or
 * a spill onto an empty cell shows up as a wrong count. The number of rectangles is compared too,
 * since one rectangle per cell would cover just as exactly.
 */
#include "engine/scene/tiled_merge.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace fq {
namespace {

struct Pattern {
  // Also becomes the test's name suffix, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  std::vector<std::string> rows;  // '#' filled, '.' empty
  size_t expectedRects;
};
void PrintTo(const Pattern& p, std::ostream* os) { *os << p.name; }

class MergeTest : public testing::TestWithParam<Pattern> {};

TEST_P(MergeTest, CoversExactlyTheFilledCellsWithoutOverlap) {
  const Pattern& p = GetParam();
  // The width comes from the first row alone, so a pattern's rows must be equally long.
  int h = static_cast<int>(p.rows.size()), w = h ? static_cast<int>(p.rows[0].size()) : 0;
  std::vector<uint8_t> solid;
  for (const std::string& r : p.rows)
    for (char c : r) solid.push_back(c == '#');

  std::vector<CellRect> rects = mergeSolidCells(w, h, solid);

  std::vector<int> cover(solid.size(), 0);
  for (const CellRect& r : rects) {
    ASSERT_GT(r.w, 0);
    ASSERT_GT(r.h, 0);
    // Must end the test here, or the loop below could write outside cover.
    ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h) << r.x << "," << r.y;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) ++cover[static_cast<size_t>(y) * w + x];
  }
  for (size_t i = 0; i < solid.size(); ++i) EXPECT_EQ(cover[i], solid[i] ? 1 : 0) << "cell " << i % w << "," << i / w;
  EXPECT_EQ(rects.size(), p.expectedRects);
}

// HoleInBlock gives 4: the top two rows join into 5x2, the split row leaves two 2x1 pieces, and
// the bottom two rows form another 5x2.
INSTANTIATE_TEST_SUITE_P(
    Patterns, MergeTest,
    testing::Values(Pattern{"Empty", {"....", "...."}, 0}, Pattern{"FullBlock", {"#####", "#####", "#####"}, 1},
                    Pattern{"SingleCell", {"#"}, 1}, Pattern{"LShape", {"#..", "#..", "###"}, 2},
                    Pattern{"MirroredL", {"###", "..#", "..#"}, 2},
                    Pattern{"Checkerboard", {"#.#.", ".#.#", "#.#.", ".#.#"}, 8},
                    Pattern{"HoleInBlock", {"#####", "#####", "##.##", "#####", "#####"}, 4},
                    Pattern{"TwoHolesSameRow", {"#####", "#.#.#", "#####"}, 5},
                    // Equal runs that are not vertically adjacent must not be joined across the gap.
                    Pattern{"GapBetweenEqualRuns", {"###", "...", "###"}, 2},
                    // A wider run under a narrower one starts a new rectangle; the narrow one stays closed.
                    Pattern{"Pyramid", {"..#..", ".###.", "#####"}, 3},
                    Pattern{"Staircase", {"#...", "##..", "###.", "####"}, 4},
                    Pattern{"Columns", {"#.#", "#.#", "#.#"}, 2}),
    [](const testing::TestParamInfo<Pattern>& i) { return std::string(i.param.name); });

TEST(Merge, RejectsGridsSmallerThanTheirSize) {
  // A 4x4 grid needs 16 cells and gets 3.
  EXPECT_TRUE(mergeSolidCells(4, 4, std::vector<uint8_t>(3, 1)).empty());
  EXPECT_TRUE(mergeSolidCells(-1, 4, {}).empty());
}

}  // namespace
}  // namespace fq
