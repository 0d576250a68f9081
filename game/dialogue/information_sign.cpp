/*
 * Looks for the hero on a timer: start hides the sign and launches CheckCo, which calls Check
 * again and again. Check compares the new answer with playerInArea and, on a change, starts a fade
 * towards one of the two colours that start took from the sprite. fade_ keeps the id of the latest
 * fade so that the next change can stop it.
 */
#include "game/dialogue/information_sign.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/sound_manager.h"
#include "game/input/controller_input.h"

namespace fq {

FQ_REGISTER(InformationSign) {
  b.field("detectZone", &InformationSign::detectZone);
  b.field("radius", &InformationSign::radius);
  b.field("detectHigh", &InformationSign::detectHigh);
  b.field("sound", &InformationSign::sound);
  b.field("spriteRenderer", &InformationSign::spriteRenderer);
  b.field("inforContainer", &InformationSign::inforContainer);
  b.field("mobileTut", &InformationSign::mobileTut);
  b.field("windowsTut", &InformationSign::windowsTut);
}

void InformationSign::start() {
  const bool keys = ControllerInput::useKeyboardInput;
  if (GameObject* m = mobileTut.get()) m->setActive(!keys);
  if (GameObject* w = windowsTut.get()) w->setActive(keys);
  if (SpriteRenderer* s = spriteRenderer.get()) {
    // Read before the sprite is made transparent, or the fade-in would end at an invisible colour.
    oriColor = s->color;
    colorTransparent = Color{oriColor.r, oriColor.g, oriColor.b, 0};
    s->color = colorTransparent;
  }
  if (GameObject* info = inforContainer.get()) info->setActive(false);
  startSequence(CheckCo());
}

Sequence InformationSign::CheckCo() {
  co_await seconds(1);
  for (;;) {
    Check();
    co_await seconds(0.1);
  }
}

bool InformationSign::heroInRange() const {
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  if (!pw) return false;
  const LayerMask player = LayerMask::getMask({"Player"});
  const Vec2 at = transform().position2();
  return detectZone ? static_cast<bool>(pw->overlapBox(at, Vec2{1, detectHigh}, 0, player))
                    : static_cast<bool>(pw->overlapCircle(at, radius, player));
}

// 0.2 s from the picture's current alpha to `to`, eased at both ends; a new fade replaces the last.
Sequence InformationSign::FadeCo(Color to) {
  constexpr float kDuration = 0.2f;
  SpriteRenderer* s0 = spriteRenderer.get();
  if (!s0) co_return;
  const float from = s0->color.a;
  for (float t = 0; t < kDuration;) {
    // k is the elapsed share of the fade. At 0.05 s it is 0.25 and the eased factor is 0.0625 *
    // 2.5, about 0.16; at 0.1 s both are 0.5.
    const float k = t / kDuration;
    // The handle is looked up again on each pass, since the sprite may go away while the sequence
    // waits.
    if (SpriteRenderer* s = spriteRenderer.get())
      s->color = Color{to.r, to.g, to.b, from + (to.a - from) * k * k * (3 - 2 * k)};
    co_await nextFrame();
    t += static_cast<float>(time().deltaTime);
  }
  // The loop ends before k reaches 1, so the exact target colour is set here.
  if (SpriteRenderer* s = spriteRenderer.get()) s->color = to;
}

void InformationSign::Check() {
  if (!gameObject().activeInHierarchy()) return;
  const bool found = heroInRange();
  // The old fade has to stop first, or two fades would write the sprite's colour in the same
  // frames.
  if (found != playerInArea && fade_ != 0) stopSequence(fade_);
  if (found && !playerInArea) {
    SoundManager::PlaySfx(sound);
    if (spriteRenderer) fade_ = startSequence(FadeCo(oriColor));
    if (GameObject* info = inforContainer.get()) info->setActive(true);
  } else if (!found) {
    if (playerInArea && spriteRenderer) fade_ = startSequence(FadeCo(colorTransparent));
    // Runs on each look while the hero is away, not just on leaving, so a container switched on
    // elsewhere is hidden again.
    if (GameObject* info = inforContainer.get()) info->setActive(false);
  }
  playerInArea = found;
}

}  // namespace fq
