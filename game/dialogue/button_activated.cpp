/*
 * Turns closeness and an up-press into a zone's action. Each update looks for the player layer
 * around the object and stores the answer in isPlayerInZone; the up-press handler relies on that
 * flag instead of searching again. Both the first approach and the press end in ShowDialogue,
 * which calls the action that derived zones override.
 */
#include "game/dialogue/button_activated.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/flow/sound_manager.h"
#include "game/input/controller_input.h"

namespace fq {

FQ_REGISTER(ButtonActivated) {
  b.field("AutoActiveFirstTime", &ButtonActivated::AutoActiveFirstTime);
  b.field("AlwaysShowPrompt", &ButtonActivated::AlwaysShowPrompt);
  b.field("ShowPromptWhenColliding", &ButtonActivated::ShowPromptWhenColliding);
  b.field("chatIcon", &ButtonActivated::chatIcon);
  b.field("chatGuideObj", &ButtonActivated::chatGuideObj);
  b.field("isPlayerInZone", &ButtonActivated::isPlayerInZone);
  b.field("soundBegin", &ButtonActivated::soundBegin);
}

bool ButtonActivated::CanShowPrompt() { return !chatIcon; }

void ButtonActivated::ShowPrompt() {
  if (GameObject* icon = chatIcon.get()) icon->setActive(true);
}

// The icon disappears 0.3 seconds later. On an inactive object no sequence is started and the icon
// stays as it is.
void ButtonActivated::HidePrompt() {
  if (gameObject().activeInHierarchy()) startSequence(HidePromptCo());
}

Sequence ButtonActivated::HidePromptCo() {
  co_await seconds(0.3);
  // The handle is resolved after the wait, because the icon may have been destroyed meanwhile.
  if (GameObject* icon = chatIcon.get()) icon->setActive(false);
}

void ButtonActivated::ShowDialogue() {
  TriggerButtonAction();
  SoundManager::PlaySfx(soundBegin);
  if (CanShowPrompt() && ShowPromptWhenColliding) ShowPrompt();
}

void ButtonActivated::onEnable() {
  if (AlwaysShowPrompt) ShowPrompt();
  // 0 means not subscribed; the test keeps one press from being handled twice. The handler holds
  // this object's pointer, so onDisable must remove it.
  if (upSub_ == 0)
    upSub_ = ControllerInput::pressUpButton.subscribe(this, [this] {
      if (isPlayerInZone) ShowDialogue();
    });
}

void ButtonActivated::onDisable() {
  if (upSub_ != 0) ControllerInput::pressUpButton.unsubscribe(upSub_);
  upSub_ = 0;
}

void ButtonActivated::update() {
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  // Without a physics world nobody is in range, and the guide is hidden.
  const bool found = pw && pw->overlapCircle(transform().position2(), kDetectRadius, LayerMask::getMask({"Player"}));
  GameObject* guide = chatGuideObj.get();
  if (found) {
    isPlayerInZone = true;
    if (AutoActiveFirstTime) {
      // Cleared before the call, so the automatic start happens once even if the action leads back
      // here.
      AutoActiveFirstTime = false;
      ShowDialogue();
    }
    // Read after ShowDialogue, so a talk that changed the icon moves the guide in the same update.
    // No icon means no guide.
    const GameObject* icon = chatIcon.get();
    const bool show = icon && icon->activeSelf();
    if (guide && guide->activeSelf() != show) guide->setActive(show);
  } else {
    isPlayerInZone = false;
    if (guide && guide->activeSelf()) guide->setActive(false);
  }
}

}  // namespace fq
