// Player: water, jetpack, dash, slide, gravity and wind zones, the teleport fade and the magnet.
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/ghost_trail.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/game_manager.h"
#include "game/persistence/player_settings.h"
#include "game/player/nested_field.h"
#include "game/player/player.h"
#include "game/player/player_check_ladder_zone.h"

namespace fq {

namespace {

// The isSliding and isUsingJetpack properties call setters, so writing them starts or ends the
// move instead of just storing a flag.
[[maybe_unused]] const bool kMotionFieldsRegistered = [] {
  TypeBuilder<Player> b{Player::staticType()};
  using S = WaterJetDashState;
  nestedField(b, "slidingTime", &Player::motion, &S::slidingTime);
  nestedField(b, "SoundSlide", &Player::motion, &S::SoundSlide);
  nestedField(b, "isJetPackAvailable", &Player::motion, &S::isJetPackAvailable);
  nestedField(b, "jetpackForce", &Player::motion, &S::jetpackForce);
  nestedField(b, "jetpackEnegry", &Player::motion, &S::jetpackEnegry);
  nestedField(b, "jetpackUseSpeed", &Player::motion, &S::jetpackUseSpeed);
  nestedField(b, "useJetpackFireFX", &Player::motion, &S::useJetpackFireFX);
  nestedField(b, "jetpackRechargeSpeed", &Player::motion, &S::jetpackRechargeSpeed);
  nestedField(b, "jetpackSoundEngine", &Player::motion, &S::jetpackSoundEngine);
  nestedField(b, "waterIN", &Player::motion, &S::waterIN);
  nestedField(b, "waterOUT", &Player::motion, &S::waterOUT);
  nestedField(b, "waterFX", &Player::motion, &S::waterFX);
  nestedField(b, "useDoggeGhostFX", &Player::motion, &S::useDoggeGhostFX);
  nestedField(b, "unlimitedDogge", &Player::motion, &S::unlimitedDogge);
  nestedField(b, "doggeCanMakeDamage", &Player::motion, &S::doggeCanMakeDamage);
  nestedField(b, "doggeDamage", &Player::motion, &S::doggeDamage);
  nestedField(b, "speedDogge", &Player::motion, &S::speedDogge);
  nestedField(b, "timeDogge", &Player::motion, &S::timeDogge);
  nestedField(b, "doggeEnegryRechargeTime", &Player::motion, &S::doggeEnegryRechargeTime);
  nestedField(b, "soundDogge", &Player::motion, &S::soundDogge);
  nestedField(b, "doggeType", &Player::motion, &S::doggeType);
  nestedField(b, "doggeHitLayer", &Player::motion, &S::doggeHitLayer);
  b.field("jetpackEngine", &Player::jetpackEngine);
  b.field("doggeDamageTrigger", &Player::doggeDamageTrigger);
  boolProperty(b, "isSliding", &Player::isSliding, &Player::setSliding);
  boolProperty(b, "isUsingJetpack", &Player::isUsingJetpack, &Player::setUsingJetpack);
  b.method("UseJetpack", &Player::UseJetpack);
  b.method("StopUseJetpack", &Player::StopUseJetpack);
  b.method("Dogge", &Player::Dogge);
  b.method("StopDogge", &Player::StopDogge);
  b.method("Slide", &Player::Slide);
  b.method("SlideOff", &Player::SlideOff);
  b.method("EnterGravityZone", &Player::EnterGravityZone);
  b.method("ExitGravityZone", &Player::ExitGravityZone);
  b.method("ActiveMagnet", &Player::ActiveMagnet);
  return true;
}();

// A scene without a GameManager allows the dash; with one, the game must be in play and out of
// dialogue.
bool dashAllowedByGame() {
  const GameManager* gm = GameManager::Instance.get();
  return !gm || (gm->State == GameState::Playing && !gm->isInDialogue);
}

}  // namespace

// ---- water --------------------------------------------------------------------------------------

void Player::enterWater() {
  // Repeated calls while already swimming stop here, so the splash and sound come once per entry.
  if (PlayerState == ::fq::PlayerState::Water) return;
  spawnAt(motion.waterFX);
  playSfx(motion.waterIN, 0.5f);
  PlayerState = ::fq::PlayerState::Water;
  StopRunning();
  SetupParameter();
}

void Player::leaveWater() {
  if (PlayerState != ::fq::PlayerState::Water) return;
  // The exit sound depends on the effect being set: with waterFX empty, neither is played.
  if (!motion.waterFX.empty() && isPlaying) {
    spawnAt(motion.waterFX);
    playSfx(motion.waterOUT, 0.5f);
  }
  PlayerState = ::fq::PlayerState::Ground;
  SetupParameter();
}

// ---- jetpack ------------------------------------------------------------------------------------

void Player::setUsingJetpack(bool on) {
  if (on)
    UseJetpack();
  else
    StopUseJetpack();
}

// Can be called again while flying, since Jetpack is among the accepted modes. A ladder zone or an
// unfinished drop-off refuses it, as do an empty tank and the modes not listed.
void Player::UseJetpack() {
  if (!isPlaying || !(motion.jetpackEnegry > 0)) return;
  if (const PlayerCheckLadderZone* z = ladderZone(); z && (z->isInLadderZone || z->fallingOffFromLadder)) return;
  if (mode_ != MoveMode::Ground && mode_ != MoveMode::ClimbOnTop && mode_ != MoveMode::Jetpack) return;
  enterMode(MoveMode::Jetpack);
  motion.allowRechargeJetpack = false;
  if (GameObject* flame = jetpackEngine.get()) flame->setActive(motion.useJetpackFireFX);
}

void Player::StopUseJetpack() {
  if (!isPlaying) return;
  // In other modes only the flame and sound are switched off, and the mode is left alone.
  if (mode_ == MoveMode::Jetpack) enterMode(MoveMode::Ground);
  hideJetpack();
}

void Player::hideJetpack() {
  if (GameObject* flame = jetpackEngine.get(); flame && flame->activeSelf()) flame->setActive(false);
  // The sound is muted rather than stopped, so jetpackStep can bring it back by volume alone.
  if (AudioSource* s = jetpackSource_.get(); s && s->volume != 0) s->setVolume(0);
}

void Player::jetpackStep() {
  const float dt = time().deltaTime;
  if (isUsingJetpack() && motion.jetpackEnegry > 0) {
    // The rise speed is set, not added, so the hero climbs at a constant rate and any fall ends at
    // once.
    velocity.y = motion.jetpackForce;
    // At the default 25 per second a full 100 lasts 4 s; refilling at 7 per second takes about 14
    // s.
    if (!Settings::assists().infiniteJetpack) motion.jetpackEnegry -= motion.jetpackUseSpeed * dt;
    if (AudioSource* s = jetpackSource_.get()) {
      const float v = soundOn() ? 0.85f : 0.0f;
      if (s->volume != v) s->setVolume(v);
    }
    if (motion.jetpackEnegry <= 0) StopUseJetpack();
  } else if (motion.isJetPackAvailable && motion.allowRechargeJetpack) {
    motion.jetpackEnegry += motion.jetpackRechargeSpeed * dt;
  }
  // The last step of a flight can take the energy below zero and a recharge can pass 100; both are
  // cut back here.
  motion.jetpackEnegry = std::clamp(motion.jetpackEnegry, 0.0f, 100.0f);
}

// ---- dash ---------------------------------------------------------------------------------------

bool Player::canDoggle() const { return motion.unlimitedDogge || motion.doggeStatus >= 1; }

void Player::Dogge() {
  // Paused, in a dialogue, dead or finished: no dash, and no charge spent.
  if (!isPlaying || !dashAllowedByGame()) return;
  if (isDogging() || wallSliding() || isSliding() || isGrabRopePoint() || isHaningRope() || input.y == -1) return;
  // Refused on a ladder before the charge is spent: a dash there does nothing.
  if (isClimbing() || isInCannon()) return;
  if (!motion.unlimitedDogge) {
    // The whole charge is needed and the whole charge is spent; a half-filled one gives no short
    // dash.
    if (motion.doggeStatus < 1) return;
    motion.doggeStatus = 0;
  }
  // Fixed from the facing at the start of the dash.
  motion.doggeDirection = isFacingRight() ? Vec2{1, 0} : Vec2{-1, 0};
  // Lifts the 0.1 s pause a wall jump may have left.
  walls.allowCheckWall = true;
  const Controller2D* c = controller.get();
  if (c && ((isFacingRight() && c->collisions.right) || (!isFacingRight() && c->collisions.left))) StopDogge();
  playSfx(motion.soundDogge, 0.5f);
  enterMode(MoveMode::Dash);
  if (GameObject* t = doggeDamageTrigger.get(); t && motion.doggeCanMakeDamage) {
    // The trigger's hazard takes the dash's damage through its "Damage" field.
    for (const auto& comp : t->components()) {
      // Any component on the trigger with a field of that name gets the value, and the rest are
      // skipped. This is done before the trigger is made active, so its first contact already uses
      // the dash's damage.
      if (const FieldInfo* f = comp->type().findField("Damage")) {
        std::string err;
        f->fromJson(*comp, Json(motion.doggeDamage), FieldContext{}, err);
      }
    }
    t->setActive(true);
  }
  // Cleared so that the delayed check after StopDogge can tell whether a gravity zone was entered
  // since this dash began.
  motion.enterGravityZoneTemp = false;
  // A dash brings the hero out of hiding.
  if (gameObject().layer() == hidingZoneLayer_) gameObject().setLayer(playerLayer_);
  forceShadowFX = true;
  setGhostTrails(true);
  // A stop still pending from an earlier dash would cut this one short.
  cancelInvoke(&Player::StopDogge);
  invoke(&Player::StopDogge, motion.timeDogge);
}

// Mostly ends a dash, but the water, wind and jump resets run in any mode. A hero in water is put
// back on Ground rules here.
void Player::StopDogge() {
  if (PlayerState == ::fq::PlayerState::Water) {
    PlayerState = ::fq::PlayerState::Ground;
    SetupParameter();
  }
  if (mode_ == MoveMode::Dash) enterMode(MoveMode::Ground);
  if (GameObject* t = doggeDamageTrigger.get(); t && t->activeSelf()) t->setActive(false);
  if (motion.isWiding) {
    gravity = originalGravity;
    motion.isWiding = false;
  }
  numberOfJumpLeft = numberOfJumpMax;
  // The 0.1 s wait gives the hero time to enter a gravity zone after the dash, as EnterGravityZone
  // ignores him during it. If he does, exitGravityUnlessReentered keeps gravity inverted.
  invoke(&Player::exitGravityUnlessReentered, 0.1);
}

void Player::exitGravityUnlessReentered() {
  if (!motion.enterGravityZoneTemp) ExitGravityZone();
}

// Fills by the share of the recharge time that has passed: with the default 6 s, an empty charge
// stands at 0.5 after 3 s. The clamp lands it on exactly 1, which the test for a full charge
// needs.
void Player::dashRechargeStep() {
  if (isDogging()) return;
  const float t = motion.doggeEnegryRechargeTime;
  // A recharge time of 0 or less refills at once rather than dividing by it.
  motion.doggeStatus = t > 0 ? motion.doggeStatus + time().deltaTime / t : 1.0f;
  motion.doggeStatus = std::clamp(motion.doggeStatus, 0.0f, 1.0f);
}

// ---- slide --------------------------------------------------------------------------------------

void Player::setSliding(bool on) {
  // A running slide must not be started again: startSlide would save the halved box as the
  // original, and SlideOff would then restore the low box. Unlike Slide, this path does not ask
  // for a running hero.
  if (on) {
    if (!isSliding()) startSlide();
  } else if (isSliding()) {
    SlideOff();
  }
}

void Player::Slide() {
  if (!isRunning || isSliding() || mode_ != MoveMode::Ground) return;
  startSlide();
}

void Player::startSlide() {
  enterMode(MoveMode::Slide);
  playSfx(motion.SoundSlide, 0.5f);
  slideTime_ = 0;
  slideEndAsked_ = false;
  if (BoxCollider2D* box = boxCollider()) {
    motion.oriSize = box->size;
    motion.oriOffet = box->offset;
    const float h = box->size.y * 0.5f;
    box->setSize(Vec2{box->size.x, h});
    // A box 2 high and centred on the hero spans -1 to 1; it becomes 1 high at offset -0.5 and
    // spans -1 to 0, so the feet stay where they were.
    box->setOffset(Vec2{box->offset.x, -0.5f * h});
    // The trigger pass and this frame's rays see the low box at once.
    box->syncTransform();
  }
}

// Looks 1 unit overhead, which is downward in the world when gravity is inverted. Without physics
// or a controller it reports no ceiling.
bool Player::ceilingOverSlide() const {
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  const Controller2D* c = controller.get();
  if (!pw || !c) return false;
  const Vec3 p = transform().position();
  const Vec2 up = inverseGravity ? Vec2{0, -1} : Vec2{0, 1};
  return pw->raycast(Vec2{p.x, p.y}, up, 1.0f, c->collisionMask).hit;
}

void Player::slideStep() {
  if (!isSliding()) return;
  slideTime_ += time().deltaTime;
  // Runs until slidingTime is up or an early end was asked for. Under a ceiling the test repeats
  // on each step, so the hero stands up on the first step with room above him.
  if (slideTime_ < motion.slidingTime && !slideEndAsked_) return;
  if (ceilingOverSlide()) {
    motion.isSlidingInTurnel = true;
    return;
  }
  SlideOff();
}

void Player::endSlideWhenClear() {
  if (!isSliding()) return;
  // Standing up under a low ceiling would put the full box inside it: the tunnel keeps the slide.
  if (ceilingOverSlide()) {
    // Remembered so that slideStep ends the slide as soon as there is room, even before
    // slidingTime has passed.
    slideEndAsked_ = true;
    motion.isSlidingInTurnel = true;
    return;
  }
  SlideOff();
}

// Restores the saved box without looking for a ceiling; slideStep and endSlideWhenClear do that
// before they call it.
void Player::SlideOff() {
  if (!isSliding()) return;
  if (BoxCollider2D* box = boxCollider()) {
    box->setSize(motion.oriSize);
    box->setOffset(motion.oriOffet);
    box->syncTransform();
  }
  motion.isSlidingInTurnel = false;
  slideEndAsked_ = false;
  // The mode is written directly, so nothing that enterMode does takes place here.
  mode_ = MoveMode::Ground;
}

// ---- gravity zones, magnet, teleport ------------------------------------------------------------

void Player::EnterGravityZone() {
  if (isDogging()) return;
  motion.enterGravityZoneTemp = true;
  inverseGravity = true;
  if (Controller2D* c = controller.get()) c->inverseGravity = true;
  const Vec3 s = transform().localScale();
  // The sign test keeps a second entry from turning the hero upright again.
  if (s.y > 0) transform().setLocalScale(Vec3{s.x, -s.y, s.z});
}

void Player::ExitGravityZone() {
  inverseGravity = false;
  if (Controller2D* c = controller.get()) c->inverseGravity = false;
  // During a dash only the flags are reset. The sprite stays upside down until the delayed call
  // after StopDogge comes through here again.
  if (isDogging()) return;
  const Vec3 s = transform().localScale();
  if (s.y < 0) transform().setLocalScale(Vec3{s.x, -s.y, s.z});
}

void Player::ActiveMagnet(int magnetTimer) {
  endSlideWhenClear();
  tintSprite(Color{1, 1, 1, 1});
  // A new magnet replaces the time left instead of adding to it, and a negative time counts as 0.
  magnetTimeLeft_ = static_cast<float>(std::max(0, magnetTimer));
}

void Player::Teleport(GameObject* newPos, float timer, float smoothTranparent) {
  if (!newPos) return;
  if (isUsingJetpack()) StopUseJetpack();
  // The target travels as a handle, since it may be gone by the time the fade-out ends.
  startSequence(TeleportCo(Handle<GameObject>(newPos), timer, smoothTranparent));
}

// The hero is out of play for the whole sequence, and each of the two fades takes timer seconds.
// With a timer of 1 and smoothTranparent of 10, alpha falls by 0.1 every 0.1 s, the hero moves,
// and the same steps run back: 2 s in all.
Sequence Player::TeleportCo(Handle<GameObject> target, float timer, float smoothTranparent) {
  StopMove();
  isPlaying = false;
  SpriteRenderer* sprite = imageCharacterSprite.get();
  Color c = sprite ? sprite->color : Color{1, 1, 1, 1};
  // At least one step, or a fade of 0 steps would never show the hero again.
  const int n = std::max(1, static_cast<int>(smoothTranparent));
  const double delay = std::max(0.0f, timer) / n;
  for (int i = 0; i < n; ++i) {
    c.a = std::clamp(c.a - 1.0f / n, 0.0f, 1.0f);
    tintSprite(c);
    co_await seconds(delay);
  }
  // If the target has gone, the hero fades back in where he stood.
  if (GameObject* to = target.get()) {
    const Vec3 p = to->transform().position();
    transform().setPosition(Vec3{p.x, p.y, transform().position().z});
  }
  for (int i = 0; i < n; ++i) {
    c.a = std::clamp(c.a + 1.0f / n, 0.0f, 1.0f);
    tintSprite(c);
    co_await seconds(delay);
  }
  // Ends on plain opaque white, whatever tint the sprite had before, and clears any rounding left
  // in alpha.
  tintSprite(Color{1, 1, 1, 1});
  isPlaying = true;
}

}  // namespace fq
