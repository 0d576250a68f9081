#pragma once
// The on-screen controls the input router keeps in step with the hero: counters, the button
// groups, the run/slide icons and the fill images. The router (ControllerInput) holds them, and so
// does the controls' own root (TouchControls), which hands a level's set to the router; both
// reflect them under the same names.
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/render/sprite_field.h"

namespace fq {

class GameObject;
class UiText;
class UiButton;
class UiImage;
class UiCanvasGroup;

struct ControlRefs {
  Handle<UiText> bulletText;
  Handle<UiText> bombText;
  Handle<UiButton> butMelee;
  Handle<UiButton> butThrow;
  Handle<UiButton> butShooting;
  Handle<UiButton> butDogge;
  Handle<UiButton> butJetpack;
  Handle<UiImage> butRunOrSlide;
  Handle<GameObject> pushAndPullUI;
  Handle<UiCanvasGroup> ActionButtons;
  Handle<UiCanvasGroup> jumpButtonsCG;
  Handle<UiCanvasGroup> directionCG;
  Handle<GameObject> btnDialogueNext;
  SpriteDesc iconRun;
  SpriteDesc iconSlide;
  Handle<GameObject> DirectionControl;
  Handle<UiImage> doggeTimerImg;
  Handle<UiImage> jetpackImg;
  Handle<UiImage> runImg;

  // Sets the references `to` left unset (a null handle, a sprite without a path) from these.
  void fillUnset(ControlRefs& to) const;
};

template <class T>
void controlRefFields(TypeBuilder<T>& b) {
  b.field("bulletText", &ControlRefs::bulletText);
  b.field("bombText", &ControlRefs::bombText);
  b.field("butMelee", &ControlRefs::butMelee);
  b.field("butThrow", &ControlRefs::butThrow);
  b.field("butShooting", &ControlRefs::butShooting);
  b.field("butDogge", &ControlRefs::butDogge);
  b.field("butJetpack", &ControlRefs::butJetpack);
  b.field("butRunOrSlide", &ControlRefs::butRunOrSlide);
  b.field("pushAndPullUI", &ControlRefs::pushAndPullUI);
  b.field("ActionButtons", &ControlRefs::ActionButtons);
  b.field("jumpButtonsCG", &ControlRefs::jumpButtonsCG);
  b.field("directionCG", &ControlRefs::directionCG);
  b.field("btnDialogueNext", &ControlRefs::btnDialogueNext);
  b.field("iconRun", &ControlRefs::iconRun);
  b.field("iconSlide", &ControlRefs::iconSlide);
  b.field("DirectionControl", &ControlRefs::DirectionControl);
  b.field("doggeTimerImg", &ControlRefs::doggeTimerImg);
  b.field("jetpackImg", &ControlRefs::jetpackImg);
  b.field("runImg", &ControlRefs::runImg);
}

}  // namespace fq
