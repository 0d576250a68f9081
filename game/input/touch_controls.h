#pragma once
// TouchControls: the root of the on-screen controls of a level. It holds the references the input
// router needs to keep the buttons in step with the hero (button groups, the run/slide icons, the
// fill images), so that a level places the controls as one object and the router, which lives on
// another object, still finds them.
//
// What it promises: the router's own references win; only the ones a level left unset are taken
// from here, once the router and these controls both exist (whichever starts last hands them).
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite_field.h"

namespace fq {

class ControllerInput;
class UiText;
class UiButton;
class UiImage;
class UiCanvasGroup;

class TouchControls final : public Component {
  FQ_COMPONENT(TouchControls, Component)
 public:
  // Named as the router's fields they fill.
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

  // Fills the router's unset references from these.
  void wire(ControllerInput& router) const;

  void start() override;
};

}  // namespace fq
