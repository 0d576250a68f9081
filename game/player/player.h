#pragma once
// Player: the hero's controller. Input (the router) calls its public actions; every frame it turns
// input and state into a velocity (gravity derived from jump height and time to apex, smoothed
// horizontal speed, surface friction, the collision layer rules); in its late step it applies the
// running energy, the playfield limits of the camera and the move itself through its Controller2D,
// and reacts to what the move touched (springs, bridges, head bumps).
//
// One class, its member functions in one file per concern: player.cpp (creation, queries,
// listener events), player_locomotion.cpp (this frame loop, ground and air movement),
// player_walls.cpp (walls, ladders, the ceiling hang), player_water.cpp (water, jetpack, dash,
// slide, gravity and wind zones, teleport), player_ropes.cpp (zip lines, rope points, dragging
// boxes), player_damage.cpp (health, hits, knock-back, blinking, god mode, death, and the hero's
// side of game over, respawn and the finish), player_combat.cpp (the attacks' side).
//
// The hero does one thing with its body at a time: its MoveMode (move_mode.h). The old flags
// (wallSliding, isSliding, isDogging, ...) are read-only questions about it; level data that sets
// one ("Player.isSliding") goes through enterMode. Each concern keeps its tuning and state in a
// plain struct held by value (walls, motion, ropes), in its own header.
//
// Damage promises: any damage value is safe. NaN and negative damage count as 0; infinite damage,
// or damage at least the current health, is lethal; health stays within 0..maxHealth.
//
// Execution order: after the input router, before the camera.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "engine/render/sprite_field.h"
#include "game/core/game_types.h"
#include "game/core/hero_base.h"
#include "game/player/controller2d.h"
#include "game/player/move_mode.h"
#include "game/player/player_ropes.h"
#include "game/player/player_walls.h"
#include "game/player/player_water.h"

namespace fq {

class Animator;
class BoxCollider2D;
class MeleeAttack;
class RangeAttack;
class GhostTrail;
class ParticleEmitter;
class PlayerCheckLadderZone;
class PushPullObject;
class SpriteRenderer;

// Speed and jump tuning of one medium (ground or water).
struct PlayerParameter {
  float moveSpeed = 3;
  float maxJumpHeight = 3;
  float minJumpHeight = 1;
  float timeToJumpApex = 0.4f;
  bool operator==(const PlayerParameter&) const = default;
};

// In level and template data: {"moveSpeed", "maxJumpHeight", "minJumpHeight", "timeToJumpApex"},
// any of them left out keeps its default.
template <>
struct FieldTraits<PlayerParameter> {
  static constexpr const char* typeName = "PlayerParameter";
  static bool fromJson(const Json& j, PlayerParameter& out, const FieldContext& c, std::string& err);
  static Json toJson(const PlayerParameter& v);
  static void copy(const PlayerParameter& s, PlayerParameter& d, const FieldContext&) { d = s; }
};

class Player : public HeroBase, public IListener, public ICanTakeDamage {
  FQ_COMPONENT(Player, HeroBase)

 public:
  static constexpr int kExecutionOrder = 100;
  // Bit 10 of the hero's vertical mask (the layer table keeps "Enemy" there): added normally,
  // removed inside hiding zones.
  static constexpr int kMaskLayer10 = 10;

  // ---- tuning and state (locomotion) ----
  int ID = 1;
  SpriteDesc headImage;
  ::fq::PlayerState PlayerState = ::fq::PlayerState::Ground;
  Handle<SpriteRenderer> imageCharacterSprite;
  float accelerationTimeAirborne = 0.2f;
  float accelerationTimeGrounded = 0.1f;
  PlayerParameter GroundParameter;
  PlayerParameter WaterZoneParameter;
  float moveSpeed = 3;
  float maxJumpHeight = 3;
  float minJumpHeight = 1;
  float timeToJumpApex = 0.4f;
  int numberOfJumpMax = 2;
  int numberOfJumpLeft = 2;
  TemplateRef JumpEffect;
  float runningSpeed = 6;
  float runningEnegry = 100;
  float runningUseSpeed = 30;
  float runningRechargeSpeed = 10;
  bool isRunning = false;
  bool allowRechargeRunning = false;
  AudioClipRef walkSound;
  float walkSoundSpeed = 1.5f;
  float walkSoundVolume = 0.5f;
  AudioClipRef runSound;
  float runSoundSpeed = 1.5f;
  float runSoundVolume = 0.5f;
  AudioClipRef jumpSound;
  float jumpSoundVolume = 0.5f;
  AudioClipRef landSound;
  float landSoundVolume = 0.5f;
  bool isPlayedLandSound = false;
  bool goThroughEnemy = false;
  float gravity = 0;
  float originalGravity = 0;
  float maxJumpVelocity = 0;
  float minJumpVelocity = 0;
  Vec3 velocity;
  float velocityXSmoothing = 0;
  int wallDirX = 1;
  Vec2 input;
  Handle<Controller2D> controller;
  Handle<Animator> anim;
  bool isPlaying = false;
  bool isInStayZone = false;
  bool isFinish = false;
  Handle<GhostTrail> ghostSprite;  // the first after-image trail; a cut-out hero has one per part
  bool allowMoving = true;
  bool isFrozen = false;
  bool forceShadowFX = false;
  bool isHoldJump = false;
  bool forceGhostFX = false;
  bool inverseGravity = false;
  bool isInJumpPropArea = false;
  bool isJumpPropActive = false;
  // Jump feel. The class defaults keep the plain rules (no grace after a ledge, no early press, the
  // air jump as high as the short hop); the shipped heroes set them.
  float coyoteTime = 0;       // seconds after walking off ground that a press is still a ground jump
  float jumpBufferTime = 0;   // a press this long before landing becomes the ground jump on landing
  float airJumpHeight = 0;    // height of an air jump; 0 = minJumpHeight
  float airJumpVelocity = 0;  // computed from airJumpHeight
  // Air steering above the run speed: speed the hero did not run up itself (a cannon shot, a wall
  // leap, a knock-back) bleeds off over this time instead of accelerationTimeAirborne, unless the
  // player steers against it. Quick air control then cannot damp a launch short of its landing
  // that was laid out for the slower rate. 0 = no difference.
  float airOverspeedTime = 0;
  Handle<IJumpProp> currentJumpProp;  // the jump prop the hero is inside (written by the prop)

  // ---- state owned by the hero's other concerns, read by the locomotion ----
  // health and damage (player_damage.cpp)
  bool GodMode = false;
  float godTimer = 7;
  float godmodeDamage = 50;                     // carried with god mode, no effect
  GodmodeType godmodeType = GodmodeType::Kill;  // carried with god mode, no effect
  float godDamageRate = 0.5f;                   // not used
  AudioClipRef godSoundKeep;
  Handle<AudioSource> godAudioSource;  // made on first god mode
  Color godBlinkColor{0.2f, 0.2f, 0.2f, 1};
  bool knockBackBeHit = true;
  float damageKnockBackBeHit = 30;
  float knockbackForce = 10;
  int maxHealth = 1000;
  TemplateRef HurtEffect;
  bool isBlinking = false;
  float blinking = 3;
  Color blinkColor{0.2f, 0.2f, 0.2f, 1};
  bool getDamageWhenContactEnemy = true;
  bool useThisContactEnemyDamage = false;
  int contactEnemyDamage = 10;
  AudioClipRef hurtSound;
  float hurtSoundVolume = 0.5f;
  AudioClipRef deadSound;
  float deadSoundVolume = 0.5f;
  bool bloodScreenFXHit = true;
  AudioClipRef finishSound;
  // walls and ladders (player_walls.cpp)
  WallLadderState walls;
  // water, jetpack, dash, slide (player_water.cpp)
  WaterJetDashState motion;
  Handle<ParticleEmitter> smokeParticleFX;
  Handle<GameObject> jetpackEngine;
  Handle<GameObject> doggeDamageTrigger;
  // ropes and push/pull (player_ropes.cpp)
  RopeDragState ropes;
  Handle<PushPullObject> pushPullObj;
  // attacks and hiding zones
  bool allowHangingRopeShoot = false;
  bool allowRopeType2Shoot = false;
  bool allowWaterZoneShoot = true;
  bool allowPipeShoot = true;
  bool isUsingPowerBombAction = false;
  bool canJumpWhenHidingZone = false;
  bool canRunWhenHidingZone = false;
  // combat (player_combat.cpp)
  float angleThrow = 60;  // degrees
  float throwForce = 300;
  Handle<GameObject> throwPosition;
  TemplateRef _Grenade;
  float grenadeRate = 0.5f;
  float lastTimeThrowGrenade = -99;
  AudioClipRef throwGrenadeSound;
  int makeDamageOnEnemyHead = 30;
  Handle<GameObject> feetPosition;  // the hero's feet; its position when unset
  bool allowHangingRopeGrenade = false;
  bool allowRopeType2Grenade = false;
  bool allowWaterZoneGrenade = false;
  bool allowPipeGrenade = true;

  // ---- the movement mode ----
  MoveMode moveMode() const { return mode_; }
  // Ends the mode the hero is in (its flame, sound, rope, box) and starts `m`.
  void enterMode(MoveMode m);
  bool wallSliding() const { return mode_ == MoveMode::Wall; }
  bool isClimbing() const;
  bool isClimbOnTop() const { return mode_ == MoveMode::ClimbOnTop; }
  bool isHaningRope() const { return mode_ == MoveMode::Rope; }
  bool isGrabRopePoint() const { return mode_ == MoveMode::RopePoint; }
  bool isUsingJetpack() const { return mode_ == MoveMode::Jetpack; }
  bool isDogging() const { return mode_ == MoveMode::Dash; }
  bool isSliding() const { return mode_ == MoveMode::Slide; }
  bool isDragging() const { return mode_ == MoveMode::Drag; }
  bool isInCannon() const { return mode_ == MoveMode::Cannon; }
  bool isSlidingInTurnel() const { return isSliding() && motion.isSlidingInTurnel; }
  // Level data and scene controls (cannons) set the old flags through these.
  void setWallSliding(bool on);
  void setClimbOnTop(bool on);
  void setSliding(bool on);
  void setUsingJetpack(bool on);
  void setDragging(bool on);
  void setInCannon(bool on);

  // ---- queries ----
  bool isFacingRight() const override;
  bool isGrounded() const override;
  // The smoothing time on a slippery surface this frame (0 when the surface is not slippery).
  float accGrounedOverride() const { return accGrounedOverride_; }
  // True while a dialogue runs, god mode is on or a power bomb is in use: action buttons refuse.
  bool isUsingActions() const;
  // A dash may start now: unlimited, or fully charged.
  bool canDoggle() const;

  // ---- actions (input, level objects) ----
  void MoveLeft();
  void MoveRight();
  void MoveUp();
  void MoveDown();
  void StopMove();
  void StopLadder();
  void Jump();
  void JumpOff();
  void Run();
  void StopRunning();
  void Flip();
  void SetupParameter();
  void SetForce(Vec2 force);
  void AddForce(Vec2 force);
  void AddHorizontalForce(float _speed);
  void Forzen(bool is_enable) override;
  void PausePlayer(bool pause);
  void AnimSetTrigger(const std::string& name);
  void SetFinishAnim();

  // ---- actions of the hero's other concerns that the input router calls ----
  // Attacks (player_combat.cpp; refused while the hero has no attack component):
  void MeleeAttack();
  void RangeAttack(bool powerBullet);
  void CancelRangeHolding();
  void ThrowGrenade();
  // A melee strike is in progress (its DetectEnemies marker is active): no SetForce, no stomp.
  bool isMeleeStriking() const;
  // The stomp on what the last move landed on; called from the late step while grounded.
  void CheckJumpOnEnemyHead();

  // ---- walls and ladders (player_walls.cpp) ----
  void AllowCheckWall();
  PlayerCheckLadderZone* ladderZone() const;

  // ---- water, jetpack, dash, slide, zones (player_water.cpp) ----
  void enterWater();
  void leaveWater();
  void UseJetpack();
  void StopUseJetpack();
  // The jetpack pick-up: the jetpack, with a full tank.
  void GiveJetpack();
  void Dogge();
  void StopDogge();
  void Slide();
  void SlideOff();
  // Ends a slide unless a low ceiling holds it; then it ends as soon as the ceiling clears.
  void endSlideWhenClear();
  void EnterGravityZone();
  void ExitGravityZone();
  void ActiveMagnet(int magnetTimer);
  void Teleport(GameObject* newPos, float timer, float smoothTranparent);

  // ---- ropes and push/pull (player_ropes.cpp) ----
  // A zip line's handle takes the hero (it hangs under `handleEnd` until ExitTheRope).
  void hangOnRope(GameObject& handleEnd);
  void ExitTheRope();
  void CatchRopePoint(GameObject* point);
  void DragBegin();
  void DragStop();
  PushPullObject* pushPull() const;
  GameObject* currentDragObject() const { return ropes.currentDragObj.get(); }

  // ---- health, damage and death (player_damage.cpp) ----
  // Current health; maxHealth until the first change.
  int Health() const override { return healthSet_ ? health_ : maxHealth; }
  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  void TakeDamageFromContactEnemy(float damage, Vec2 force, GameObject* instigator, bool ignorePlayerThroughEnemy);
  void GiveHealth(int hearthToGive, GameObject* instigator);
  void Kill() override;
  void InitGodmode(GodmodeType _type, float useTime, float damage);
  // The health a hit of `damage` leaves from `health` (0 = dead), with the rules above.
  static int healthAfterDamage(int health, float damage);

  // ---- the hero as the level flow drives it (player_flow.cpp) ----
  Handle<Player> playerHandle() override { return this; }
  ::fq::PlayerState heroMedium() const override { return PlayerState; }
  void enterMedium(::fq::PlayerState medium) override;
  bool isHeroPlaying() const override { return isPlaying; }
  void setHeroPlaying(bool on) override { isPlaying = on; }
  bool hasJetpack() const override { return motion.isJetPackAvailable; }
  void carryJetpack(bool had) override;
  Vec3 heroVelocity() const override { return velocity; }

  // ---- listener events ----
  void IPause() override;
  void ISuccess() override;
  void IGameOver() override;
  void IOnRespawn() override;

  // ---- hooks ----
  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;
  void onTriggerEnter(Collider2D& other) override;
  void onTriggerStay(Collider2D& other) override;
  void onTriggerExit(Collider2D& other) override;

  // The collider the hero moves with (its Controller2D's box).
  BoxCollider2D* boxCollider() const;

 private:
  std::vector<Handle<GhostTrail>> ghostTrails_;  // every part's trail, switched together
  void setGhostTrails(bool on);
  friend class Controller2D;
  friend class PlayerCheckLadderZone;

  // locomotion steps
  void updateAnimationParameters();
  void updateCollisionLayers();
  void updateHorizontalVelocity();
  void applyGravity();
  void updateLanding();
  void updateGhostTrail();
  void updateLoopVolumes();
  void updateRunningEnergy();
  void applyCameraBounds();
  void afterMove();
  void checkHeadHit();
  void setFacing(bool right);
  void allowRechargeRunningAgain();
  void groundJump();
  void airJump();
  bool canCoyoteJump() const;
  bool landsWithin(float seconds) const;
  void updateJumpGrace();

  void addModeTraceFields();

  // walls and ladders
  void wallCheck();
  bool wallJump();
  bool ladderJump();
  bool sidewaysOnLadder(float dir);
  void moveSideways(float dir);  // MoveLeft (-1), MoveRight (1)
  void snapToLadder();
  void climbingStep();
  void updateLadderDropOff();
  void climbOnTopCheck();
  void stopWallSlideSound();
  bool boxOverlapsGeometry() const;
  mutable Handle<PlayerCheckLadderZone> ladderZone_;
  Handle<AudioSource> wallSlideSource_;
  Handle<AudioSource> wallClimbSource_;

  // water, jetpack, dash, slide
  void hideJetpack();
  void jetpackStep();
  void dashRechargeStep();
  void exitGravityUnlessReentered();
  void startSlide();
  void slideStep();
  bool ceilingOverSlide() const;
  Sequence TeleportCo(Handle<GameObject> target, float timer, float smoothTranparent);
  Handle<AudioSource> jetpackSource_;
  float slideTime_ = 0;
  bool slideEndAsked_ = false;
  float magnetTimeLeft_ = 0;

  // ropes and push/pull
  void releaseZipLine();
  void releaseRopePoint();
  void holdRopePoint();
  void dragStep();

  // The one way out to the level's kill path and to the sound facade.
  void killPlayer();
  void playSfx(const AudioClipRef& clip, float volume);
  bool soundOn() const;
  void spawnJumpEffect();
  void spawnAt(const TemplateRef& effect);

  void setAnimFloat(std::string_view name, float v);
  void setAnimBool(std::string_view name, bool v);
  void setAnimInt(std::string_view name, int v);
  const IControllerLadder* ladder() const;

  // combat concern
  ::fq::MeleeAttack* meleeAttack() const;
  ::fq::RangeAttack* rangeAttack() const;
  bool combatPlaying() const;
  mutable Handle<::fq::MeleeAttack> meleeAttack_;
  mutable Handle<::fq::RangeAttack> rangeAttack_;

  // damage concern
  void setHealth(int h);
  void tintSprite(Color c);
  Sequence BlinkCo();
  Sequence GodmodeCo();
  int health_ = 0;
  bool healthSet_ = false;
  SequenceId blinkSeq_ = 0;
  bool contactPushedInBlink_ = false;  // an enemy's touch has pushed the hero during this blink

  float accGrounedOverride_ = 0;
  float airborneTime_ = 1e9f;  // since the last move that ended on ground
  bool jumpedSinceGround_ = false;
  bool airJumped_ = false;      // the rise is an air jump's: releasing the key does not cut it
  float bufferedJumpAge_ = -1;  // a press waiting for the landing (< 0: none)
  Handle<AudioSource> walkSource_;
  Handle<AudioSource> runSource_;
  int playerLayer_ = 0, ignoreAllLayer_ = 0, hidingZoneLayer_ = 0, enemyLayer_ = -1;
  MoveMode mode_ = MoveMode::Ground;
};

// The combat fields and actions of the hero's type record; called from Player's registration.
void describePlayerCombat(TypeBuilder<Player>& b);

}  // namespace fq
