/*
 * Builds one 2D polyline item out of stored 3D points: collect drops each z, moves local points
 * into world space, and hands the result to the draw list with this renderer's sort key.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/game_object.h"

namespace fq {

FQ_REGISTER(LineRenderer) {
  b.field("points", &LineRenderer::points);
  b.field("width", &LineRenderer::width);
  b.field("color", &LineRenderer::color);
  b.field("useWorldSpace", &LineRenderer::useWorldSpace);
  b.field("loop", &LineRenderer::loop);
}

void LineRenderer::setPosition(int index, Vec3 p) {
  if (index >= 0 && size_t(index) < points.size()) points[size_t(index)] = p;
}

Vec3 LineRenderer::position(int index) const {
  return index >= 0 && size_t(index) < points.size() ? points[size_t(index)] : Vec3{};
}

void LineRenderer::collect(DrawList& list, RenderSystem& rs) {
  // Written as !(width > 0) so that a NaN width draws nothing either.
  if (points.size() < 2 || color.a <= 0 || !(width > 0)) return;
  scratch_.clear();
  if (useWorldSpace) {
    for (const Vec3& p : points) scratch_.push_back(p.xy());
  } else {
    Affine2 m = gameObject().transform().localToWorld();
    for (const Vec3& p : points) scratch_.push_back(m.apply(p.xy()));
  }
  list.addPolyline(scratch_, width, color, loop, sortKey(rs));
}

}  // namespace fq
