#include "game/level_objects/bridge.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/colliders.h"
#include "game/flow/sound_manager.h"
#include "game/level_objects/kit_common.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(Bridge) {
  b.field("respawnType", &Bridge::respawnType);
  b.field("delayRespawn", &Bridge::delayRespawn);
  b.field("delayFalling", &Bridge::delayFalling);
  b.field("soundBridge", &Bridge::soundBridge);
  b.method("Work", &Bridge::Work);
  b.method("RespawnPos", &Bridge::RespawnPos);
}

FQ_REGISTER(FallingObj) {}

void Bridge::Work() {
  if (isWorking) return;
  isWorking = true;
  SoundManager::PlaySfx(soundBridge);
  kit::animTrigger(getComponent<Animator>(), "Shake");
  startSequence(FallCo());
}

Sequence Bridge::FallCo() {
  co_await seconds(delayFalling);
  // The collider goes first: a dynamic body that gains or loses a shape recomputes its mass.
  if (BoxCollider2D* box = getComponent<BoxCollider2D>()) box->setEnabled(false);
  if (Rigidbody2D* rb = getComponent<Rigidbody2D>()) rb->setKinematic(false);
  if (respawnType == RespawnType::AfterTime) invoke(&Bridge::RespawnPos, delayRespawn);
}

void Bridge::RespawnPos() {
  stopAllSequences();
  cancelInvoke(&Bridge::RespawnPos);
  // Kinematic before the collider comes back: giving a falling (dynamic) body its shape again
  // recomputes its mass mid-flight, which the physics refuses for a shapeless spinning body.
  if (Rigidbody2D* rb = getComponent<Rigidbody2D>()) {
    rb->setKinematic(true);
    rb->setVelocity(Vec2{});
    rb->setAngularVelocity(0);  // a kinematic body keeps its spin and would go on turning
  }
  transform().setPosition(oriPos);
  transform().setRotation(0);
  if (BoxCollider2D* box = getComponent<BoxCollider2D>()) box->setEnabled(true);
  isWorking = false;
  kit::animTrigger(getComponent<Animator>(), "reset");
}

void FallingObj::start() {
  originalPos = transform().position2();
  rig = getComponent<Rigidbody2D>();
}

void FallingObj::IOnStopMovingOn() {
  Rigidbody2D* rb = rig.get();
  if (!rb) return;
  rb->setKinematic(true);
  if (rb->velocity().y != 0) isFalling = true;
  rb->setVelocity(Vec2{});
}

void FallingObj::IOnStopMovingOff() {
  if (Rigidbody2D* rb = rig.get(); rb && isFalling) rb->setKinematic(false);
}

void FallingObj::IOnRespawn() {
  // A rock put back must not be released by the next freeze's end.
  isFalling = false;
  Rigidbody2D* rb = rig.get();
  if (rb) rb->setVelocity(Vec2{});
  transform().setPosition(Vec3{originalPos.x, originalPos.y, 0});
  transform().setRotation(0);
  if (rb) {
    rb->setFreeze(false, rb->freezePositionX, rb->freezePositionY);
    rb->setKinematic(true);
  }
}

}  // namespace fq
