#pragma once
// The plain description of one tile layer as the level loader hands it to drawing: a tileset
// picture cut into equal tiles, and a grid of tile ids. Ids follow the map editor's convention:
// 0 is empty, ids start at `firstId`, and the top three bits flip the tile (horizontal, vertical,
// diagonal).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace fq {

struct TileLayerData {
  std::string tilesetImage;             // path of the tileset picture (PNG or SVG)
  int tileWidth = 16, tileHeight = 16;  // pixels of one tile in the tileset
  int columns = 1;                      // tiles per row in the tileset
  int margin = 0, spacing = 0;          // pixels around and between tiles in the tileset
  uint32_t firstId = 1;                 // id of the tileset's first tile
  int width = 0, height = 0;            // grid size in tiles
  std::vector<uint32_t> ids;            // row-major, row 0 at the top; width * height entries
  Vec2 origin;                          // world position of the grid's top-left corner
  Vec2 cellSize{1, 1};                  // world size of one cell
  Color tint = Color::white();          // layer colour and opacity
};

constexpr uint32_t kTileFlipH = 0x80000000u;
constexpr uint32_t kTileFlipV = 0x40000000u;
constexpr uint32_t kTileFlipD = 0x20000000u;
constexpr uint32_t kTileIdMask = 0x1fffffffu;

}  // namespace fq
