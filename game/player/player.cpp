// Player: creation, queries, the small actions level objects and scene controls call, listener
// events and trigger contacts. The frame loop and ground/air movement are in player_locomotion.cpp.
#include "game/player/player.h"

#include <cmath>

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
#include "game/persistence/global_value.h"
#include "game/player/hero_contacts.h"
#include "game/player/nested_field.h"
#include "game/player/player_check_ladder_zone.h"
#include "game/player/push_pull.h"
#include "game/player/shield.h"

namespace fq {

// Reads into a local copy and assigns it to `out` at the very end, so a failed load leaves `out`
// as it was. Keys missing from the JSON take PlayerParameter's own defaults, not the values `out`
// held before.
bool FieldTraits<PlayerParameter>::fromJson(const Json& j, PlayerParameter& out, const FieldContext& c,
                                            std::string& err) {
  if (!j.is_object()) {
    err = "expected {moveSpeed, maxJumpHeight, minJumpHeight, timeToJumpApex}";
    return false;
  }
  PlayerParameter p;
  // Pairs each JSON key with its member, so one loop can read them all. A new parameter needs a
  // row here and an entry in toJson().
  const std::pair<const char*, float PlayerParameter::*> keys[] = {
      {"moveSpeed", &PlayerParameter::moveSpeed},
      {"maxJumpHeight", &PlayerParameter::maxJumpHeight},
      {"minJumpHeight", &PlayerParameter::minJumpHeight},
      {"timeToJumpApex", &PlayerParameter::timeToJumpApex}};
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const auto& [key, member] : keys) {
      if (it.key() != key) continue;
      known = true;
      if (!FieldTraits<float>::fromJson(it.value(), p.*member, c, err)) {
        // Put the key in front, so the message tells which of the four values was bad.
        err = std::string(key) + ": " + err;
        return false;
      }
    }
    if (!known) {
      // An unknown key is an error rather than ignored: a misspelled "moveSped" would otherwise
      // quietly leave moveSpeed at its default.
      err = "unknown entry \"" + it.key() + "\"";
      return false;
    }
  }
  // A zero time to apex would make gravity infinite.
  if (!(p.timeToJumpApex > 0)) {
    // Written as !(x > 0), the test turns down negative values and NaN as well as zero.
    err = "timeToJumpApex must be above 0";
    return false;
  }
  out = p;
  return true;
}

// Writes the same four keys that fromJson() accepts, so saved data can be read back.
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
  b.field("airOverspeedTime", &Player::airOverspeedTime);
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
  // Not a stored flag: reading asks for the mode and writing goes through setInCannon(), so
  // loading true puts the hero in Cannon mode with the usual clean-up of the mode before it.
  boolProperty(b, "isInCannon", &Player::isInCannon, &Player::setInCannon);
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
  // Keeps the level's x and y but forces z to -1, whatever depth the hero was placed at.
  transform().setPosition(Vec3{p.x, p.y, -1});
  controller = getComponent<Controller2D>();
  anim = getComponent<Animator>();
  ghostSprite = getComponent<GhostTrail>();
  // A layer name that gives a negative number falls back to layer 0 here; enemyLayer_ below keeps
  // the number as returned.
  playerLayer_ = std::max(0, LayerMask::nameToLayer("Player"));
  ignoreAllLayer_ = std::max(0, LayerMask::nameToLayer("IgnoreAll"));
  hidingZoneLayer_ = std::max(0, LayerMask::nameToLayer("HidingZone"));
  enemyLayer_ = LayerMask::nameToLayer("Enemy");

  SetupParameter();
  // The hero starts out not playing; PausePlayer(false) is one way to set it going.
  isPlaying = false;
  allowMoving = true;

  // The loops start playing at once with volume 0, so making one heard is a matter of raising its
  // volume, not of starting it.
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
  jetpackSource_ = makeLoop(motion.jetpackSoundEngine, 1);
  addModeTraceFields();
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
  // Each lookup runs only for a handle that is still empty, so what awake() found is kept.
  if (!anim) anim = getComponent<Animator>();
  if (!ghostSprite) ghostSprite = getComponent<GhostTrail>();
  std::vector<GhostTrail*> trails;
  gameObject().getComponentsInChildren<GhostTrail>(trails, true);
  // Cleared before it is filled, so running start() again would not list a trail twice.
  ghostTrails_.clear();
  for (GhostTrail* t : trails) ghostTrails_.emplace_back(t);
  // With no trail on the hero itself, the first one found among its children stands in.
  if (!ghostSprite && !trails.empty()) ghostSprite = trails.front();
  numberOfJumpLeft = numberOfJumpMax;
  hideJetpack();
  AudioSource& slide = gameObject().addComponent<AudioSource>();
  // The slide sound must not start by itself when the source is created.
  slide.playOnAwake = false;
  slide.setClip(walls.wallSlideSound);
  slide.setVolume(soundOn() ? 0.5f : 0.0f);
  wallSlideSource_ = &slide;
  AudioSource& climb = gameObject().addComponent<AudioSource>();
  climb.setLoop(true);
  climb.setVolume(0);
  climb.setClip(walls.wallClimbSound);
  wallClimbSource_ = &climb;
  // Joined last, when the sources and handles above are set, so no listener event meets a
  // half-prepared hero.
  if (GameManager* gm = GameManager::Instance.get()) gm->AddListener(this);
}

void Player::addModeTraceFields() {
  // What a replay checks of the hero's modes; always the level's current hero (respawns make a
  // new one), null without one.
  auto field = [this](const char* key, auto read) {
    // The stored function captures `read` and not `this`: it can run after the hero that
    // registered it is gone, and looks up the current one each time.
    world().addTraceField(key, [read]() -> Json {
      const GameManager* gm = GameManager::Instance.get();
      const Player* p = gm ? gm->Player.get() : nullptr;
      return p ? Json(read(*p)) : Json(nullptr);
    });
  };
  field("climbing", [](const Player& p) { return p.isClimbing(); });
  field("wallSliding", [](const Player& p) { return p.wallSliding(); });
  // Inside Player the member PlayerState hides the enum of the same name, hence the full ::fq::
  // path here and in the water checks below.
  field("inWater", [](const Player& p) { return p.PlayerState == ::fq::PlayerState::Water; });
  field("jetpack", [](const Player& p) { return p.isUsingJetpack(); });
  // Rounded to one decimal: 37.26 becomes 372.6, then 373, and is recorded as 37.3.
  field("energy", [](const Player& p) { return std::round(p.motion.jetpackEnegry * 10) / 10; });
  field("dashing", [](const Player& p) { return p.isDogging(); });
  field("sliding", [](const Player& p) { return p.isSliding(); });
  // One trace value covers both the zip line and the rope point, which are separate modes.
  field("onRope", [](const Player& p) { return p.isHaningRope() || p.isGrabRopePoint(); });
  field("dragging", [](const Player& p) { return p.isDragging(); });
  // Read from the shield, not the hero; a missing or inactive shield counts as 0 hits.
  field("shieldHits", [](const Player&) {
    const Shield* s = Shield::Instance.get();
    return s && s->gameObject().activeInHierarchy() ? s->hits : 0;
  });
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a mode is added. The "?" is left for a value outside the enum.
const char* moveModeName(MoveMode m) {
  switch (m) {
    case MoveMode::Ground:
      return "ground";
    case MoveMode::Wall:
      return "wall";
    case MoveMode::Ladder:
      return "ladder";
    case MoveMode::ClimbOnTop:
      return "climb on top";
    case MoveMode::Rope:
      return "rope";
    case MoveMode::RopePoint:
      return "rope point";
    case MoveMode::Jetpack:
      return "jetpack";
    case MoveMode::Dash:
      return "dash";
    case MoveMode::Slide:
      return "slide";
    case MoveMode::Drag:
      return "drag";
    case MoveMode::Cannon:
      return "cannon";
  }
  return "?";
}

// Switches the mode, then puts away what the old one left. It prepares nothing for the new mode;
// that is up to the caller. Entering the current mode again returns at once, so a running slide
// keeps its small collider and a dragged box stays held.
void Player::enterMode(MoveMode m) {
  if (mode_ == m) return;
  const MoveMode old = mode_;
  // Set before the clean-up, so whatever the clean-up calls already sees the new mode. Going from
  // Slide to Jetpack, mode_ reads Jetpack while the collider is given back.
  mode_ = m;
  // What the old mode leaves behind is put away here, whoever ends it.
  switch (old) {
    case MoveMode::Wall:
      stopWallSlideSound();
      break;
    case MoveMode::Jetpack:
      hideJetpack();
      break;
    case MoveMode::Rope:
      if (transform().parent()) transform().setParent(nullptr, true);
      // Done after leaving the parent: without one, local rotation is world rotation, so zero
      // leaves the hero upright however the line was tilted.
      transform().setLocalRotation(0);
      break;
    case MoveMode::Drag:
      // The box may have been destroyed while it was held, so the handle is checked here and
      // cleared below in either case.
      if (GameObject* box = ropes.currentDragObj.get(); box && box->transform().parent())
        box->transform().setParent(nullptr, true);
      ropes.currentDragObj = Handle<GameObject>{};
      break;
    case MoveMode::Slide:
      // Only SlideOff ends a slide on purpose; anything else gives the box back as well.
      if (BoxCollider2D* box = boxCollider()) {
        // Both size and offset go back to the saved originals; restoring one alone would leave the
        // box misplaced around the hero.
        box->setSize(motion.oriSize);
        box->setOffset(motion.oriOffet);
        box->syncTransform();
      }
      // Cleared even when there is no collider to restore, so the flag cannot outlive the slide.
      motion.isSlidingInTurnel = false;
      break;
    // Ground, Ladder, ClimbOnTop, RopePoint, Dash and Cannon have nothing to put away here. A new
    // mode that changes the collider, the parent or a sound needs its own case above.
    default:
      break;
  }
}

// Turning it off acts only on a hero that is in the cannon: writing false while it dashes leaves
// the dash running, where a plain switch to Ground would cut it short.
void Player::setInCannon(bool on) {
  if (on)
    enterMode(MoveMode::Cannon);
  else if (mode_ == MoveMode::Cannon)
    enterMode(MoveMode::Ground);
}

// Makes the jetpack available without entering Jetpack mode. Energy is set, not added: 40 becomes
// 100, not 140.
void Player::GiveJetpack() {
  motion.isJetPackAvailable = true;
  motion.jetpackEnegry = 100;
}

// Null when the hero has no controller or the controller has no box, so callers must check, as
// enterMode() does.
BoxCollider2D* Player::boxCollider() const {
  const Controller2D* c = controller.get();
  return c ? c->boxcollider.get() : nullptr;
}

const IControllerLadder* Player::ladder() const {
  const Controller2D* c = controller.get();
  return c ? c->ladder() : nullptr;
}

// Facing is the sign of the x scale, and a scale of exactly 0 counts as left.
bool Player::isFacingRight() const {
  const float ownX = transform().localScale().x;
  if (isHaningRope()) {
    // Hanging from a zip line the hero is a child of its handle: facing is relative to the line.
    const Transform* root = &transform();
    while (root->parent()) root = root->parent();
    // A mirrored root reverses the answer: root 1 with own 1 gives right, root -1 with own 1 gives
    // left, and root -1 with own -1 gives right again. Parents between the hero and the root are
    // not consulted.
    return (root->localScale().x < 0) != (ownX > 0);
  }
  return ownX > 0;
}

// Reports the contact stored by the controller rather than probing the ground now; a hero without
// a controller is never grounded.
bool Player::isGrounded() const {
  const Controller2D* c = controller.get();
  return c && c->collisions.below;
}

// True as soon as one of these holds: god mode, the power bomb, a dialogue or the shield. The last
// two need a game manager and are skipped without one.
bool Player::isUsingActions() const {
  const GameManager* gm = GameManager::Instance.get();
  return GodMode || isUsingPowerBombAction || (gm && (gm->isInDialogue || gm->isUsingShield));
}

// Turns the hero by mirroring its x scale, which mirrors its child objects with it. During a wall
// slide it does nothing, so callers cannot assume that the facing has changed.
void Player::Flip() {
  if (wallSliding()) return;
  Vec3 s = transform().localScale();
  transform().setLocalScale(Vec3{-s.x, s.y, s.z});
}

// Works on a zip line too: negating the hero's own scale reverses the line-relative answer as
// well. During a wall slide the hero may keep its old facing, because Flip() refuses.
void Player::setFacing(bool right) {
  if (isFacingRight() != right) Flip();
}

// Replaces the velocity, where AddForce() adds to it: at (3, 0), SetForce with (5, 1) gives (5, 1)
// and AddForce with (5, 1) gives (8, 1).
void Player::SetForce(Vec2 force) {
  // Pushes do not interrupt a hammer strike.
  if (isMeleeStriking()) return;
  velocity = Vec3{force.x, force.y, 0};
}

// Unlike SetForce(), this also works in the middle of a hammer strike.
void Player::AddForce(Vec2 force) {
  velocity.x += force.x;
  velocity.y += force.y;
}

// Carries the hero along while the controller's closest hit is a HeroSurface. It shifts the
// position and leaves velocity alone, so nothing builds up from frame to frame: speed 2 with a
// 0.02 s frame moves it 0.04 units, and the motion ends when the calls do.
void Player::AddHorizontalForce(float _speed) {
  const Controller2D* c = controller.get();
  if (!c || !c->closestHit().object) return;
  if (!c->closestHit().object->getComponent<HeroSurface>()) return;
  transform().translate(transform().right() * (_speed * time().deltaTime));
}

void Player::Forzen(bool is_enable) {
  isFrozen = is_enable;
  // Switching the animator off stops the animation along with the hero; unfreezing switches it
  // back on.
  if (Animator* a = anim.get()) a->setEnabled(!is_enable);
}

void Player::PausePlayer(bool pause) {
  // Runs when resuming as well as when pausing, so movement asked for earlier does not carry over
  // into play.
  StopMove();
  isPlaying = !pause;
}

void Player::AnimSetTrigger(const std::string& name) {
  if (Animator* a = anim.get()) a->setTrigger(name);
}

void Player::SetFinishAnim() { AnimSetTrigger("showUp"); }

// Stops the movement but leaves isPlaying alone, unlike PausePlayer().
void Player::IPause() { StopMove(); }

void Player::onTriggerEnter(Collider2D& other) {
  if (other.gameObject().compareTag("Water") && PlayerState != ::fq::PlayerState::Water) enterWater();
  // Pick-ups, checkpoints, the finish flag: the first component that wants to know.
  if (ITriggerPlayer* t = other.gameObject().getComponent<ITriggerPlayer>()) t->OnTrigger();
}

// Runs again for as long as the hero is inside. Wind, Water and KillZone form one chain, so a wind
// trigger is not tested for the other two tags; the wall-jump zone is tested separately.
void Player::onTriggerStay(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (const HeroWind* wind = o.getComponent<HeroWind>()) {
    // Written on every call, so the wind's value wins back over any other change to gravity made
    // while the hero is inside.
    gravity = wind->windGravity();
    motion.isWiding = true;
  } else if (o.compareTag("Water")) {
    // Repeats the check made on entry for overlapping pools: leaving one calls leaveWater()
    // although the hero is still in the other, and if its state is then no longer Water, this puts
    // it back.
    if (PlayerState != ::fq::PlayerState::Water) enterWater();
  } else if (o.compareTag("KillZone")) {
    killPlayer();
  }
  if (o.compareTag("ContinueJumpWall")) walls.isInJumpWallZone = true;
}

// The tests are independent here, so a trigger that is both water and wind undoes both.
void Player::onTriggerExit(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (o.compareTag("Water")) leaveWater();
  if (o.getComponent<HeroWind>()) {
    // Back to the hero's own gravity even if a second wind zone still holds it; that zone's next
    // stay call sets its wind again.
    gravity = originalGravity;
    motion.isWiding = false;
  }
  if (o.compareTag("ContinueJumpWall")) walls.isInJumpWallZone = false;
}

// Death goes through the level manager; in a scene without one the hero cannot be killed this way.
void Player::killPlayer() {
  if (LevelManager* lm = LevelManager::Instance.get()) lm->KillPlayer(this);
}

void Player::playSfx(const AudioClipRef& clip, float volume) { SoundManager::PlaySfx(clip, volume); }

bool Player::soundOn() const { return GlobalValue::isSound; }

// Creates the effect at the hero's current position; an empty reference means no effect and is not
// an error.
void Player::spawnAt(const TemplateRef& effect) {
  if (effect.empty()) return;
  SpawnParams params;
  params.position = transform().position();
  world().instantiate(effect.name, params);
}

void Player::spawnJumpEffect() {
  if (JumpEffect.empty()) return;
  SpawnParams params;
  params.position = transform().position();
  world().instantiate(JumpEffect.name, params);
}

// Sets the value only if the controller has a parameter of that name, a negative index meaning it
// has none. Animators with different parameter sets can thus share the same hero code; the bool
// and int versions below follow the same rule.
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
