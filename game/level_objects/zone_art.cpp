/*
 * Tiles a box collider's area with child sprites, once, at start. The box size divided by the tile
 * size gives a whole number of columns and rows, and each copy is then scaled so that the grid
 * fills the box exactly.
 */
#include "game/level_objects/zone_art.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"

namespace fq {

FQ_REGISTER(ZoneArt) {
  b.field("sprite", &ZoneArt::sprite);
  b.field("top", &ZoneArt::top);
  b.field("tile", &ZoneArt::tile);
  b.field("stretchX", &ZoneArt::stretchX);
  b.field("sortingLayer", &ZoneArt::sortingLayer);
  b.field("orderInLayer", &ZoneArt::orderInLayer);
  b.field("color", &ZoneArt::color);
}

void ZoneArt::start() {
  const BoxCollider2D* box = getComponent<BoxCollider2D>();
  // Written as a negated test so that NaN is refused along with zero and negative sizes, before
  // the divisions below.
  if (!box || !(tile.x > 0) || !(tile.y > 0)) return;
  const Vec2 size = box->size;
  // Rounds to the nearest count, at least one: a box 3.4 wide with tile 1 gets 3 columns, each
  // about 1.13 wide.
  const int cols = stretchX ? 1 : std::max(1, static_cast<int>(std::lround(size.x / tile.x)));
  const int rows = std::max(1, static_cast<int>(std::lround(size.y / tile.y)));
  // A huge zone would make thousands of sprites: refuse it loudly instead.
  if (cols * rows > 4096) {
    log::error("ZoneArt on \"{}\": {} x {} copies is too many", gameObject().name(), cols, rows);
    return;
  }
  const float w = stretchX ? size.x : size.x / cols, h = size.y / rows;
  const Vec2 origin = box->offset - size * 0.5f;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      GameObject& o = world().createObject("Art", &gameObject());
      o.transform().setLocalPosition(Vec3{origin.x + (c + 0.5f) * w, origin.y + (r + 0.5f) * h, 0});
      SpriteRenderer& sr = o.addComponent<SpriteRenderer>();
      // Rows count from the bottom, so the last one is the top.
      SpriteDesc d = (r == rows - 1 && !top.path.empty()) ? top : sprite;
      d.pivot = {0.5f, 0.5f};
      sr.sprite = d;
      sr.color = color;
      sr.setSortingLayer(sortingLayer);
      sr.setOrderInLayer(orderInLayer);
      // A picture is drawn `tile` big; each copy is stretched to its cell.
      o.transform().setLocalScale(Vec3{w / tile.x, h / tile.y, 1});
    }
  }
}

}  // namespace fq
