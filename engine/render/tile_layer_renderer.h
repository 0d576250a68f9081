#pragma once
// TileLayerRenderer: draws one level tile layer (a grid of tile ids over a tileset picture). The
// level loader fills it with setLayer(); only the cells inside the camera's view are drawn.
#include "engine/render/render_system.h"
#include "engine/render/tile_layer.h"

namespace fq {

class TileLayerRenderer : public Renderer2D {
  FQ_COMPONENT(TileLayerRenderer, Renderer2D)
 public:
  void setLayer(TileLayerData data);
  const TileLayerData& layer() const { return data_; }

  void collect(DrawList& list, RenderSystem& rs) override;

 private:
  TileLayerData data_;
  ImageId tileset_ = 0;
  Vec2 rasterScale_{1, 1};
  bool resolved_ = false;
};

}  // namespace fq
