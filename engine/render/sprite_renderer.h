#pragma once
// SpriteRenderer: draws one sprite with its object's world transform (position, rotation, signed
// scale: a negative x scale mirrors it, as flipX does), tinted by a colour with alpha, on a
// sorting layer at an order in layer. The sprite is named by its description (path, pixels per
// unit, pivot, rectangle) so clones and level data carry it; the picture is loaded on first draw
// or when the description changes.
#include "engine/render/render_system.h"
#include "engine/render/sprite_field.h"

namespace fq {

class SpriteRenderer : public Renderer2D {
  FQ_COMPONENT(SpriteRenderer, Renderer2D)
 public:
  SpriteDesc sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  void setSprite(const SpriteDesc& desc) { sprite = desc; }
  void setSprite(const std::string& path);
  // A sprite already loaded elsewhere (an animation's frame list).
  void setSprite(const Sprite& loaded);
  void clearSprite() { sprite = SpriteDesc{}; }
  // The loaded sprite (loads it now if needed; empty without a render subsystem or a path).
  const Sprite& currentSprite();
  // World-space bounds of the drawn sprite (a point at the position when there is none).
  Rect bounds();

  void collect(DrawList& list, RenderSystem& rs) override;

 private:
  bool refresh(RenderSystem& rs);
  Sprite loaded_;
  SpriteDesc loadedDesc_;
  bool haveLoaded_ = false;
};

}  // namespace fq
