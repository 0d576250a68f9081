#pragma once
// InformationSign: a hint sign that fades in while the hero is near (a circle of `radius`, or a
// box 1 wide and detectHigh high with detectZone) and shows its hint, checked every 0.1 s from a
// second after the level starts. The hint shown is the keyboard one (windowsTut) when the game is
// played with keys, else the touch one (mobileTut).
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace fq {

class SpriteRenderer;

class InformationSign : public Component {
  FQ_COMPONENT(InformationSign, Component)
 public:
  bool detectZone = false;
  float radius = 1;
  float detectHigh = 3;
  AudioClipRef sound;
  Handle<SpriteRenderer> spriteRenderer;
  Handle<GameObject> inforContainer;
  Color oriColor = Color::white();
  Color colorTransparent = Color{1, 1, 1, 0};
  bool playerInArea = false;
  Handle<GameObject> mobileTut;
  Handle<GameObject> windowsTut;

  void start() override;
  // One look for the hero; the sign fades and its hint shows or hides on a change.
  void Check();
  // Whether the hero is inside the sign's detection shape now.
  bool heroInRange() const;

 private:
  Sequence CheckCo();
  Sequence FadeCo(Color to);
  SequenceId fade_ = 0;
};

}  // namespace fq
