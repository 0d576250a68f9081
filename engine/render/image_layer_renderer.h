#pragma once
// ImageLayerRenderer: draws one level image layer, a single picture (a sky, a mountain range)
// scrolled with parallax and optionally repeated along x and/or y.
//
// Parallax follows the map editor: a layer with factor p is shifted by (1 - p) times the camera's
// distance from the map's parallax origin, so p = 1 moves with the world, p = 0 stays with the
// camera and values between lag behind. Repeats are drawn only where the view can see them, and
// only as quads in the frame's draw list, so a steady frame allocates nothing.
//
// A texture offset (in fractions of the picture, as a material's) slides the picture inside the
// area it covers and wraps it there: +x moves it left, +y moves it down. A repeating axis simply
// shifts its copies; a single copy is drawn as its two wrapped pieces. Scrolling skies and water
// drive it every frame; it never moves the area itself.
//
// Placed by a template rather than by the map, a layer can also fill a box of its own object (a
// pool's surface): the picture repeats both ways from the box's top-left corner, clipped to it,
// and follows the object. Template fields: image, pixelsPerUnit, color, regionSize, regionOffset.
#include <string>

#include "engine/render/render_system.h"

namespace fq {

struct ImageLayerData {
  std::string image;        // PNG or SVG
  float pixelsPerUnit = 1;  // image pixels per world unit (the map's scale, as for its tiles)
  Vec2 topLeft;             // world position of the image's top-left corner at the parallax origin
  Vec2 parallax{1, 1};
  Vec2 parallaxOrigin;  // world position of the camera at which the layer sits at topLeft
  bool repeatX = false, repeatY = false;
  Color color = Color::white();  // tint, with the layer's opacity in alpha
  // When both are above 0: the box (size, centre relative to the object) the picture fills.
  Vec2 regionSize;
  Vec2 regionOffset;
  bool hasRegion() const { return regionSize.x > 0 && regionSize.y > 0; }
};

class ImageLayerRenderer : public Renderer2D {
  FQ_COMPONENT(ImageLayerRenderer, Renderer2D)
 public:
  void setLayer(ImageLayerData data);
  const ImageLayerData& layer() const { return data_; }

  // Where the image's top-left corner (of the copy the repeats start from) sits for a camera at
  // `camera`.
  Vec2 placedTopLeft(Vec2 camera) const;

  void collect(DrawList& list, RenderSystem& rs) override;
  void awake() override;

  Vec2 textureOffset() const { return textureOffset_; }
  void setTextureOffset(Vec2 offset);
  // Makes the layer fill a box of its object (see above); a size of 0 turns that off.
  void setRegion(Vec2 size, Vec2 offset);

  // Template fields: read once when the object wakes, if `image` is set.
  std::string image;
  float pixelsPerUnit = 100;
  Color color = Color::white();
  Vec2 regionSize;
  Vec2 regionOffset;

  // More copies than this in one frame would mean a tiny picture over a huge view; the rest are
  // dropped (with one error) rather than stalling the frame.
  static constexpr int kMaxCopies = 1 << 14;

 private:
  ImageLayerData data_;
  Vec2 textureOffset_;
  ImageId image_ = 0;
  Rect texRect_;
  Vec2 size_;  // world units
  bool resolved_ = false;
  bool reportedTooMany_ = false;
};

}  // namespace fq
