#pragma once
// Zones that change the hero or the screen while the hero passes through them.
//
// - HidingZone: with no enemy within checkRadius the hero inside is hidden (layer "HidingZone",
//   which enemies and most hazards ignore) until 0.1 s after it leaves.
// - SmallerZone: a low passage that shrinks the hero while inside. Leaving nudges the hero on out
//   of the passage (0.3 then 0.5 in its facing direction, 0.5 up; its depth is kept) and gives its
//   size back with every axis keeping its sign.
// - DarkRoomTrigger: a dark cover that clears while the hero is in the room (or darkens).
// - FadeInOutEffect / FadeInOutTrigger: a full-screen colour flash (in, hold, out); a new one
//   restarts from transparent.
// - SlidingTrigger: reveals two hidden parts of the scenery once, optionally under a short quake.
// - LeaveTrigger: sends a named message ("Stop") to a target and its parents, unless the hero hides.
// - ParentPlayer: the hero rides along (is its child) while it stays in the trigger, and is let go
//   when it leaves. OutParent: detaches its object at start.
// - PlatformAnimation: plays a platform's contact animation once when the hero lands on it.
//
// SpriteFade is the smoothstep colour fade these (and information signs) share.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/layers.h"

namespace fq {

class Animator;
class ScreenFade;
class SpriteRenderer;

// Fades `sprite` to `to` over `duration` seconds: r, g, b at once, alpha along 3s^2 - 2s^3 from its
// current value; ends exactly on to.a. A duration of 0 or less sets it at once.
Sequence SpriteFade(Handle<SpriteRenderer> sprite, float duration, Color to);

class HidingZone : public Component {
  FQ_COMPONENT(HidingZone, Component)
 public:
  bool canJumpInZone = true;
  bool canRunInZone = true;
  // "anim" in level data names the object whose animator shows the zone in use. A zone without
  // one (a plain tarp, or "" for its own object when it has no animator) simply shows nothing.
  Handle<GameObject> animObject;
  Handle<Animator> anim;
  LayerMask layerEnemy;
  float checkRadius = 3;

  void start() override;
  void onTriggerStay(Collider2D& other) override;
  void onTriggerExit(Collider2D& other) override;

 private:
  Sequence UnhideCo(Handle<GameObject> who);
};

class SmallerZone : public Component {
  FQ_COMPONENT(SmallerZone, Component)
 public:
  float smallerSize = 0.5f;
  bool useGhostFX = true;
  float normalSize = 1;
  bool allow = true;

  void start() override;
  void onTriggerEnter(Collider2D& other) override;
  void onTriggerStay(Collider2D& other) override;
  void onTriggerExit(Collider2D& other) override;
  void AllowAgain() { allow = true; }

 private:
  Sequence ShrinkCo(Handle<GameObject> who);
};

class DarkRoomTrigger : public Component {
  FQ_COMPONENT(DarkRoomTrigger, Component)
 public:
  enum class Type { BlackToWhite = 0, WhiteToBlack = 1 };
  Type roomType = Type::BlackToWhite;  // "type" in level data
  bool overPlayer = false;
  Handle<SpriteRenderer> sprite;
  Color oriColor;

  void start() override;
  void onTriggerEnter(Collider2D& other) override;
  void onTriggerExit(Collider2D& other) override;

 private:
  void fadeTo(float alpha);
  SequenceId fade_ = 0;
};

class FadeInOutEffect : public Component {
  FQ_COMPONENT(FadeInOutEffect, Component)
 public:
  static inline Handle<FadeInOutEffect> Instance;
  Handle<ScreenFade> image;
  float timeShow = 1;
  float timeHold = 1;
  float timeHide = 1;
  Color color;

  void Work(Color _color, float _timeShow, float _timeHold, float _timeHide, bool overPlayer);
  void awake() override;
  void onDestroy() override;

 private:
  Sequence FadeCo();
  void setAlpha(float a);
  SequenceId fadeWorkCo_ = 0;
};

class FadeInOutTrigger : public Component {
  FQ_COMPONENT(FadeInOutTrigger, Component)
 public:
  bool overPlayer = false;
  float timeShow = 1;
  float timeHold = 0.5f;
  float timeHide = 1;
  bool useItAgain = false;
  Color color = Color::white();
  AudioClipRef sound;

  void onTriggerEnter(Collider2D& other) override;
};

class SlidingTrigger : public Component {
  FQ_COMPONENT(SlidingTrigger, Component)
 public:
  float speed = 2;
  Handle<GameObject> UpContainer;
  Handle<GameObject> DownContainer;
  AudioClipRef sound;
  bool useCameraShake = false;
  Handle<Animator> anim;
  bool isWork = false;

  void awake() override;
  void start() override;
  void onTriggerEnter(Collider2D& other) override;
};

class LeaveTrigger : public Component {
  FQ_COMPONENT(LeaveTrigger, Component)
 public:
  Handle<GameObject> target;
  std::string message = "Stop";

  void onTriggerEnter(Collider2D& other) override;
};

class ParentPlayer : public Component {
  FQ_COMPONENT(ParentPlayer, Component)
 public:
  void onTriggerStay(Collider2D& other) override;
  void onTriggerExit(Collider2D& other) override;
};

class OutParent : public Component {
  FQ_COMPONENT(OutParent, Component)
 public:
  void start() override;
};

class PlatformAnimation : public Component {
  FQ_COMPONENT(PlatformAnimation, Component)
 public:
  Handle<Animator> anim;
  void start() override;
  void onTriggerEnter(Collider2D& other) override;
};

}  // namespace fq
