#pragma once
// ButtonActivated: the base of whatever the hero works by standing close (within 1.5 units) and
// pressing up: a talking character, a talk zone. It shows its chat icon and the "press up" guide,
// may start by itself the first time the hero comes in range, and listens to the input router's
// up-press while it is enabled.
//
// A talk in progress is advanced by the input router (DialogueTapToNext: keyboard Up, gamepad up,
// the touch "next" button) through TriggerButtonAction on the zone that is talking; IsTalking says
// which one that is when a level holds several.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/object.h"
#include "game/core/game_types.h"

namespace fq {

class ButtonActivated : public Component, public IActionButtonZone, public IListener {
  FQ_COMPONENT(ButtonActivated, Component)
 public:
  static constexpr float kDetectRadius = 1.5f;

  bool AutoActiveFirstTime = true;
  bool AlwaysShowPrompt = true;
  bool ShowPromptWhenColliding = true;
  Handle<GameObject> chatIcon;
  Handle<GameObject> chatGuideObj;
  bool isPlayerInZone = false;
  AudioClipRef soundBegin;

  virtual bool CanShowPrompt();
  void TriggerButtonAction() override {}
  virtual void ShowPrompt();
  virtual void HidePrompt();
  // The hero asked: the zone's action, its sound, and the prompt when it may show.
  void ShowDialogue();

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  Sequence HidePromptCo();
  SubscriptionId upSub_ = 0;
};

}  // namespace fq
