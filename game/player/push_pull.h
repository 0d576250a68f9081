#pragma once
// Pushing and pulling boxes.
// - PushPullObject (a child of the hero) probes in front of the hero for a box on its layer.
// - BoxSetup is the box: it moves through its own Controller2D when the hero drags it.
// - PushAndPullUI is the push/pull button: pressable while a box is in front of a hero that is
//   not moving vertically, or while the hero drags.
// - CanBePull marks a box that may also be pulled.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_space.h"
#include "game/core/game_types.h"

namespace fq {

class Animator;
class Controller2D;
class Player;

class BoxSetup final : public Component {
  FQ_COMPONENT(BoxSetup, Component)
 public:
  enum class Type { Normal = 0, Physical = 1 };
  Type boxType = Type::Normal;
  Handle<Animator> anim;
  Handle<Controller2D> controller;

  void MoveBox(Vec3 velocity, Vec2 finalInput);
  void BoxHitLeft();
  void BoxHitRight();

  void awake() override;
  void start() override;
  void update() override;
};

class CanBePull final : public Component {
  FQ_COMPONENT(CanBePull, Component)
};

class PushPullObject final : public Component {
  FQ_COMPONENT(PushPullObject, Component)
 public:
  LayerMask dragableObjectLayer;
  float distance = 2;
  float speed = 1;  // not read
  bool isDetectObject = false;
  RayHit hit;
  AudioClipRef dragSound;
  Handle<GameObject> dragObj;

  // The object the probe hits this frame if it is a box (has BoxSetup), else null.
  GameObject* hitBox() const;

  void awake() override;
  void update() override;

 private:
  Player* hero() const;
  Handle<GameObject> hitObject_;
  Handle<AudioSource> dragSource_;
};

class PushAndPullUI final : public Component, public IPushPullButton {
  FQ_COMPONENT(PushAndPullUI, Component)
 public:
  bool isDragable = false;

  void Drag() override;
  void Stop() override;
  bool IsDragable() const override { return isDragable; }

  void lateUpdate() override;
};

}  // namespace fq
