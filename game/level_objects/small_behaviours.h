#pragma once
// Small reusable behaviours that decorate levels and effects: timed removal, spinning, following
// the hero or the camera, a parallax offset, frame-by-frame sprite animation, a line through marker
// objects and a full-screen fade-in.
//
// Guards: a flip-book without sprites, or with a rate of 0 or less, does nothing (and says so once);
// a fade-in of time 0 or less is over at once.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite_field.h"
#include "game/core/game_types.h"

namespace fq {

class LineRenderer;
class ScreenFade;
class SpriteRenderer;

class AutoDestroy : public Component {
  FQ_COMPONENT(AutoDestroy, Component)
 public:
  float lifeTime = 1;  // "time" in level data
  bool onlyDisactivity = true;
  void start() override { startSequence(Run()); }

 private:
  Sequence Run();
};

class AutoRotate : public Component {
  FQ_COMPONENT(AutoRotate, Component)
 public:
  float speed = 100;  // degrees per second, counter-clockwise when positive
  void update() override;
};

class Rotate : public Component {
  FQ_COMPONENT(Rotate, Component)
 public:
  enum class Type { Clk = 0, CClk = 1 };
  Type rotateType = Type::Clk;
  float speed = 0.5f;  // degrees per frame
  void update() override;
};

class RotateAround : public Component, public IListener {
  FQ_COMPONENT(RotateAround, Component)
 public:
  enum class Type { Clk = 0, CClk = 1 };
  Type rotateType = Type::Clk;
  float speed = 0.5f;
  bool isStop = false;
  void update() override;
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override { isStop = false; }
};

class FollowTarget : public Component {
  FQ_COMPONENT(FollowTarget, Component)
 public:
  enum class Type { Camera = 0, Player = 1 };
  Type followTarget = Type::Camera;
  void update() override;
};

class FollowPlayerOffset : public Component {
  FQ_COMPONENT(FollowPlayerOffset, Component)
 public:
  float speed = 1;  // per cent of the camera's travel
  Vec3 originalThis, originalCamera, newPos;
  void start() override;
  void lateUpdate() override;
};

class SimpleAnimation : public Component {
  FQ_COMPONENT(SimpleAnimation, Component)
 public:
  Handle<SpriteRenderer> ownerSpriteRenderer;
  float ratePerSprite = 0.1f;
  std::vector<SpriteDesc> spriters;
  int currentPos = 0;
  void ChangeSprite();
  void start() override;
};

class DrawLineHelper : public Component {
  FQ_COMPONENT(DrawLineHelper, Component)
 public:
  Handle<GameObject> Paths;
  std::vector<Handle<GameObject>> objectLocalWaypoints;
  std::vector<Vec3> localWaypoints;
  std::vector<Vec3> globalWaypoints;
  bool drawLine = false;
  float lineWidth = 0.2f;
  Handle<LineRenderer> lineRen;
  bool closeLine = false;  // not read
  bool updateOnPlay = false;
  void start() override;
  void update() override;
};

// A fade in from `color`: a full-screen cover that clears over `time` seconds, then goes.
class CameraFadeInEffect : public Component {
  FQ_COMPONENT(CameraFadeInEffect, Component)
 public:
  Color color = Color::black();
  float fadeTime = 1;  // "time" in level data
  float currentTime = 0;
  Color colorLerp;
  void start() override;
  void update() override;

 private:
  Handle<ScreenFade> cover_;
};

}  // namespace fq
