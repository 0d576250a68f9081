#pragma once
// LineRenderer: a polyline through its points, `width` world units wide, in one colour; points are
// in world space or in the object's local space (moved, turned and scaled with it). Fewer than two
// points draw nothing.
#include <vector>

#include "engine/render/render_system.h"

namespace fq {

class LineRenderer : public Renderer2D {
  FQ_COMPONENT(LineRenderer, Renderer2D)
 public:
  std::vector<Vec3> points;
  float width = 0.1f;
  Color color = Color::white();
  bool useWorldSpace = true;
  bool loop = false;

  int positionCount() const { return int(points.size()); }
  void setPositionCount(int n) { points.resize(size_t(n < 0 ? 0 : n)); }
  // Out-of-range indices are ignored (reading one gives the origin).
  void setPosition(int index, Vec3 p);
  Vec3 position(int index) const;

  void collect(DrawList& list, RenderSystem& rs) override;

 private:
  std::vector<Vec2> scratch_;
};

}  // namespace fq
