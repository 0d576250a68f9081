#pragma once
// The draw list: what one frame draws, as plain records, before any device sees it.
//
// Renderers append items; the list sorts them by sorting layer, then order in layer, then a
// stable sequence number (creation order of the renderer), so equal keys never swap from frame
// to frame. Overlays (full-screen colour, dark room) sort after everything in the world. The
// list keeps its storage between frames: clear() does not free, so a steady frame allocates
// nothing. World items use world units (y up); screen items use pixels (top-left, y down).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image_store.h"
#include "engine/render/sprite.h"
#include "engine/render/tile_layer.h"

namespace fq {

struct SortKey {
  int layer = 0;
  int order = 0;
  uint32_t sequence = 0;
  int bias = 0;  // lower draws first among one renderer's items (after-images below the sprite)
  constexpr bool operator<(const SortKey& o) const {
    if (layer != o.layer) return layer < o.layer;
    if (order != o.order) return order < o.order;
    if (sequence != o.sequence) return sequence < o.sequence;
    return bias < o.bias;
  }
};

enum class DrawKind : uint8_t { Quad, Triangles, Tiles, FillScreen, DarkRoom };

struct DrawVertex {
  Vec2 position;
  Color color;
  Vec2 uv;  // 0..1 of the item's picture (ignored without one)
};

struct DrawItem {
  DrawKind kind = DrawKind::Quad;
  SortKey key;
  // Quad: a rectangle of a picture (or a solid colour when image is 0) placed by its pivot.
  ImageId image = 0;
  Rect texRect;
  Vec2 position;           // where the pivot lands (world, or pixels for screen items)
  Vec2 size;               // unsigned size after scale
  Vec2 pivot{0.5f, 0.5f};  // normalised, y up from the bottom edge
  float rotation = 0;      // degrees, counter-clockwise in the world
  bool flipX = false, flipY = false;
  Color color = Color::white();
  // Triangles: a range of the list's vertices, three per triangle (textured when image is set).
  uint32_t firstVertex = 0, vertexCount = 0;
  // Tiles: image is the tileset, size its raster scale.
  const TileLayerData* tiles = nullptr;
  // DarkRoom: position is the centre of the light, size.x its radius, color the darkness.
  uint32_t insertion = 0;  // tie-break among equal keys (set by the list)
};

// Signed scale folds into the flips, as mirroring a sprite by a negative scale would.
struct QuadPlacement {
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
};

class DrawList {
 public:
  static constexpr int kOverlayLayer = 1 << 30;

  void clear() {
    items_.clear();
    vertices_.clear();
  }
  void reserve(size_t items, size_t vertices) {
    items_.reserve(items);
    vertices_.reserve(vertices);
  }

  void addSprite(const Sprite& sprite, const QuadPlacement& at, Color color, bool flipX, bool flipY, SortKey key);
  // An axis-aligned solid rectangle; in the world rect.min is its bottom-left corner.
  void addRect(Rect rect, Color color, SortKey key);
  // A rectangle in screen pixels given by its top-left corner (image 0 = solid colour).
  void addScreenRect(Rect rect, ImageId image, Rect texRect, Color color, SortKey key);
  void addImage(ImageId image, Rect texRect, Vec2 position, Vec2 size, Vec2 pivot, Color color, SortKey key);
  // A polyline `width` wide with mitred joins (miters longer than 4 widths are cut to bevels).
  void addPolyline(std::span<const Vec2> points, float width, Color color, bool loop, SortKey key);
  // Three vertices a triangle; textured by `image` when it is not 0.
  void addTriangles(std::span<const DrawVertex> vertices, SortKey key, ImageId image = 0);
  // `tileset` is the layer's picture; `rasterScale` its pixels per tileset source pixel (an SVG
  // tileset may be rasterised larger or smaller than its own size). The data must outlive the
  // frame's drawing.
  void addTiles(const TileLayerData& tiles, ImageId tileset, Vec2 rasterScale, SortKey key);
  // Overlays: `order` ranks overlays among themselves.
  void addFill(Color color, int order, uint32_t sequence = 0);
  void addDarkRoom(Vec2 center, float radius, Color darkness, int order, uint32_t sequence = 0);

  void sort();
  const std::vector<DrawItem>& items() const { return items_; }
  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  bool empty() const { return items_.empty(); }

 private:
  DrawItem& push();
  std::vector<DrawItem> items_;
  std::vector<DrawVertex> vertices_;
};

}  // namespace fq
