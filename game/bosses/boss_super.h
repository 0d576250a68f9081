#pragma once
// BOSS_SUPER: the heavy walker. It chases along two sight rays (left first), strikes when the
// hero comes within a circle about its body (the hit lands only if the hero is still inside
// delayHit later), rests 1-3 s after each strike, hurts and pushes on contact, and throws stones or
// a grenade when its clips say so. With isBoss it waits for Play() and its death wins the level.
//
// Promises:
// - Pause, the stop-moving freeze and game over each hold the boss by their own flag, so letting
//   go of one never releases a boss another still holds.
// - A respawn after the fight began gives the walk and the attack-type cycle back (a game over in
//   an idle pause would otherwise leave the boss passive for the rest of the level).
// - Once the boss is dead and the level is being won (Success), nothing turns it into a game over.
// - The hero is looked up when it is used, never kept: a respawn replaces it.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/sequence.h"
#include "engine/core/templates.h"
#include "engine/physics/layers.h"
#include "game/bosses/boss_manager.h"
#include "game/core/game_types.h"

namespace fq {

class Animator;
class HealthBarEnemy;
class Player;
class RangeAttack;
class Rigidbody2D;
class SpriteRenderer;

enum class BOSSAttackType {
  Melee = 0,
  Normal = 1,
  Throw = 2,
  Dart = 3,
  DartBack = 4,
  Laser = 5,
  Spread = 6,
  Track = 7,
  Bomb = 8
};

struct BossAttackSquence {
  BOSSAttackType attackType = BOSSAttackType::Melee;
  float delayMin = 3;
  float delayMax = 5;
  AudioClipRef sound;
};

template <>
struct FieldTraits<BossAttackSquence> {
  static constexpr const char* typeName = "BossAttackSquence";
  static bool fromJson(const Json& j, BossAttackSquence& out, const FieldContext& c, std::string& err);
  static Json toJson(const BossAttackSquence& v);
  static void copy(const BossAttackSquence& s, BossAttackSquence& d, const FieldContext&) { d = s; }
};

class BOSS_SUPER : public BossManager, public ICanTakeDamage, public IListener {
  FQ_COMPONENT(BOSS_SUPER, BossManager)
 public:
  bool isBoss = true;
  bool activeBossWhenDie = false;
  float speed = 1;
  float distanceDetectPlayer = 10;
  int pointToAdd = 1000;
  float health = 1000;
  std::vector<BossAttackSquence> BossAttacks;
  LayerMask playerLayer;
  Handle<GameObject> centerPoint;
  float attackZone = 2;
  float givePlayerDamage = 30;
  float delayHit = 0.1f;
  AudioClipRef hitSound, deadSound, meleeSound, throwSound;
  Handle<HealthBarEnemy> HealthBar;
  Handle<SpriteRenderer> characterImage;
  int DamageToPlayer = 0;
  float rateDamage = 0.2f;
  TemplateRef Stone;
  Handle<GameObject> attackThrowPoint;
  int speadBullet = 5;
  bool dropBonusItem = true;
  TemplateRef dropItem;
  float delayFinishLevel = 1.5f;
  TemplateRef destroyFX;
  float angleThrow = 60;
  float throwForce = 300;
  TemplateRef _Grenade;

  Handle<fq::RangeAttack> gunAttack;  // never assigned by the boss itself
  BOSSAttackType currentAttackType = BOSSAttackType::Melee;

  // runtime
  int currentAttack = 0;
  double nextDamage = -1e9;
  bool hitLeft = false, hitRight = false;  // what the sight rays saw last
  bool moving = false;
  float x = 1;
  bool isDead = false;
  bool isStop = false;    // paused
  bool isFrozen = false;  // the stop-moving freeze
  bool isGameOverStop = false;
  bool fightStarted = false;
  int strikes = 0;  // strikes started, for the tests and the trace

  void Play() override;
  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  void ThrowStone();
  void ThrowGrenade();
  void CheckGunAttack();
  void RangeAttack(bool powerBullet, bool buttonUP);
  SequenceId Attack(float delay);

  void IPause() override { isStop = true; }
  void IUnPause() override { isStop = false; }
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;
  void IGameOver() override;
  void IOnRespawn() override;

  void awake() override;
  void start() override;
  void update() override;
  void onTriggerStay(Collider2D& other) override;

 private:
  Player* hero() const;
  bool heroInStrikeCircle(Vec2* at = nullptr) const;
  void FinishLevel();
  Sequence IdleCo(float min, float max);
  Sequence StrikeCo();
  Sequence CycleCo();
  Sequence ThrowCo(float delay);
  Handle<Rigidbody2D> body_;
  Handle<Animator> animator_;
  SequenceId cycle_ = 0;
};

}  // namespace fq
