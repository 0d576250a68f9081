#include "engine/render/image_layer_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace fq {

FQ_REGISTER(ImageLayerRenderer) {
  b.field("image", &ImageLayerRenderer::image);
  b.field("pixelsPerUnit", &ImageLayerRenderer::pixelsPerUnit);
  b.field("color", &ImageLayerRenderer::color);
  b.field("regionSize", &ImageLayerRenderer::regionSize);
  b.field("regionOffset", &ImageLayerRenderer::regionOffset);
}

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// One axis of the layer: copies of length `step` start at origin + k * step; only what lies in
// [windowLo, windowHi) is drawn (the whole line for a repeating axis, the single copy's extent
// for one that does not repeat, the box for a region).
struct Axis {
  float origin, step, windowLo, windowHi;
  float texSize;  // texels along the axis
  bool tiles;     // copies meet edge to edge, so each overlaps the next by a texel

  // The copies that meet the window inside the view [lo, hi), as [first, last].
  bool visible(float lo, float hi, int64_t& first, int64_t& last) const {
    lo = std::max(lo, windowLo);
    hi = std::min(hi, windowHi);
    if (!(hi > lo)) return false;
    first = static_cast<int64_t>(std::floor((lo - origin) / step));
    last = static_cast<int64_t>(std::ceil((hi - origin) / step)) - 1;
    return last >= first;
  }
  // Copy k's drawn piece: where it starts and how long it is drawn, and its texels.
  void piece(int64_t k, float& at, float& drawn, float& texAt, float& texLen) const {
    const float c0 = origin + float(k) * step, c1 = c0 + step;
    const float a = std::max(c0, windowLo), b = std::min(c1, windowHi);
    at = a;
    drawn = b - a;
    texAt = (a - c0) / step * texSize;
    texLen = (b - a) / step * texSize;
    // Edge to edge, rounding on the target leaves a hairline of the clear colour between copies.
    if (tiles && c1 < windowHi) drawn += step / texSize;
  }
};

float wrap01(float v) {
  if (!std::isfinite(v)) return 0;
  const float f = v - std::floor(v);
  return f >= 1 ? 0 : f;
}

}  // namespace

void ImageLayerRenderer::awake() {
  if (image.empty()) return;
  ImageLayerData d;
  d.image = image;
  d.pixelsPerUnit = pixelsPerUnit;
  d.color = color;
  d.regionSize = regionSize;
  d.regionOffset = regionOffset;
  setLayer(std::move(d));
}

void ImageLayerRenderer::setTextureOffset(Vec2 offset) { textureOffset_ = {wrap01(offset.x), wrap01(offset.y)}; }

void ImageLayerRenderer::setRegion(Vec2 size, Vec2 offset) {
  data_.regionSize = size;
  data_.regionOffset = offset;
}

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
  const bool region = data_.hasRegion();
  // The top-left corner everything is measured from. Along y the copies go downwards from it, so
  // y is measured as "distance below the top".
  Vec2 tl;
  if (region) {
    const Vec3 p = transform().position();
    tl = {p.x + data_.regionOffset.x - data_.regionSize.x * 0.5f,
          p.y + data_.regionOffset.y + data_.regionSize.y * 0.5f};
  } else {
    tl = placedTopLeft(view.position);
  }
  const Vec2 off = textureOffset_;
  const bool wrapX = off.x != 0, wrapY = off.y != 0;
  Axis ax{tl.x - off.x * size_.x, size_.x, -kInf, kInf, texRect_.w, true};
  Axis ay{off.y * size_.y, size_.y, -kInf, kInf, texRect_.h, true};
  if (region) {
    ax.windowLo = tl.x;
    ax.windowHi = tl.x + data_.regionSize.x;
    ay.windowLo = 0;
    ay.windowHi = data_.regionSize.y;
  } else {
    if (!data_.repeatX) {
      ax.windowLo = tl.x;
      ax.windowHi = tl.x + size_.x;
      ax.tiles = wrapX;
    }
    if (!data_.repeatY) {
      ay.windowLo = 0;
      ay.windowHi = size_.y;
      ay.tiles = wrapY;
    }
  }
  int64_t x0, x1, y0, y1;
  if (!ax.visible(seen.x, seen.x + seen.w, x0, x1)) return;
  if (!ay.visible(tl.y - (seen.y + seen.h), tl.y - seen.y, y0, y1)) return;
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
  for (int64_t j = y0; j <= y1; ++j) {
    float below, height, ty, th;
    ay.piece(j, below, height, ty, th);
    for (int64_t k = x0; k <= x1; ++k) {
      float left, width, tx, tw;
      ax.piece(k, left, width, tx, tw);
      list.addImage(image_, {texRect_.x + tx, texRect_.y + ty, tw, th}, {left, tl.y - below}, {width, height}, {0, 1},
                    data_.color, key);
    }
  }
}

}  // namespace fq
