#include "engine/scene/tiled_merge.h"

#include <algorithm>

namespace fq {

std::vector<CellRect> mergeSolidCells(int width, int height, const std::vector<uint8_t>& solid) {
  std::vector<CellRect> done;
  if (width <= 0 || height <= 0 || solid.size() < static_cast<size_t>(width) * height) return done;

  // Rectangles still growing downwards, ordered by column; their runs never overlap.
  std::vector<CellRect> open, next;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = solid.data() + static_cast<size_t>(y) * width;
    next.clear();
    size_t o = 0;
    for (int x = 0; x < width;) {
      if (!row[x]) {
        ++x;
        continue;
      }
      int start = x;
      while (x < width && row[x]) ++x;
      int len = x - start;
      // Open rectangles left of this run can no longer be matched by any later run of this row.
      while (o < open.size() && open[o].x < start) done.push_back(open[o++]);
      if (o < open.size() && open[o].x == start && open[o].w == len) {
        CellRect r = open[o++];
        ++r.h;
        next.push_back(r);
      } else {
        next.push_back({start, y, len, 1});
      }
    }
    while (o < open.size()) done.push_back(open[o++]);
    open.swap(next);
  }
  done.insert(done.end(), open.begin(), open.end());
  std::sort(done.begin(), done.end(),
            [](const CellRect& a, const CellRect& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return done;
}

}  // namespace fq
