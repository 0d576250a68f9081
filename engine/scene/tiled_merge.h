#pragma once
// Turns the filled cells of a tile grid into few axis-aligned rectangles for static colliders.
//
// Promise: the rectangles cover exactly the filled cells, never overlap, and are what the greedy
// rule gives: each row is cut into maximal horizontal runs, and a run extends the rectangle grown
// from the row above when both start and end in the same columns. So a full block is one
// rectangle, an L is two, a checkerboard is one per cell, a block with a one-cell hole is four.
#include <cstdint>
#include <vector>

namespace fq {

// In grid cells, Tiled's orientation: row 0 is the top row, y grows down.
struct CellRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const CellRect&) const = default;
};

// `solid` is row-major, width * height entries, non-zero for a filled cell. Results are ordered
// by their top row, then by column.
std::vector<CellRect> mergeSolidCells(int width, int height, const std::vector<uint8_t>& solid);

}  // namespace fq
