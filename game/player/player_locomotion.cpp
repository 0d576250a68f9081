// Player: the frame loop and ground/air movement: movement parameters, horizontal smoothing,
// surface friction, gravity, jumps, running energy, the collision layer rules, the playfield
// limits, the move itself and the contacts it reports.
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/ghost_trail.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/level_camera.h"
#include "game/flow/game_manager.h"
#include "game/player/hero_contacts.h"
#include "game/player/player.h"
#include "game/player/player_check_ladder_zone.h"

namespace fq {

namespace {

// Turns the player's input into movement in two steps per frame. The action methods set `input`,
// facing, state flags and jump speeds; update() then chooses collision masks, smooths the
// horizontal speed, adds gravity and handles landing. lateUpdate() cancels what the hero's state
// forbids, applies energy and camera limits, and hands the displacement to the controller, after
// which afterMove() acts on the contacts. `velocity` is the state they all share, and its y means
// "up for the hero" even under inverseGravity, so it must be mirrored wherever world directions
// matter.
GameState currentState() {
  // Without a game manager (a bare test scene) nothing gates the hero.
  const GameManager* gm = GameManager::Instance.get();
  return gm ? gm->State : GameState::Playing;
}

const HeroSurface* surfaceOf(const RayHit& hit) {
  return hit.object ? hit.object->getComponent<HeroSurface>() : nullptr;
}

HeroContact* contactOf(const RayHit& hit) { return hit.object ? hit.object->getComponent<HeroContact>() : nullptr; }

// Critically damped smoothing toward `target` without a speed limit.
float smoothTowards(float current, float target, float& v, float smoothTime, float dt) {
  // The floor keeps the division below finite when the smoothing time is zero or negative.
  float T = std::max(0.0001f, smoothTime);
  float omega = 2.0f / T;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float c = current - target;
  float t = (v + omega * c) * dt;
  // `v` carries the rate of change to the next call, so the caller must keep it between frames and
  // use it for one value only.
  v = (v - omega * t) * e;
  float result = target + (c + t) * e;
  auto sign = [](float a) { return a > 0 ? 1 : (a < 0 ? -1 : 0); };
  // The result has passed the target: stop on it and drop the rate, or the value would swing back.
  if (sign(target - current) == sign(result - target)) {
    result = target;
    v = 0;
  }
  return result;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Parameters

void Player::SetupParameter() {
  if (PlayerState == ::fq::PlayerState::Ground) {
    moveSpeed = GroundParameter.moveSpeed;
    maxJumpHeight = GroundParameter.maxJumpHeight;
    minJumpHeight = GroundParameter.minJumpHeight;
    timeToJumpApex = GroundParameter.timeToJumpApex;
  } else if (PlayerState == ::fq::PlayerState::Water) {
    moveSpeed = WaterZoneParameter.moveSpeed;
    maxJumpHeight = WaterZoneParameter.maxJumpHeight;
    minJumpHeight = WaterZoneParameter.minJumpHeight;
    timeToJumpApex = WaterZoneParameter.timeToJumpApex;
  }
  gravity = -2 * maxJumpHeight / (timeToJumpApex * timeToJumpApex);
  originalGravity = gravity;
  maxJumpVelocity = std::fabs(gravity) * timeToJumpApex;
  minJumpVelocity = std::sqrt(2 * std::fabs(gravity) * minJumpHeight);
  airJumpVelocity = airJumpHeight > 0 ? std::sqrt(2 * std::fabs(gravity) * airJumpHeight) : minJumpVelocity;
  // Seven significant digits, as the tuning is read back by designers: "-37.5", not "-37.499996".
  log::info("Gravity: {:.7g}  Jump Velocity: {:.7g}", gravity, maxJumpVelocity);
  // Leaving water gives a small hop; entering it slows the fall to a tenth.
  velocity.y = PlayerState != ::fq::PlayerState::Ground ? velocity.y * 0.1f : minJumpVelocity;
  if (!isPlaying) velocity.y = 0;
}

// ---------------------------------------------------------------------------------------------
// Actions

void Player::MoveLeft() { moveSideways(-1.0f); }
void Player::MoveRight() { moveSideways(1.0f); }

void Player::moveSideways(float dir) {
  if (!isPlaying) return;
  if (sidewaysOnLadder(dir)) return;
  input = Vec2{dir, 0};
  if (isDragging()) return;
  if (isHaningRope()) {
    const Transform* root = &transform();
    while (root->parent()) root = root->parent();
    float rootX = root->localScale().x;
    if (rootX < 0) {
      // Under a mirrored rope the hero's own scale reads the other way round.
      const float own = transform().localScale().x;
      if (dir < 0 ? own < 0 : own > 0) Flip();
      return;
    }
    if (rootX == 0) return;
  }
  if (isFacingRight() == (dir < 0)) Flip();
}

void Player::StopMove() {
  input = Vec2{};
  if (!isPlaying) return;
  if (isClimbing()) {
    velocity.x = 0;
    velocity.y = 0;
  }
  if (isRunning) StopRunning();
}

void Player::Jump() {
  isHoldJump = true;
  walls.allowGrabNextWall = true;
  if (isInStayZone) {
    Flip();
    isPlaying = true;
    isInStayZone = false;
    input.x = -input.x;
    return;
  }
  if (!isPlaying || isSlidingInTurnel() || isJumpPropActive) return;
  if (IJumpProp* prop = currentJumpProp.get(); prop && isInJumpPropArea) {
    isJumpPropActive = true;
    velocity.y = minJumpVelocity;
    prop->MakeJump();
    return;
  }

  // Letting go of a rope, or jumping off a ladder, comes first; then the jump itself.
  if (isHaningRope()) releaseZipLine();
  if (isGrabRopePoint()) releaseRopePoint();
  if (isClimbing() && ladderJump()) return;

  const bool onGround = PlayerState == ::fq::PlayerState::Ground;
  if (wallSliding()) {
    wallJump();
  } else if (onGround && (isGrounded() || canCoyoteJump())) {
    groundJump();
  } else if (PlayerState == ::fq::PlayerState::Water) {
    velocity.y = minJumpVelocity;  // a swim stroke, as often as the player likes
    playSfx(motion.waterIN, 0.25f);
  } else if (onGround && jumpBufferTime > 0 && velocity.y <= 0 && landsWithin(jumpBufferTime)) {
    // Pressed just before landing: the player means the jump off the ground they are about to
    // touch, not the air jump (which would throw the landing away).
    bufferedJumpAge_ = 0;
  } else {
    airJump();
  }
  setClimbOnTop(false);
}

void Player::groundJump() {
  velocity.y = maxJumpVelocity;
  spawnJumpEffect();
  playSfx(jumpSound, jumpSoundVolume);
  numberOfJumpLeft = numberOfJumpMax;
  jumpedSinceGround_ = true;
  airJumped_ = false;
  bufferedJumpAge_ = -1;
}

void Player::airJump() {
  // In the air (or flying): landing does not refill the counter, only a ground jump does.
  numberOfJumpLeft -= 1;
  if (numberOfJumpLeft <= 0) return;
  velocity.y = airJumpVelocity;
  airJumped_ = true;
  AnimSetTrigger("doubleJump");
  spawnJumpEffect();
  playSfx(jumpSound, jumpSoundVolume);
}

bool Player::canCoyoteJump() const {
  // Only a hero that walked (or was carried) off its ground, not one that jumped or was thrown up.
  // The tolerance keeps a press on the last frame of the grace from being lost to rounding.
  return coyoteTime > 0 && !jumpedSinceGround_ && velocity.y <= 0 && airborneTime_ <= coyoteTime + 1e-4f;
}

bool Player::landsWithin(float seconds) const {
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  const BoxCollider2D* box = boxCollider();
  const Controller2D* c = controller.get();
  if (!pw || !box || !c) return false;
  // How far the fall takes the feet in that time, probed straight down from both feet and the middle.
  // One frame more than asked: the frames are whole steps, each gathering speed before it moves.
  const float t = seconds + time().deltaTime;
  const float vy = std::fabs(std::min(velocity.y, 0.0f));
  const float reach = vy * t + 0.5f * std::fabs(gravity) * t * t + Controller2D::skinWidth;
  const Rect b = box->bounds();
  const Vec2 down = inverseGravity ? Vec2{0, 1} : Vec2{0, -1};
  const float feetY = inverseGravity ? b.y + b.h : b.y;
  const float xs[3] = {b.x + Controller2D::skinWidth, b.x + b.w * 0.5f, b.x + b.w - Controller2D::skinWidth};
  for (float x : xs) {
    const RayHit hit = pw->raycast(Vec2{x, feetY - down.y * Controller2D::skinWidth}, down, reach, c->collisionMask);
    if (hit && hit.distance > 0) return true;
  }
  return false;
}

void Player::JumpOff() {
  isHoldJump = false;
  // An air jump keeps its height when the key is let go; a ground jump is cut to the short hop.
  const float cap = airJumped_ ? std::max(minJumpVelocity, airJumpVelocity) : minJumpVelocity;
  if (isPlaying && !isJumpPropActive && velocity.y > cap) velocity.y = cap;
}

void Player::Run() {
  if (isDragging() || isRunning || PlayerState != ::fq::PlayerState::Ground || !isGrounded() || runningEnegry < 10)
    return;
  isRunning = true;
  allowRechargeRunning = false;
  // A recharge still pending from the last stop must not start while this run goes on.
  cancelInvoke(&Player::allowRechargeRunningAgain);
}

void Player::StopRunning() {
  if (!isRunning) return;
  isRunning = false;
  // Recharging waits one second after the run ends; Run() cancels the wait if the hero sets off
  // again.
  invoke(&Player::allowRechargeRunningAgain, 1.0);
}

void Player::allowRechargeRunningAgain() { allowRechargeRunning = true; }

// ---------------------------------------------------------------------------------------------
// Every frame

void Player::update() {
  if (isFrozen) return;
  if (SpriteRenderer* sprite = imageCharacterSprite.get(); sprite && isPlaying) {
    if (sprite->enabled() == isInCannon()) sprite->setEnabled(!isInCannon());
  }
  if (ParticleEmitter* smoke = smokeParticleFX.get()) smoke->rateOverTime = isSliding() && isPlaying ? 20.0f : 0.0f;
  updateLadderDropOff();

  updateAnimationParameters();
  updateCollisionLayers();

  Controller2D* c = controller.get();
  if (!c) return;
  wallDirX = c->collisions.faceDir;
  updateHorizontalVelocity();
  if (isSliding()) velocity.x = (isFacingRight() ? 1.0f : -1.0f) * runningSpeed;
  slideStep();
  if (isPlaying) wallCheck();
  if (isRunning && (c->collisions.left || c->collisions.right)) StopRunning();
  climbingStep();
  applyGravity();
  updateLanding();
  updateGhostTrail();
  updateLoopVolumes();
}

void Player::updateAnimationParameters() {
  if (!anim) return;
  const IControllerLadder* l = ladder();
  const bool climbing = isClimbing();
  const bool plain = climbing && l && l->isClimbingPlainLadder();
  setAnimFloat("speed", std::fabs(velocity.x));
  setAnimFloat("height_speed", velocity.y);
  setAnimBool("isGrounded", isGrounded());
  setAnimBool("isWall", wallSliding());
  setAnimBool("isInWater", PlayerState == ::fq::PlayerState::Water);
  setAnimBool("isClimbLadder", plain);
  setAnimBool("isClimbing8Ladder", climbing && !plain);
  setAnimBool("isUsingJetpack", isUsingJetpack());
  setAnimBool("running", isRunning);
  setAnimBool("isSliding", isSliding());
  setAnimBool("isClimbOnTop", isClimbOnTop());
  setAnimBool("hangingRope", isHaningRope() || isGrabRopePoint());
  setAnimBool("isDogging", isDogging());
  setAnimBool("isDragging", isDragging());
  setAnimInt("inputX", static_cast<int>(input.x));
  setAnimInt("inputY", static_cast<int>(input.y));
}

void Player::updateCollisionLayers() {
  Controller2D* c = controller.get();
  if (!c) return;
  const LayerMask enemy = LayerMask::bit(enemyLayer_);
  const LayerMask layer10 = LayerMask::bit(kMaskLayer10);
  SpriteRenderer* sprite = imageCharacterSprite.get();
  auto drawOn = [sprite](const char* sortingLayer) {
    if (!sprite) return;
    if (sprite->sortingLayer() != sortingLayer) sprite->setSortingLayer(sortingLayer);
    sprite->setOrderInLayer(1);
  };

  if (gameObject().layer() == hidingZoneLayer_) {
    c->collisionMask = c->collisionMask & ~layer10;
    c->collisionMaskHorizontal = c->collisionMaskHorizontal & ~enemy;
    drawOn("HidingZone");
    return;
  }
  drawOn("Player");
  if (GodMode) {
    c->collisionMaskHorizontal = c->collisionMaskHorizontal & ~enemy;
    c->collisionMask = c->collisionMask | enemy;
    gameObject().setLayer(playerLayer_);
  } else if (!goThroughEnemy && !isBlinking && !isDogging()) {
    c->collisionMask = c->collisionMask | layer10;
    c->collisionMaskHorizontal = c->collisionMask;
    gameObject().setLayer(playerLayer_);
  } else if (isDogging() && motion.doggeType == DoggeType::HitObject) {
    // A dash that hits things keeps the masks and layer it had.
  } else {
    if (isBlinking) {
      c->collisionMaskHorizontal = c->collisionMaskHorizontal & ~enemy;
      c->collisionMask = isGrounded() ? (c->collisionMask & ~enemy) : (c->collisionMask | enemy);
    } else {
      c->collisionMask = c->collisionMask & ~enemy;
      c->collisionMaskHorizontal = c->collisionMaskHorizontal & ~enemy;
    }
    gameObject().setLayer(isBlinking || isDogging() ? ignoreAllLayer_ : playerLayer_);
  }
}

void Player::updateHorizontalVelocity() {
  const Controller2D& c = *controller;
  const float targetSpeed = isRunning ? runningSpeed : moveSpeed;
  const HeroSurface* surface = surfaceOf(c.closestHit());
  accGrounedOverride_ = 0;
  if (surface && surface->friction() > 0 && surface->friction() < 1) accGrounedOverride_ = 1 / surface->friction();

  const bool grounded = c.collisions.below;
  float smoothTime = accelerationTimeAirborne;
  if (grounded) smoothTime = accGrounedOverride_ > 0 ? accGrounedOverride_ : accelerationTimeGrounded;
  if (!grounded && airOverspeedTime > 0) {
    const bool against = input.x != 0 && (input.x > 0) != (velocity.x > 0);
    if (std::fabs(velocity.x) > std::max(moveSpeed, runningSpeed) && !against) smoothTime = airOverspeedTime;
  }
  velocity.x = smoothTowards(velocity.x, input.x * targetSpeed, velocityXSmoothing, smoothTime, time().deltaTime);
  if (grounded && surface && surface->friction() > 1) velocity.x /= surface->friction();
}

void Player::applyGravity() {
  if (isClimbing()) return;
  velocity.y += gravity * time().deltaTime;
  if (wallSliding()) {
    velocity.y = std::max(velocity.y, -walls.wallSlideSpeedMax);
    const GameObject* wall = controller->closestHit().object;
    if (wall && wall->compareTag("GrabWall")) velocity.y = 0;
  }
  if (isClimbOnTop()) velocity.y = 0;
}

void Player::updateLanding() {
  if (isGrounded()) {
    if (isPlayedLandSound) return;
    isPlayedLandSound = true;
    walls.timeToWallUnstick = 0;
    if (Controller2D* c = controller.get())
      if (IControllerLadder* l = c->ladder(); l && l->isClimbingLadder()) l->stopClimbing();
    isJumpPropActive = false;
    playSfx(landSound, landSoundVolume);
  } else if (isPlayedLandSound && velocity.y > 0) {
    isPlayedLandSound = false;
  }
}

void Player::updateGhostTrail() {
  if (isDogging() && motion.useDoggeGhostFX)
    setGhostTrails(forceShadowFX && !isInCannon());
  else
    setGhostTrails(isRunning || forceGhostFX);
}

void Player::setGhostTrails(bool on) {
  if (GhostTrail* trail = ghostSprite.get()) trail->allowGhost = on;
  for (const auto& h : ghostTrails_)
    if (GhostTrail* t = h.get()) t->allowGhost = on;
}

void Player::updateLoopVolumes() {
  const bool moving = soundOn() && std::fabs(velocity.x) > 0.1f && isGrounded();
  if (AudioSource* s = walkSource_.get()) {
    float v = moving && !isRunning ? walkSoundVolume : 0.0f;
    // The loops are controlled by volume alone, and written only on a change.
    if (s->volume != v) s->setVolume(v);
  }
  if (AudioSource* s = runSource_.get()) {
    float v = moving && isRunning ? runSoundVolume : 0.0f;
    if (s->volume != v) s->setVolume(v);
  }
}

// ---------------------------------------------------------------------------------------------
// Late step: energy, limits, the move and its contacts

void Player::lateUpdate() {
  const GameState state = currentState();
  if (isFrozen || state == GameState::GameOver) return;
  Controller2D* c = controller.get();
  if (!c) return;

  climbOnTopCheck();
  if (!isPlaying || state != GameState::Playing) velocity.x = 0;
  if (isInCannon()) velocity = Vec3{};
  jetpackStep();
  updateRunningEnergy();
  dashRechargeStep();
  if (magnetTimeLeft_ > 0) magnetTimeLeft_ = std::max(0.0f, magnetTimeLeft_ - time().deltaTime);
  if (isHaningRope() || isGrabRopePoint()) velocity = Vec3{};
  if (!allowMoving || wallSliding()) velocity.x = 0;
  if (isDogging()) velocity.y = 0;
  applyCameraBounds();
  dragStep();

  const float dt = time().deltaTime;
  const float f = isDragging() ? 0.5f : 1.0f;
  Vec3 displacement = velocity * (dt * f);
  Vec2 moveInput = input;
  // Upside down, "up" in the hero's velocity and input is world down.
  if (inverseGravity) {
    displacement.y = -displacement.y;
    moveInput.y = -moveInput.y;
  }
  c->Move(displacement, moveInput, false, true);
  holdRopePoint();
  afterMove();
  if (isDogging()) {
    velocity.x = motion.doggeDirection.x * motion.speedDogge;
    velocity.y = motion.doggeDirection.y * motion.speedDogge;
  }
}

void Player::updateRunningEnergy() {
  const float dt = time().deltaTime;
  if (isRunning && runningEnegry > 0) {
    runningEnegry -= runningUseSpeed * dt;
    // Standing still ends a run as an empty bar does. At a use speed of 20, a full 100 lasts 5 s.
    if (runningEnegry <= 0 || std::fabs(velocity.x) < 0.1f) StopRunning();
  } else if (allowRechargeRunning) {
    runningEnegry += runningRechargeSpeed * dt;
  }
  runningEnegry = std::clamp(runningEnegry, 0.0f, 100.0f);
}

void Player::applyCameraBounds() {
  const LevelCamera* cam = LevelCamera::current.get();
  const BoxCollider2D* box = boxCollider();
  if (!cam || !box) return;
  const Rect b = box->bounds();
  const Vec2 min = cam->limitMin();
  const Vec2 max = cam->limitMax();
  if ((b.x < min.x && velocity.x < 0) || (b.x + b.w > max.x && velocity.x > 0)) velocity.x = 0;
  // The limits are in the world; upside down the hero's "up" velocity moves it world-down.
  const float worldVy = inverseGravity ? -velocity.y : velocity.y;
  const float top = b.y + b.h;
  if (top > max.y && worldVy > 0) velocity.y = 0;
  if (top < min.y && worldVy < 0) killPlayer();
}

void Player::afterMove() {
  const Controller2D& c = *controller;
  if (c.collisions.above) {
    velocity.y = 0;
    checkHeadHit();
  } else if (c.collisions.below) {
    velocity.y = 0;
  }
  if (c.collisions.below && velocity.y <= 0) {
    walls.allowClimpOnTopAgain = true;
    motion.allowRechargeJetpack = true;
    if (isPlaying) {
      if (HeroContact* h = contactOf(c.closestHit())) h->HeroLanded(*this);
      CheckJumpOnEnemyHead();
      if (HeroContact* h = contactOf(c.closestHit())) h->HeroTouched(*this);
    }
  }
  if (wallSliding() && (c.collisions.left || c.collisions.right))
    if (HeroContact* h = contactOf(c.closestHit())) h->HeroTouched(*this);
  // A launch (cannon, spring, knock-back) that a wall stopped is spent: the speed it kept would
  // fling the hero sideways the moment the wall ends. Walking speed pressed into a wall stays.
  const bool blocked = (c.collisions.left && velocity.x < 0) || (c.collisions.right && velocity.x > 0);
  if (blocked && std::fabs(velocity.x) > std::max(moveSpeed, runningSpeed)) {
    velocity.x = 0;
    velocityXSmoothing = 0;
  }
  updateJumpGrace();
}

void Player::updateJumpGrace() {
  const Controller2D& c = *controller;
  const float dt = time().deltaTime;
  if (c.collisions.below) {
    airborneTime_ = 0;
    jumpedSinceGround_ = false;
    airJumped_ = false;
  } else {
    airborneTime_ += dt;
  }
  if (bufferedJumpAge_ < 0) return;
  // A stomp or a spring that already threw the hero up takes the place of the waiting jump.
  if (c.collisions.below && velocity.y <= 0 && isPlaying && PlayerState == ::fq::PlayerState::Ground) {
    groundJump();
    if (!isHoldJump && velocity.y > minJumpVelocity) velocity.y = minJumpVelocity;  // a tap: the short hop
    return;
  }
  if (c.collisions.below) {
    bufferedJumpAge_ = -1;
    return;
  }
  bufferedJumpAge_ += dt;
  if (bufferedJumpAge_ > jumpBufferTime + 1e-4f) {
    // The ground it was falling towards was not reached (it stepped past an edge): the press is
    // the air jump after all, late rather than lost.
    bufferedJumpAge_ = -1;
    if (isPlaying && PlayerState == ::fq::PlayerState::Ground) airJump();
  }
}

void Player::checkHeadHit() {
  // Three short rays up from the top edge (left, centre, right) bump every block above the head;
  // a block touched by several of them counts the bump once (it waits a frame).
  if (const PhysicsWorld* pw = PhysicsWorld::of(world()); pw && boxCollider()) {
    const Rect b = boxCollider()->bounds();
    const Vec2 up = inverseGravity ? Vec2{0, -1} : Vec2{0, 1};
    const float edgeY = inverseGravity ? b.y : b.y + b.h;
    const LayerMask platform = LayerMask::getMask({"Platform"});
    const float xs[3] = {b.x + b.w * 0.5f, b.x, b.x + b.w};
    for (float x : xs) {
      const RayHit hit = pw->raycast(Vec2{x, edgeY}, up, 0.5f, platform);
      if (!hit || !hit.object) continue;
      if (HeroContact* h = hit.object->getComponent<HeroContact>()) h->HeadBumped();
    }
  }
  GameObject* hitObject = controller->closestHit().object;
  if (!hitObject || !hitObject->getComponent<CanBeHitByPlayerHead>()) return;
  if (ICanTakeDamage* target = hitObject->getComponent<ICanTakeDamage>())
    target->TakeDamage(kLethalDamage, Vec2{}, &gameObject(), transform().position());
}

}  // namespace fq
