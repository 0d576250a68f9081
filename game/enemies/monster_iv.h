#pragma once
// MonsterIV: a monster hanging on a spring rope from linePoint, held kinematic until its drop
// trigger (DetectMonsterFalling) lets it fall and swing. Any hit kills it.
//
// Promises:
// - It dies once: a grenade that reaches both its colliders, or two shots in one frame, award its
//   points and drop its item once.
// - The stop-moving freeze holds it still and gives back the state it had: a monster still held
//   stays held after the freeze, a released one swings on.
// - The checkpoint reset brings back both the monster and the parent it was deactivated with.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"
#include "game/enemies/enemy_contact_damage.h"

namespace fq {

class LineRenderer;
class Rigidbody2D;
class SpringJoint2D;

class MonsterIV : public Component,
                  public ICanTakeDamage,
                  public IPlayerRespawnListener,
                  public IListener,
                  public IContactDamageOwner {
  FQ_COMPONENT(MonsterIV, Component)
 public:
  AudioClipRef soundDead;
  TemplateRef deadFx;
  int scoreRewarded = 200;
  Handle<GameObject> linePoint;
  bool dropBonusItem = true;
  TemplateRef dropItem;
  float makeDamage = 30;
  float rateDamage = 0.2f;
  double nextDamage = kNoContactYet;  // runtime
  bool isDead = false;                // runtime

  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  void Dead();
  void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;
  void ContactStay(Collider2D& other) override;
  void onTriggerStay(Collider2D& other) override { ContactStay(other); }

  void awake() override;
  void update() override;

 private:
  void setRope(bool on);
  Handle<LineRenderer> line_;
  Handle<SpringJoint2D> spring_;
  Handle<Rigidbody2D> body_;
  Vec3 startPosition_;
  bool frozen_ = false;
  bool kinematicBeforeFreeze_ = true;
};

// The trigger under a hanging monster: the hero walking in (not hidden) lets it fall, once the
// stop-moving freeze is over.
class DetectMonsterFalling : public Component, public IListener {
  FQ_COMPONENT(DetectMonsterFalling, Component)
 public:
  Handle<Rigidbody2D> monsterIV;
  AudioClipRef soundShowUp;
  bool isStop = false;  // runtime

  void onTriggerEnter(Collider2D& other) override;
  void IOnStopMovingOn() override { isStop = true; }
  void IOnStopMovingOff() override { isStop = false; }

 private:
  Sequence Release();
  bool fired_ = false;
};

}  // namespace fq
