#include "engine/render/image_layer_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace fq {

FQ_REGISTER(ImageLayerRenderer) {}

namespace {

// The copies k (placed at start + k * step along an axis) that overlap [lo, hi), as [first, last].
// A non-repeating axis has the single copy 0, or none when it is out of view.
bool visibleCopies(float start, float step, float lo, float hi, bool repeat, int64_t& first, int64_t& last) {
  if (!repeat) {
    first = last = 0;
    return start < hi && start + step > lo;
  }
  first = static_cast<int64_t>(std::floor((lo - start) / step));
  last = static_cast<int64_t>(std::ceil((hi - start) / step)) - 1;
  return last >= first;
}

}  // namespace

void ImageLayerRenderer::setLayer(ImageLayerData data) {
  if (!(data.pixelsPerUnit > 0) || !std::isfinite(data.pixelsPerUnit)) {
    log::error("Image layer {}: pixels per unit {} is not positive; nothing will be drawn", data.image,
               data.pixelsPerUnit);
    data.image.clear();
  }
  data_ = std::move(data);
  resolved_ = false;
  reportedTooMany_ = false;
  image_ = 0;
}

Vec2 ImageLayerRenderer::placedTopLeft(Vec2 camera) const {
  const Vec2 d = camera - data_.parallaxOrigin;
  return {data_.topLeft.x + (1 - data_.parallax.x) * d.x, data_.topLeft.y + (1 - data_.parallax.y) * d.y};
}

void ImageLayerRenderer::collect(DrawList& list, RenderSystem& rs) {
  if (data_.image.empty() || data_.color.a <= 0) return;
  if (!resolved_) {
    resolved_ = true;
    // An SVG is rasterised at the target's density; a PNG is used as drawn.
    float ppu = rs.sprites().rasterPixelsPerUnit();
    int w = 0, h = 0;
    image_ = rs.sprites().image(data_.image, ppu > 0 ? ppu / data_.pixelsPerUnit : 1, &w, &h);
    if (image_ && w > 0 && h > 0) {
      texRect_ = {0, 0, float(rs.images().width(image_)), float(rs.images().height(image_))};
      size_ = {float(w) / data_.pixelsPerUnit, float(h) / data_.pixelsPerUnit};
    } else {
      image_ = 0;
    }
  }
  if (!image_) return;

  const CameraView view = rs.currentView();
  const Rect seen = view.worldBounds();
  const Vec2 tl = placedTopLeft(view.position);
  // Along y the copies go downwards from the top edge: copy j has its top at tl.y - j * height,
  // so measure in "distance below tl.y".
  int64_t x0, x1, y0, y1;
  if (!visibleCopies(tl.x, size_.x, seen.x, seen.x + seen.w, data_.repeatX, x0, x1)) return;
  if (!visibleCopies(0, size_.y, tl.y - (seen.y + seen.h), tl.y - seen.y, data_.repeatY, y0, y1)) return;
  if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCopies) {
    if (!reportedTooMany_) {
      reportedTooMany_ = true;
      log::error("Image layer {}: the view needs {} x {} copies of it; only {} are drawn", data_.image, x1 - x0 + 1,
                 y1 - y0 + 1, kMaxCopies);
    }
    y1 = std::min(y1, y0 + kMaxCopies - 1);
    x1 = std::min(x1, x0 + kMaxCopies / (y1 - y0 + 1) - 1);
  }
  const SortKey key = sortKey(rs);
  // Repeated copies overlap by one texel: edge to edge, rounding on the target leaves a hairline
  // of the clear colour between them.
  const Vec2 drawn{size_.x + (data_.repeatX ? size_.x / texRect_.w : 0),
                   size_.y + (data_.repeatY ? size_.y / texRect_.h : 0)};
  for (int64_t j = y0; j <= y1; ++j) {
    const float top = tl.y - float(j) * size_.y;
    for (int64_t k = x0; k <= x1; ++k)
      list.addImage(image_, texRect_, {tl.x + float(k) * size_.x, top}, drawn, {0, 1}, data_.color, key);
  }
}

}  // namespace fq
