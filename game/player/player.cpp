// Player: creation, queries, the small actions level objects and scene controls call, listener
// events and trigger contacts. The frame loop and ground/air movement are in player_locomotion.cpp.
#include "game/player/player.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/render/ghost_trail.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/flow/sound_manager.h"
#include "game/level_objects/surface_modifier.h"

namespace fq {

bool FieldTraits<PlayerParameter>::fromJson(const Json& j, PlayerParameter& out, const FieldContext& c, std::string& err) {
  if (!j.is_object()) {
    err = "expected {moveSpeed, maxJumpHeight, minJumpHeight, timeToJumpApex}";
    return false;
  }
  PlayerParameter p;
  const std::pair<const char*, float PlayerParameter::*> keys[] = {{"moveSpeed", &PlayerParameter::moveSpeed},
                                                                    {"maxJumpHeight", &PlayerParameter::maxJumpHeight},
                                                                    {"minJumpHeight", &PlayerParameter::minJumpHeight},
                                                                    {"timeToJumpApex", &PlayerParameter::timeToJumpApex}};
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const auto& [key, member] : keys) {
      if (it.key() != key) continue;
      known = true;
      if (!FieldTraits<float>::fromJson(it.value(), p.*member, c, err)) {
        err = std::string(key) + ": " + err;
        return false;
      }
    }
    if (!known) {
      err = "unknown entry \"" + it.key() + "\"";
      return false;
    }
  }
  // A zero time to apex would make gravity infinite.
  if (!(p.timeToJumpApex > 0)) {
    err = "timeToJumpApex must be above 0";
    return false;
  }
  out = p;
  return true;
}

Json FieldTraits<PlayerParameter>::toJson(const PlayerParameter& v) {
  return Json{{"moveSpeed", v.moveSpeed},
              {"maxJumpHeight", v.maxJumpHeight},
              {"minJumpHeight", v.minJumpHeight},
              {"timeToJumpApex", v.timeToJumpApex}};
}

FQ_REGISTER(Player) {
  b.order(Player::kExecutionOrder);
  b.field("ID", &Player::ID);
  b.field("headImage", &Player::headImage);
  b.field("PlayerState", &Player::PlayerState);
  b.field("imageCharacterSprite", &Player::imageCharacterSprite);
  b.field("accelerationTimeAirborne", &Player::accelerationTimeAirborne);
  b.field("accelerationTimeGrounded", &Player::accelerationTimeGrounded);
  b.field("coyoteTime", &Player::coyoteTime);
  b.field("jumpBufferTime", &Player::jumpBufferTime);
  b.field("airJumpHeight", &Player::airJumpHeight);
  b.field("GroundParameter", &Player::GroundParameter);
  b.field("WaterZoneParameter", &Player::WaterZoneParameter);
  b.field("numberOfJumpMax", &Player::numberOfJumpMax);
  b.field("JumpEffect", &Player::JumpEffect);
  b.field("runningSpeed", &Player::runningSpeed);
  b.field("runningEnegry", &Player::runningEnegry);
  b.field("runningUseSpeed", &Player::runningUseSpeed);
  b.field("runningRechargeSpeed", &Player::runningRechargeSpeed);
  b.field("walkSound", &Player::walkSound);
  b.field("walkSoundSpeed", &Player::walkSoundSpeed);
  b.field("walkSoundVolume", &Player::walkSoundVolume);
  b.field("runSound", &Player::runSound);
  b.field("runSoundSpeed", &Player::runSoundSpeed);
  b.field("runSoundVolume", &Player::runSoundVolume);
  b.field("jumpSound", &Player::jumpSound);
  b.field("jumpSoundVolume", &Player::jumpSoundVolume);
  b.field("landSound", &Player::landSound);
  b.field("landSoundVolume", &Player::landSoundVolume);
  b.field("goThroughEnemy", &Player::goThroughEnemy);
  b.field("allowMoving", &Player::allowMoving);
  b.field("isInStayZone", &Player::isInStayZone);
  b.field("smokeParticleFX", &Player::smokeParticleFX);
  b.method("MoveLeft", &Player::MoveLeft);
  b.method("MoveRight", &Player::MoveRight);
  b.method("StopMove", &Player::StopMove);
  b.method("Jump", &Player::Jump);
  b.method("JumpOff", &Player::JumpOff);
  b.method("Run", &Player::Run);
  b.method("StopRunning", &Player::StopRunning);
  b.method("Flip", &Player::Flip);
  b.method("SetupParameter", &Player::SetupParameter);
  b.method("Forzen", &Player::Forzen);
  b.method("PausePlayer", &Player::PausePlayer);
  b.method("AnimSetTrigger", &Player::AnimSetTrigger);
  b.method("SetFinishAnim", &Player::SetFinishAnim);
  describePlayerCombat(b);
}

void Player::awake() {
  Vec3 p = transform().position();
  transform().setPosition(Vec3{p.x, p.y, -1});
  controller = getComponent<Controller2D>();
  anim = getComponent<Animator>();
  ghostSprite = getComponent<GhostTrail>();
  playerLayer_ = std::max(0, LayerMask::nameToLayer("Player"));
  ignoreAllLayer_ = std::max(0, LayerMask::nameToLayer("IgnoreAll"));
  hidingZoneLayer_ = std::max(0, LayerMask::nameToLayer("HidingZone"));
  enemyLayer_ = LayerMask::nameToLayer("Enemy");

  SetupParameter();
  isPlaying = false;
  allowMoving = true;

  auto makeLoop = [this](const AudioClipRef& clip, float pitch) {
    AudioSource& s = gameObject().addComponent<AudioSource>();
    s.setLoop(true);
    s.setVolume(0);
    s.setPitch(pitch);
    s.setClip(clip);
    s.play();
    return Handle<AudioSource>(&s);
  };
  walkSource_ = makeLoop(walkSound, walkSoundSpeed);
  runSource_ = makeLoop(runSound, runSoundSpeed);
  // Effects are made the first time they are asked for; make the hero's now, so the first jump
  // neither waits for its sound nor allocates in the middle of play.
  if (AudioSubsystem* audio = world().subsystem<AudioSubsystem>()) {
    audio->preload(jumpSound);
    audio->preload(landSound);
  }
}

void Player::start() {
  // Objects built in code may add the mover or the animator after the hero.
  if (!controller) controller = getComponent<Controller2D>();
  if (!anim) anim = getComponent<Animator>();
  if (!ghostSprite) ghostSprite = getComponent<GhostTrail>();
  numberOfJumpLeft = numberOfJumpMax;
  if (GameManager* gm = GameManager::Instance.get()) gm->AddListener(this);
}

BoxCollider2D* Player::boxCollider() const {
  const Controller2D* c = controller.get();
  return c ? c->boxcollider.get() : nullptr;
}

const IControllerLadder* Player::ladder() const {
  const Controller2D* c = controller.get();
  return c ? c->ladder() : nullptr;
}

bool Player::isFacingRight() const {
  const float ownX = transform().localScale().x;
  if (isHaningRope) {
    // Hanging from a zip line the hero is a child of its handle: facing is relative to the line.
    const Transform* root = &transform();
    while (root->parent()) root = root->parent();
    return (root->localScale().x < 0) != (ownX > 0);
  }
  return ownX > 0;
}

bool Player::isGrounded() const {
  const Controller2D* c = controller.get();
  return c && c->collisions.below;
}

bool Player::isUsingActions() const {
  const GameManager* gm = GameManager::Instance.get();
  return GodMode || isUsingPowerBombAction || (gm && gm->isInDialogue);
}

bool Player::canDoggle() const { return unlimitedDogge || doggeStatus == 1; }

void Player::Flip() {
  if (wallSliding) return;
  Vec3 s = transform().localScale();
  transform().setLocalScale(Vec3{-s.x, s.y, s.z});
}

void Player::setFacing(bool right) {
  if (isFacingRight() != right) Flip();
}

void Player::SetForce(Vec2 force) {
  // Pushes do not interrupt a hammer strike.
  if (isMeleeStriking()) return;
  velocity = Vec3{force.x, force.y, 0};
}

void Player::AddForce(Vec2 force) {
  velocity.x += force.x;
  velocity.y += force.y;
}

void Player::AddHorizontalForce(float _speed) {
  const Controller2D* c = controller.get();
  if (!c || !c->closestHit().object) return;
  if (!c->closestHit().object->getComponent<SurfaceModifier>()) return;
  transform().translate(transform().right() * (_speed * time().deltaTime));
}

void Player::Forzen(bool is_enable) {
  isFrozen = is_enable;
  if (Animator* a = anim.get()) a->setEnabled(!is_enable);
}

void Player::PausePlayer(bool pause) {
  StopMove();
  isPlaying = !pause;
}

void Player::AnimSetTrigger(const std::string& name) {
  if (Animator* a = anim.get()) a->setTrigger(name);
}

void Player::SetFinishAnim() { AnimSetTrigger("showUp"); }

void Player::IPause() { StopMove(); }

void Player::onTriggerEnter(Collider2D& other) {
  // Pick-ups, checkpoints, the finish flag: the first component that wants to know.
  if (ITriggerPlayer* t = other.gameObject().getComponent<ITriggerPlayer>()) t->OnTrigger();
}

void Player::onTriggerStay(Collider2D& other) {
  if (other.gameObject().compareTag("KillZone")) killPlayer();
}

void Player::killPlayer() {
  if (LevelManager* lm = LevelManager::Instance.get()) lm->KillPlayer(this);
}

void Player::playSfx(const AudioClipRef& clip, float volume) { SoundManager::PlaySfx(clip, volume); }

// The player's sound switch lives with the persisted settings; until they exist sound counts as on.
bool Player::soundOn() const { return true; }

void Player::spawnJumpEffect() {
  if (JumpEffect.empty()) return;
  SpawnParams params;
  params.position = transform().position();
  world().instantiate(JumpEffect.name, params);
}

void Player::setAnimFloat(std::string_view name, float v) {
  Animator* a = anim.get();
  if (a && a->controller() && a->controller()->parameterIndex(name) >= 0) a->setFloat(name, v);
}

void Player::setAnimBool(std::string_view name, bool v) {
  Animator* a = anim.get();
  if (a && a->controller() && a->controller()->parameterIndex(name) >= 0) a->setBool(name, v);
}

void Player::setAnimInt(std::string_view name, int v) {
  Animator* a = anim.get();
  if (a && a->controller() && a->controller()->parameterIndex(name) >= 0) a->setInteger(name, v);
}

}  // namespace fq
