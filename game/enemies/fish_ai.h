#pragma once
// The simpler fish. MonsterFish lunges along Attackdirection when something calls Attack (the
// level wires a trigger to it) and dies once to any hit; FishAI is moved by its scene set-up and
// leaves on the first hit.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"

namespace fq {

class Rigidbody2D;

class MonsterFish : public Component, public ICanTakeDamage, public IPlayerRespawnListener {
  FQ_COMPONENT(MonsterFish, Component)
 public:
  Vec2 Attackdirection{-1, 0};
  float AttackForce = 750;
  float delayAttack = 0.35f;
  AudioClipRef soundAttack;
  AudioClipRef soundDead;
  TemplateRef deadFx;
  int scoreRewarded = 200;
  // runtime
  Vec3 oldPosition;
  float rotation = 0;  // degrees
  Handle<Rigidbody2D> rig;
  bool isDead = false;

  // -(the angle, 0 to 180 degrees, between the direction and the left vector).
  static float LungeRotation(Vec2 direction);

  void Attack();
  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;
  void awake() override;

 private:
  Sequence Lunge();
};

class FishAI : public Component, public ICanTakeDamage, public IPlayerRespawnListener {
  FQ_COMPONENT(FishAI, Component)
 public:
  TemplateRef DestroyEffect;
  AudioClipRef deadSound;
  float deadSoundVolume = 0.5f;
  Vec3 _oldPosition;  // runtime

  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;
  void awake() override { _oldPosition = transform().position(); }
};

}  // namespace fq
