#pragma once
// BOSS_1: the scripted boss of the boss levels (and, with SUPER_ENEMY, a strong enemy with a
// floating bar). It walks after the hero inside the camera's limits and punches at close range on
// its own; Boss1AttackOrder runs a fixed cycle of attack slots beside it, picking one attack of
// each slot at random and waiting on that attack's flag. Each attack is a timed sequence on the
// boss (boss_1_attacks.cpp); several hand their moment of impact to an animation event.
//
// Promises:
// - Facing is the sign of the x scale (a positive scale faces right); turning mirrors it.
// - Damage is whole hit points, saturating (bossHealthAfterDamage): any float is safe.
// - An attack that waits on an animation event gives up after animationEventTimeout seconds, so a
//   clip without its event never hangs the fight.
// - A game over resets the boss completely (every attack flag, speed, moving, tint, effects,
//   animator bools, ghost trail), so a hero who died at any moment of any attack meets a boss that
//   can be fought and beaten after the respawn.
// - Once a level boss is dead the level is being won: the state goes to Success at once, so the
//   hero can no longer die, the countdown stops and the finishing sequence always ends in the win.
#include <string>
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
#include "engine/render/sprite_field.h"
#include "game/bosses/boss_manager.h"
#include "game/core/game_types.h"

namespace fq {

class Animator;
class Controller2D;
class GhostTrail;
class HealthBarEnemyNew;
class Player;
class SpriteRenderer;

enum class BOSSTYPE { BOSS = 0, SUPER_ENEMY = 1 };
enum class PUNCHTYPE { Auto = 0, OnlySpeedAttack = 1, None = 2 };
enum class DEAD_BEHAIVIOR { FinishLevel = 0, None = 1 };
enum class Attacks {
  None = 0,
  Disappear = 1,
  ThrowStone = 2,
  SpeedAttack = 3,
  SuperAttack = 4,
  FallingObjAttack = 5,
  FlyingAttack = 6,
  FlyingThrow = 7,
  FlyingSpreadBullet = 8,
  TornadoAttack = 9,
  Boomerang = 10,
};

struct AttackOrder {
  float delayMin = 1;
  float delayMax = 2;
  std::vector<Attacks> attackRandomList;
};

// In level and template data: {"delayMin", "delayMax", "attackRandomList": [attack numbers]}.
template <>
struct FieldTraits<AttackOrder> {
  static constexpr const char* typeName = "AttackOrder";
  static bool fromJson(const Json& j, AttackOrder& out, const FieldContext& c, std::string& err);
  static Json toJson(const AttackOrder& v);
  static void copy(const AttackOrder& s, AttackOrder& d, const FieldContext&) { d = s; }
};

class BOSS_1 : public BossManager, public ICanTakeDamage, public IListener {
  FQ_COMPONENT(BOSS_1, BossManager)
 public:
  // ---- body ----
  BOSSTYPE bossType = BOSSTYPE::BOSS;
  SpriteDesc bossIcon;
  DEAD_BEHAIVIOR deadBehavior = DEAD_BEHAIVIOR::FinishLevel;
  float speed = 1;
  int health = 500;
  int currentHealth = 0;  // runtime
  Vec2 healthBarOffset{0, 1.5f};
  Handle<HealthBarEnemyNew> healthBar;  // runtime (SUPER_ENEMY)
  float gravity = 35;
  float forceKnockBack = 20;
  float _eqTime = 0.3f, _eqSpeed = 60, _eqSize = 1.5f;
  Handle<GameObject> centerPoint;
  TemplateRef deadFX;
  AudioClipRef showupSound, attackSound, deadSound, hurtSound, soundDestroy;
  bool isDead = false;
  Vec3 velocity;
  float velocityXSmoothing = 0;
  bool moving = false;
  float mulSpeed = 1;
  bool isPlaying = false;
  bool isPlayerInRange = false;
  Vec2 _direction{1, 0};
  bool isKnockingBack = false;
  TemplateRef dieExplosionFX;
  Vec2 dieExplosionSize{2, 3};
  AudioClipRef dieExplosionSound;
  float blinking = 1.5f;
  Color whiteMaterial{1, 1, 1, 0.35f};  // the blink's tint over every sprite of characterImage
  PUNCHTYPE punchType = PUNCHTYPE::Auto;
  float MA_rate = 2;
  float meleeDamageZone = 0.5f;
  int givePlayerDamage = 30;
  Handle<GameObject> MeleePoint;
  TemplateRef comboFX;
  bool reverseFX = false;
  std::string animMeleeAttackTrigger = "meleeAttack";
  bool isMeleeAttacking = false;
  double ME_LastAttack = -1e9;
  Handle<GameObject> characterImage;  // root of the sprites that blink
  // The target check: a box about the boss, covering both sides (the boss turns by mirroring).
  Vec2 checkTargetSize{24, 10};
  Vec2 checkTargetOffset{0, 1};
  // Our own tuning: how long an attack waits on its animation event before giving up.
  float animationEventTimeout = 3;
  // Our own tuning: seconds after a knock-back in which further hits hurt and blink but do not
  // knock back again. Every knock-back holds the attack order, so without a pause a hero who keeps
  // hitting would keep the boss from ever attacking (0: every hit knocks back).
  float knockBackCooldown = 0;

  // ---- attacks ----
  AudioClipRef disappearSound;
  Handle<GameObject> disappearPointGroup;
  std::vector<Vec3> disappearPoints;
  bool disapearing = false;
  bool useTrack = false;
  float ts_timeToLive = 6;
  TemplateRef Stone;
  Handle<GameObject> attackPoint;
  int speadBullet = 5;
  AudioClipRef throwSound;
  AudioClipRef speedAttackSound;
  float speedAttackTime = 3;
  float Speed = 5;
  bool speedAttackUseGhostFX = true;
  bool isAttackSpeed = false;
  bool useWaveAnimation = true;
  TemplateRef SuperAttackBullet;
  Vec3 superAttackBulletAt;  // where the wave template stands (its own position)
  float delayPerAttack = 1.5f;
  int attackTimes = 5;
  AudioClipRef superAttackSound;
  int superAttackCurrentBulletNumber = 0;
  bool isSuperAttacking = false;
  int numberBulletFA = 4;
  float delayFA = 1;
  float speedFA = 30;
  float spaceFA = 2;
  float distancePlayerHeadFA = 5;
  AudioClipRef soundBPrepareFA, soundAttackFA;
  bool isFallingObjectAttack = false;
  TemplateRef fallingAttackBullet;
  LayerMask layerGround;
  Handle<GameObject> tempFallingBullet;
  Handle<GameObject> flyPointGroup;
  std::vector<Vec3> flyPoints;
  float fly_speed = 3;
  float waitingBeforeAttack = 1;
  float flyAttackSpeed = 5;
  int flyingAttackDamage = 30;
  TemplateRef FlyingAttackBeginFX, FlyingAttackEndFX;
  Handle<GameObject> FlyingAttackDurationFX;
  AudioClipRef soundFlyingAttackPrepare, soundFlyingAttackExplosion, airAttackSound;
  bool isFlyingAttackPrepare = false;
  TemplateRef spreadBullet;
  AudioClipRef spreadBulletAttackSound;
  Vec2 targetFlyingAttack;
  bool isFlyingAttack = false;
  std::string TA_Trigger = "tornadoAttack";
  bool TA_twoDirection = true;
  int TA_damagePerBullet = 50;
  float TA_bulletSpeed = 5;
  TemplateRef TA_Tornado;
  AudioClipRef TA_sound;
  int TA_numberOfTornado = 1;
  float TA_timneDelayTornado = 1;
  bool TA_earthQuakeFX = true;
  bool isTornadoAttacking = false;
  bool TA_allowSpawn = false;
  TemplateRef BA_bullet;
  Handle<GameObject> BA_startPoint;
  float BA_distance = 8;
  float BA_bulletSpeed = 3;
  AudioClipRef BA_soundBegin, BA_soundEnd;
  Handle<GameObject> _BA_bullet;
  bool isBoomerangeAttacking = false;
  bool allowThrowObject = false;

  // ---- operations ----
  void Play() override;
  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  bool isFacingRight() const;
  void SetMoving(bool move);
  void Flip();
  void LookAtPlayer();
  // Any attack that takes the boss off its walk (all but the speed attack).
  bool anyAttackRunning() const;
  bool isBlinking() const { return blinkSeq_ != 0; }
  // Bit n set once attack n has really run (a skipped attack, a spread shot the pool could not
  // give, a throw whose clip never let go do not count).
  unsigned attacksRun = 0;

  // Animation events.
  void AnimMeleeAttack();
  void AnimThrowAttack();
  void AnimSpreadAttack();
  void AnimTornatoAttack();
  void AnimBoomerang();

  // Starters of single attacks.
  void DisappearShowAction();
  void ThrowStoneCoAction();
  void SpeedAttackCoAction();
  void SuperAttackCoAction();
  void FallingObjectAttackCoAction();
  void FlyingAttackCoAction(bool throwStone, bool throwSpreadBullet);
  void TORNADOAttackCoAction();
  void BoomerangAttackCoAction();
  void StartAttack(Attacks a);

  void IGameOver() override;

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;

 private:
  Player* hero() const;
  Animator* anim() const { return animator_.get(); }
  void MeleeAttack();
  void endMelee() { isMeleeAttacking = false; }
  void endKnockBack() { isKnockingBack = false; }
  void hideAfterDeath();
  void IdlePause(float min, float max);
  GameObject* checkTarget();
  bool meleeHit(Vec2& at);
  void setTint(bool white);
  void removeBoomerang();
  void resetAttackState();
  void Dead();
  void explosion();
  void spawnFx(const TemplateRef& fx, Vec3 at, float scaleX = 1);
  void ran(Attacks a) { attacksRun |= 1u << static_cast<unsigned>(a); }

  Sequence AppearCo();
  Sequence IdleCo(float min, float max);
  Sequence BlinkCo();
  Sequence FinishDeathCo();
  Sequence DisappearCo();
  Sequence SpeedAttackCo();
  Sequence SuperAttackCo();
  Sequence FallingObjectAttackCo();
  Sequence FlyingAttackCo(bool throwStone, bool throwSpreadBullet);
  Sequence TornadoCo();
  Sequence BoomerangCo();

  Handle<Controller2D> controller_;
  Handle<Animator> animator_;
  Handle<GhostTrail> ghost_;
  std::vector<Handle<SpriteRenderer>> sprites_;
  std::vector<Color> ownColors_;
  SequenceId blinkSeq_ = 0;
  SequenceId idleSeq_ = 0;
  double lastKnockBack_ = -1e9;
  bool wasFlying_ = false;
};

class Boss1AttackOrder : public Component {
  FQ_COMPONENT(Boss1AttackOrder, Component)
 public:
  Handle<BOSS_1> BossTarget;
  std::vector<AttackOrder> attackOrders;
  int current = 0;
  Attacks lastStarted = Attacks::None;  // runtime: the attack the cycle started last
  unsigned startedMask = 0;             // runtime: bit n set once attack n has been started

  void Play();
  void onEnable() override;

 private:
  Sequence OrderCo();
  SequenceId running_ = 0;
};

class ChasingStone : public Component, public ICanTakeDamage {
  FQ_COMPONENT(ChasingStone, Component)
 public:
  float speedMin = 2;
  float speedMax = 3;
  float speed = 0;  // runtime
  Vec2 direction;
  TemplateRef ExplosionFx;
  AudioClipRef destroySound;
  float radarRadius = 3;  // not used by the movement
  bool isUseRadar = false;
  bool isChasingPlayer = true;

  void Init(float YOffset, float XOffset, bool isUseRadar);
  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  void start() override;
  void update() override;
};

}  // namespace fq
