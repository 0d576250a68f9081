/*
 * Draws a string in the world by having the text system rasterise it and queueing the picture as
 * one image. World lengths become raster pixels for the style; the picture's pixel size is then
 * turned back into world units and scaled by the object.
 */
#include "engine/render/text_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace fq {

FQ_REGISTER(TextRenderer) {
  b.field("text", &TextRenderer::text);
  b.field("fontSize", &TextRenderer::fontSize);
  b.field("color", &TextRenderer::color);
  b.field("bold", &TextRenderer::bold);
  b.field("alignment", &TextRenderer::alignment);
  b.field("wrapWidth", &TextRenderer::wrapWidth);
}

void TextRenderer::collect(DrawList& list, RenderSystem& rs) {
  if (text.empty() || color.a <= 0 || !(fontSize > 0)) return;
  float ppu = rs.sprites().rasterPixelsPerUnit();
  if (!(ppu > 0)) ppu = 36;
  TextStyle style;
  // At 36 pixels per unit a size of 0.5 becomes 18 pixels.
  style.size = std::max(1, int(std::lround(fontSize * ppu)));
  style.color = color;
  style.bold = bold;
  style.align = alignment;
  if (wrapWidth > 0) style.wrapWidth = std::max(1, int(std::lround(wrapWidth * ppu)));
  TextImage img = rs.text().render(text, style);
  if (!img.image) return;
  const Transform& t = gameObject().transform();
  Vec3 sc = t.lossyScale();
  Vec2 size{img.width / ppu * std::fabs(sc.x), img.height / ppu * std::fabs(sc.y)};
  // Pivot across the width: a picture 2 wide at x = 5 spans 5 to 7 for Left, 3 to 5 for Right and
  // 4 to 6 centred.
  float px = alignment == TextAlign::Left ? 0.0f : alignment == TextAlign::Right ? 1.0f : 0.5f;
  drawnFrame_ = world().time().frameCount;
  drawnWorldRect_ = Rect{t.position2().x - size.x * px, t.position2().y - size.y * 0.5f, size.x, size.y};
  list.addImage(img.image, {0, 0, float(img.width), float(img.height)}, t.position2(), size, {px, 0.5f},
                Color{1, 1, 1, color.a}, sortKey(rs));
}

}  // namespace fq
