/*
 * Checks a tile grid when it is set and finds its tileset picture at the first draw, since the
 * raster scale needs the render system.
 */
#include "engine/render/tile_layer_renderer.h"

#include "engine/core/log.h"

namespace fq {

FQ_REGISTER(TileLayerRenderer) {}

void TileLayerRenderer::setLayer(TileLayerData data) {
  if (data.ids.size() != size_t(std::max(0, data.width)) * size_t(std::max(0, data.height))) {
    log::error("Tile layer for {}: {} ids for a {}x{} grid; nothing will be drawn", data.tilesetImage, data.ids.size(),
               data.width, data.height);
    data.width = data.height = 0;
    data.ids.clear();
  }
  data_ = std::move(data);
  resolved_ = false;
}

void TileLayerRenderer::collect(DrawList& list, RenderSystem& rs) {
  if (data_.ids.empty() || data_.tileWidth <= 0 || data_.tileHeight <= 0) return;
  if (!resolved_) {
    // Set before the load, so a tileset that cannot be read is not requested each frame;
    // setLayer() clears it.
    resolved_ = true;
    // An SVG tileset is rasterised so one tile has the target's density; a PNG is used as is.
    float ppu = rs.sprites().rasterPixelsPerUnit();
    // With 64 pixels per unit, cells 1 unit wide and 16-pixel tiles, the scale is 64 * 1 / 16 = 4.
    float scale = ppu > 0 ? ppu * data_.cellSize.x / float(data_.tileWidth) : 1;
    int w = 0, h = 0;
    tileset_ = rs.sprites().image(data_.tilesetImage, scale, &w, &h);
    if (tileset_ && w > 0 && h > 0)
      rasterScale_ = {float(rs.images().width(tileset_)) / float(w), float(rs.images().height(tileset_)) / float(h)};
  }
  if (tileset_) list.addTiles(data_, tileset_, rasterScale_, sortKey(rs));
}

}  // namespace fq
