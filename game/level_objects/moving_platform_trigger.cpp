/*
 * Drives one moving part between two points according to whether the hero is inside the trigger.
 * The trigger callbacks keep isDetectPlayer, update() turns it into motion through Move() and
 * Stop(), and lateUpdate() records the part's position so that the next update() can tell how far
 * it went. isMoving and isMoveFoward describe the current leg, while isFinishWay marks a part that
 * has reached point2 without looping.
 */
#include "game/level_objects/moving_platform_trigger.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "game/flow/game_manager.h"
#include "game/persistence/global_value.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(MovingPlatformTrigger) {
  b.field("moveWhenLedge", &MovingPlatformTrigger::moveWhenLedge);
  b.field("moveWhenClimbVine", &MovingPlatformTrigger::moveWhenClimbVine);
  b.field("moveWhenStandOn", &MovingPlatformTrigger::moveWhenStandOn);
  b.field("speedForward", &MovingPlatformTrigger::speedForward);
  b.field("speedBackward", &MovingPlatformTrigger::speedBackward);
  b.field("movingObj", &MovingPlatformTrigger::movingObj);
  b.field("point1", &MovingPlatformTrigger::point1);
  b.field("point2", &MovingPlatformTrigger::point2);
  b.field("nextPoint", &MovingPlatformTrigger::nextPoint);
  b.field("clickSound", &MovingPlatformTrigger::clickSound);
  b.field("movingSound", &MovingPlatformTrigger::movingSound);
  b.field("chainAnim", &MovingPlatformTrigger::chainAnim);
  b.field("platformAnim", &MovingPlatformTrigger::platformAnim);
  b.field("isLoop", &MovingPlatformTrigger::isLoop);
  b.field("isMoveFoward", &MovingPlatformTrigger::isMoveFoward);
  b.method("Move", &MovingPlatformTrigger::Move);
  b.method("Stop", &MovingPlatformTrigger::Stop);
}

namespace {

// The engine's vector equality: closer than 1e-5 units.
bool samePlace(Vec3 a, Vec3 b) {
  // Compares squared lengths, so the limit is about 1e-10 and no square root is needed.
  const Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < 9.9999994e-11f;
}

// Returns the target itself once it is within reach: from 0 to 10 with a step of 3 it yields 3, 6,
// 9 and then exactly 10. That exact arrival is what lets samePlace() detect the end of a leg. The
// zero-length test prevents a division by zero when maxStep is negative.
Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
  const Vec3 d = to - from;
  const float len = d.length();
  if (len <= maxStep || len == 0) return to;
  return from + d * (maxStep / len);
}

Player* scenePlayer() {
  GameManager* gm = GameManager::Instance.get();
  return gm ? gm->Player.get() : nullptr;
}

bool heroGrounded(const Player* hero) {
  const Controller2D* c = hero ? hero->controller.get() : nullptr;
  return c && c->collisions.below;
}

}  // namespace

// lastPos is seeded after the part is placed at point1, so the first carried distance is not
// measured from some other spot. The looping sound starts here at volume 0; afterwards only its
// volume changes.
void MovingPlatformTrigger::start() {
  if (GameObject* m = movingObj.get(); m && point1) m->transform().setPosition(point1->transform().position());
  if (GameObject* m = movingObj.get()) lastPos = m->transform().position();
  AudioSource& src = gameObject().addComponent<AudioSource>();
  src.playOnAwake = false;
  src.setClip(movingSound);
  src.setLoop(true);
  src.setVolume(0);
  src.play();
  movingSoundSrc = &src;
}

void MovingPlatformTrigger::Move() {
  isMoving = true;
  isFinishWay = false;
  isMoveFoward = true;
}

void MovingPlatformTrigger::Stop() {
  isMoving = false;
  if (AudioSource* src = movingSoundSrc.get()) src->setVolume(0);
}

void MovingPlatformTrigger::update() {
  if (isStop) return;
  if (Animator* a = chainAnim.get()) a->setEnabled(isMoving);
  if (Animator* a = platformAnim.get()) a->setBool("isWorking", isMoving);
  GameObject* m = movingObj.get();
  Player* hero = scenePlayer();
  const float dt = time().deltaTime;

  if (isMoving && m && point1 && point2) {
    const Vec3 p1 = point1->transform().position(), p2 = point2->transform().position();
    const Vec3 target = isMoveFoward ? p2 : p1;
    const float step = (isMoveFoward ? speedForward : speedBackward) * dt;
    m->transform().setPosition(moveTowards(m->transform().position(), target, step));

    // lastPos dates from the previous lateUpdate(), so the difference is this frame's travel; at
    // speed 9 and a frame of 0.02 s that is up to 0.18 units. Vertical input adds up to 3 units
    // per second per unit of input, letting the hero climb while carried.
    if (isDetectPlayer && hero && !heroGrounded(hero)) {
      const Vec3 carried = m->transform().position() - lastPos;
      hero->transform().setPosition(hero->transform().position() + carried + Vec3{0, hero->input.y * dt * 3, 0});
    }
    if (AudioSource* src = movingSoundSrc.get()) src->setVolume(GlobalValue::isSound ? 1.0f : 0.0f);

    // Without isLoop the direction stays forward, so the part keeps aiming at point2 and rests
    // there until the last block of update() sends it back.
    if (isMoveFoward && samePlace(m->transform().position(), p2)) {
      if (isLoop)
        isMoveFoward = false;
      else
        isFinishWay = true;
    }
    if (!isMoveFoward && samePlace(m->transform().position(), p1)) {
      if (isDetectPlayer)
        Move();
      else
        Stop();
    }
  } else if (!isMoving) {
    // Leaving rest needs a grounded hero above this object's own origin, which is a stricter test
    // than the restart at point1, where being inside the trigger is enough.
    if (isDetectPlayer && heroGrounded(hero) && hero->transform().position().y > transform().position().y) Move();
  }

  if (isFinishWay && isMoveFoward && !isDetectPlayer) {
    isMoveFoward = false;
    isMoving = true;
  }
}

void MovingPlatformTrigger::lateUpdate() {
  if (GameObject* m = movingObj.get()) lastPos = m->transform().position();
}

void MovingPlatformTrigger::onTriggerEnter(Collider2D& other) {
  if (Player* hero = scenePlayer(); hero && &hero->gameObject() == &other.gameObject()) isDetectPlayer = true;
}

void MovingPlatformTrigger::onTriggerExit(Collider2D& other) {
  if (Player* hero = scenePlayer(); hero && &hero->gameObject() == &other.gameObject()) isDetectPlayer = false;
}

void MovingPlatformTrigger::IOnStopMovingOn() {
  log::info("IOnStopMovingOn");
  isStop = true;
}

void MovingPlatformTrigger::IOnStopMovingOff() { isStop = false; }

}  // namespace fq
