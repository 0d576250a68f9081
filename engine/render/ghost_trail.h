#pragma once
// GhostTrail: after-images of the object's sprite. While allowGhost is on, a copy of the sprite
// renderer's current picture is left behind every `interval` seconds where the sprite was; each
// copy fades from startAlpha to nothing over `lifetime` and is drawn just below the sprite.
// Switching allowGhost off stops new copies; the ones already left finish fading.
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace fq {

class GhostTrail : public Renderer2D {
  FQ_COMPONENT(GhostTrail, Renderer2D)
 public:
  bool allowGhost = false;
  float interval = 0.05f;
  float lifetime = 0.3f;
  float startAlpha = 0.6f;
  Color tint = Color::white();
  Handle<SpriteRenderer> target;  // the sprite to copy; the object's own when unset

  int liveGhosts() const { return count_; }

  void awake() override;
  void update() override;
  void collect(DrawList& list, RenderSystem& rs) override;

 private:
  static constexpr int kMaxGhosts = 32;
  struct Ghost {
    Sprite sprite;
    QuadPlacement at;
    bool flipX = false, flipY = false;
    Color color;
    float age = 0;
  };
  void leaveGhost();

  Ghost ghosts_[kMaxGhosts];
  int first_ = 0, count_ = 0;
  float sinceLast_ = 0;
};

}  // namespace fq
