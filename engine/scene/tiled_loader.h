#pragma once
// Reading of Tiled 1.8 JSON maps (.tmj) and JSON tilesets (.tsj) into LevelData.
//
// Conventions level designers rely on:
// - orthogonal maps only; world units are pixels / pixelsPerUnit (a map property, defaulting to
//   the map's tile width); world y points up, so y = (map height in pixels - Tiled y) / ppu;
// - a tile layer with the string property `physicsLayer` becomes merged static rectangles on that
//   layer, tagged with its `tag` property; `collides` false makes it decoration again;
// - an object's `type` (or `class`) names a template; `Component.field` properties override that
//   template's fields; rectangles place it at their centre and carry their size, points at the
//   point, tile objects like rectangles (their Tiled origin is the bottom-left corner; without a
//   type of their own they take their tile's type); Tiled's clockwise rotation becomes our
//   counter-clockwise one;
// - polygons and polylines with `physicsLayer` (their own, or their object layer's) are static
//   loops and chains; so is a rectangle without a type that has one;
// - map properties `Component.field` set the scene managers' fields; the rest are kept by name.
//
// Promise: any input, however broken, ends in either a complete LevelData or a list of errors of
// the form `<file>: <where>: <problem>` (where = map, layer "Name", tileset "Name", object <id>).
// Nothing here throws, crashes or allocates without a bound taken from sane limits.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/level_data.h"

namespace fq {

struct LevelLoadResult {
  LevelData level;  // complete only when ok()
  std::vector<std::string> errors;
  std::vector<std::string> warnings;  // the level still starts
  bool ok() const { return errors.empty(); }
};

// Limits past which a map is rejected rather than trusted.
inline constexpr int kMaxMapSide = 1 << 16;         // tiles along one side of a map or layer
inline constexpr int64_t kMaxLayerCells = 1 << 24;  // cells in one layer's grid
// Cells of every tile layer together, a hundred times the largest shipped level. A cell costs
// about kMapBytesPerCell on its way to the screen (grid, decoding, colliders, draw chunks), so
// this also bounds what a map can make the game allocate.
inline constexpr int64_t kMaxMapCells = 1 << 22;
inline constexpr int64_t kMapBytesPerCell = 64;
inline constexpr int64_t kMaxMapBytes = kMaxMapCells * kMapBytesPerCell;
inline constexpr double kMaxPixelCoordinate = 1e7;  // any position or size, in pixels
inline constexpr size_t kMaxErrors = 50;            // more are summarised in one line

// Reads `file`; errors name the file by its file name. Every error and warning is also logged.
// A map inside the content folder (setLevelContentRoot) may only name files inside that folder;
// a map opened from elsewhere (a designer's --level) is not restricted.
// `logErrors` false: warnings are logged, errors only returned (for a caller that logs them).
LevelLoadResult loadTiledLevel(const std::filesystem::path& file, bool logErrors = true);

// The same from text in memory; `baseDir` resolves external tilesets, images and file properties,
// which must lie inside `contentRoot` unless it is empty.
LevelLoadResult parseTiledLevel(std::string_view json, std::string_view fileName, const std::filesystem::path& baseDir,
                                const std::filesystem::path& contentRoot = {});

// The run's content folder; set once by the runner before any level loads.
void setLevelContentRoot(const std::filesystem::path& contentDir);
// Whether `path` lies inside the folder `root` (both made absolute, "..", "." and links resolved).
bool within(const std::filesystem::path& root, const std::filesystem::path& path);

}  // namespace fq
