/*
 * Keeps a loaded picture in step with an editable sprite description and turns it into draw items
 * and world bounds. The description is a public field that can change without notice, so
 * collect(), currentSprite() and bounds() all go through refresh(), which compares it with the one
 * last loaded.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/trigger_hearing.h"

namespace fq {

FQ_REGISTER(SpriteRenderer) {
  b.field("sprite", &SpriteRenderer::sprite);
  b.field("color", &SpriteRenderer::color);
  b.field("flipX", &SpriteRenderer::flipX);
  b.field("flipY", &SpriteRenderer::flipY);
}

namespace {
bool sameDesc(const SpriteDesc& a, const SpriteDesc& b) {
  return a.path == b.path && a.pixelsPerUnit == b.pixelsPerUnit && a.pivot == b.pivot && a.sourceRect == b.sourceRect;
}
}  // namespace

void SpriteRenderer::setSprite(const std::string& path) {
  SpriteDesc d;
  d.path = path;
  sprite = d;
}

void SpriteRenderer::setSprite(const Sprite& s) {
  // Keep the description in step so that clones and saves carry the same picture.
  loaded_ = s;
  haveLoaded_ = true;
  SpriteDesc d = sprite;
  d.path = s.path;
  d.pivot = s.pivot;
  sprite = d;
  // Recording d as already loaded makes refresh() accept the given picture without asking the
  // library; a later change to the description loads by path as usual.
  loadedDesc_ = d;
}

bool SpriteRenderer::refresh(RenderSystem& rs) {
  if (haveLoaded_ && sameDesc(loadedDesc_, sprite)) return loaded_.image != 0;
  // Recorded whatever the load returns, so an empty result is kept too and not requested again on
  // each draw.
  loadedDesc_ = sprite;
  haveLoaded_ = true;
  loaded_ = sprite.path.empty() ? Sprite{} : rs.sprites().load(sprite);
  return loaded_.image != 0;
}

const Sprite& SpriteRenderer::currentSprite() {
  if (RenderSystem* rs = renderSystem()) refresh(*rs);
  return loaded_;
}

Rect SpriteRenderer::bounds() {
  const Sprite& s = currentSprite();
  const Transform& t = gameObject().transform();
  Vec2 p = t.position2();
  if (!s.image) return {p.x, p.y, 0, 0};
  Vec3 sc = t.lossyScale();
  Vec2 size{s.size.x * std::fabs(sc.x), s.size.y * std::fabs(sc.y)};
  // A negative scale mirrors about the pivot: with width 2 and pivot x 0.25 the pivot becomes
  // 0.75, and the sprite spans -1.5 to 0.5 around its position. flipX then mirrors it back to
  // 0.25, since two mirrors cancel.
  Vec2 pivot{sc.x < 0 ? 1 - s.pivot.x : s.pivot.x, sc.y < 0 ? 1 - s.pivot.y : s.pivot.y};
  if (flipX) pivot.x = 1 - pivot.x;
  if (flipY) pivot.y = 1 - pivot.y;
  Vec2 corners[4] = {{0, 0}, {size.x, 0}, {0, size.y}, {size.x, size.y}};
  Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  float rot = t.rotation();
  for (Vec2 c : corners) {
    Vec2 w = p + rotate(c - Vec2{pivot.x * size.x, pivot.y * size.y}, rot);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void SpriteRenderer::collect(DrawList& list, RenderSystem& rs) {
  // Alpha is tested first, so a fully transparent sprite does not load its picture.
  if (color.a <= 0 || !refresh(rs)) return;
  const Transform& t = gameObject().transform();
  Vec3 sc = t.lossyScale();
  list.addSprite(loaded_, {t.position2(), t.rotation(), {sc.x, sc.y}}, color, flipX, flipY, sortKey(rs));
}

// No trigger hooks: pairs made only for these would report to nobody.
[[maybe_unused]] static const bool fq_hears_SpriteRenderer = declareTriggerHearing(SpriteRenderer::staticType(), {});

}  // namespace fq
