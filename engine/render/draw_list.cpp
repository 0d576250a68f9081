/*
 * Turns sprites, images, lines, triangles, tile layers and overlays into DrawItem records. Each
 * add method gets its record from push(), which numbers it; lines and triangles also append to one
 * shared vertex array and record their range in it. Once the frame's items are added, sort() puts
 * them in drawing order. Sorting moves items but not vertices, so the ranges stay correct.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace fq {

namespace {

Vec2 perp(Vec2 d) { return {-d.y, d.x}; }

}  // namespace

void DrawList::addSprite(const Sprite& sprite, const QuadPlacement& at, Color color, bool flipX, bool flipY,
                         SortKey key) {
  if (!sprite.image) return;
  DrawItem& it = push();
  it.kind = DrawKind::Quad;
  it.key = key;
  it.image = sprite.image;
  it.texRect = sprite.texRect;
  it.position = at.position;
  it.size = {sprite.size.x * std::fabs(at.scale.x), sprite.size.y * std::fabs(at.scale.y)};
  it.pivot = sprite.pivot;
  it.rotation = at.rotation;
  // Two mirrorings cancel out: flipX with a negative x scale draws the sprite unflipped.
  it.flipX = flipX != (at.scale.x < 0);
  it.flipY = flipY != (at.scale.y < 0);
  it.color = color;
}

void DrawList::addImage(ImageId image, Rect texRect, Vec2 position, Vec2 size, Vec2 pivot, Color color, SortKey key) {
  DrawItem& it = push();
  it.kind = DrawKind::Quad;
  it.key = key;
  it.image = image;
  it.texRect = texRect;
  it.position = position;
  it.size = size;
  it.pivot = pivot;
  it.color = color;
}

void DrawList::addRect(Rect rect, Color color, SortKey key) {
  // Image 0 makes it a solid colour, and pivot (0, 0) puts the rectangle's minimum corner at the
  // position.
  addImage(0, {}, rect.min(), rect.size(), {0, 0}, color, key);
}

void DrawList::addScreenRect(Rect rect, ImageId image, Rect texRect, Color color, SortKey key) {
  // In screen space "up" is -y, so the top-left corner is the pivot (0, 1).
  addImage(image, texRect, rect.min(), rect.size(), {0, 1}, color, key);
}

void DrawList::addPolyline(std::span<const Vec2> pts, float width, Color color, bool loop, SortKey key) {
  size_t n = pts.size();
  // Written as a negation so that a NaN width is refused as well.
  if (n < 2 || !(width > 0)) return;
  // Closing a two-point line would draw the same segment twice.
  if (loop && n < 3) loop = false;
  // An index rather than a pointer, because growing the array may move the vertices.
  uint32_t first = uint32_t(vertices_.size());
  float half = width * 0.5f;

  auto dirAt = [&](size_t from, size_t to) { return (pts[to] - pts[from]).normalized(); };
  // Offset (left side) of point i, with a mitre that is cut short at sharp corners.
  auto offsetAt = [&](size_t i) {
    bool hasPrev = loop || i > 0, hasNext = loop || i + 1 < n;
    Vec2 dPrev = hasPrev ? dirAt(i == 0 ? n - 1 : i - 1, i) : Vec2{};
    Vec2 dNext = hasNext ? dirAt(i, (i + 1) % n) : Vec2{};
    // An open end, or a point repeated by its neighbour, has no direction on that side and borrows
    // the other one.
    if (dPrev == Vec2{}) dPrev = dNext;
    if (dNext == Vec2{}) dNext = dPrev;
    Vec2 n0 = perp(dPrev), n1 = perp(dNext);
    Vec2 m = (n0 + n1).normalized();
    // Where the line doubles straight back, the two normals cancel out, so the next segment's
    // normal is used.
    if (m == Vec2{}) m = n1;
    float d = dot(m, n1);
    // Dividing by the cosine of half the turn keeps both edges at full width. For a right-angle
    // turn with half = 1, d is about 0.707 and the offset about 1.414.
    float len = d > 1e-3f ? half / d : half;
    len = std::min(len, half * 4);
    return m * len;
  };

  size_t segments = loop ? n : n - 1;
  Vec2 firstOff = offsetAt(0);
  Vec2 off0 = firstOff;
  for (size_t s = 0; s < segments; ++s) {
    size_t i = s, j = (s + 1) % n;
    // The closing segment reuses the first offset, so the loop's seam meets exactly.
    Vec2 off1 = (j == 0) ? firstOff : offsetAt(j);
    Vec2 l0 = pts[i] + off0, r0 = pts[i] - off0, l1 = pts[j] + off1, r1 = pts[j] - off1;
    // Each segment is a quad of two triangles, l0 r0 l1 and r0 r1 l1, sharing the diagonal from r0
    // to l1.
    for (Vec2 p : {l0, r0, l1, r0, r1, l1}) vertices_.push_back({p, color, {}});
    off0 = off1;
  }
  DrawItem& it = push();
  it.kind = DrawKind::Triangles;
  it.key = key;
  it.firstVertex = first;
  it.vertexCount = uint32_t(vertices_.size()) - first;
}

void DrawList::addTriangles(std::span<const DrawVertex> vertices, SortKey key, ImageId image) {
  if (vertices.size() < 3) return;
  uint32_t first = uint32_t(vertices_.size());
  // Drops an incomplete last triangle: 7 vertices become 6.
  size_t count = vertices.size() - vertices.size() % 3;
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.begin() + long(count));
  DrawItem& it = push();
  it.kind = DrawKind::Triangles;
  it.key = key;
  it.firstVertex = first;
  it.vertexCount = uint32_t(count);
  it.image = image;
}

void DrawList::addTiles(const TileLayerData& tiles, ImageId tileset, Vec2 rasterScale, SortKey key) {
  if (!tileset) return;
  DrawItem& it = push();
  it.image = tileset;
  it.size = rasterScale;
  it.kind = DrawKind::Tiles;
  it.key = key;
  it.tiles = &tiles;
  it.color = tiles.tint;
}

void DrawList::addFill(Color color, int order, uint32_t sequence) {
  DrawItem& it = push();
  it.kind = DrawKind::FillScreen;
  it.key = {kOverlayLayer, order, sequence};
  it.color = color;
}

void DrawList::addDarkRoom(Vec2 center, float radius, Color darkness, int order, uint32_t sequence) {
  DrawItem& it = push();
  it.kind = DrawKind::DarkRoom;
  it.key = {kOverlayLayer, order, sequence};
  it.position = center;
  // A negative radius becomes 0.
  it.size = {std::max(0.0f, radius), 0};
  it.color = darkness;
}

// The returned reference holds only until the next push, which may move the items.
DrawItem& DrawList::push() {
  DrawItem& it = items_.emplace_back();
  it.insertion = uint32_t(items_.size() - 1);
  return it;
}

void DrawList::sort() {
  // The insertion index makes every key unique (one emitter adds many items with one key), so
  // std::sort keeps equal keys in insertion order without std::stable_sort's allocation.
  std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.key < b.key) return true;
    if (b.key < a.key) return false;
    return a.insertion < b.insertion;
  });
}

}  // namespace fq
