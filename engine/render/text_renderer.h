#pragma once
// TextRenderer: text placed in the world (floating points, speech boxes), centred on its object
// (or anchored by alignment), sorted like sprites. The font size is in world units; the text is
// rasterised at the sprite raster density so it stays sharp on the internal target and keeps one
// cached picture however the camera zooms.
#include <string>

#include "engine/render/render_system.h"

namespace fq {

class TextRenderer : public Renderer2D {
  FQ_COMPONENT(TextRenderer, Renderer2D)
 public:
  std::string text;
  float fontSize = 0.5f;  // world units
  Color color = Color::white();
  bool bold = false;
  TextAlign alignment = TextAlign::Center;
  float wrapWidth = 0;  // world units; 0 breaks only at line breaks

  void setText(std::string t) { text = std::move(t); }
  void collect(DrawList& list, RenderSystem& rs) override;

  // The frame it was last drawn in and the world box its picture covered then (for screenshot
  // checks that want to know where a world text is on screen).
  int64_t drawnFrame() const { return drawnFrame_; }
  Rect drawnWorldRect() const { return drawnWorldRect_; }

 private:
  int64_t drawnFrame_ = -1;
  Rect drawnWorldRect_;
};

}  // namespace fq
