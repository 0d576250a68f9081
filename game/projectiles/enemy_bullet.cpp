/*
 * Flies an enemy shot in a straight line and takes it out of play. onEnable resets the state,
 * turns the bullet and starts its lifetime, and fixedUpdate then moves it. The lifetime, leaving
 * the camera's view, touching the hero and being shot all end in SpawnSystemHelper::Release, the
 * last two through Die with its sound and effect. The dead_ flag keeps a bullet that has died from
 * moving or hurting until it is enabled again.
 */
#include "game/projectiles/enemy_bullet.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "game/core/spawn_system_helper.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/persistence/global_value.h"
#include "game/player/player.h"
#include "game/projectiles/fx_auto_remove.h"

namespace fq {

FQ_REGISTER(EnemyBullet) {
  b.field("directionAttack", &EnemyBullet::directionAttack);
  b.field("speed", &EnemyBullet::speed);
  b.field("soundDead", &EnemyBullet::soundDead);
  b.field("deadFx", &EnemyBullet::deadFx);
  b.field("damage", &EnemyBullet::damage);
  b.field("timeLive", &EnemyBullet::timeLive);
  b.field("soundEngine", &EnemyBullet::soundEngine);
  b.field("isStop", &EnemyBullet::isStop);
}

namespace {
// The bullet flies against its right axis, so each name is the way it travels.
float rightAxisAngle(DirectionAttack d) {
  // Example: at 180 degrees the right axis points left, so flying against it goes right. At 90 it
  // points up and the bullet falls.
  switch (d) {
    case DirectionAttack::RightToLeft:
      return 0;
    case DirectionAttack::LeftToRight:
      return 180;
    case DirectionAttack::UpToDown:
      return 90;
    case DirectionAttack::DownToUp:
      return -90;
  }
  return 0;
}
}  // namespace

void EnemyBullet::awake() {
  if (soundEngine.empty()) return;
  AudioSource& src = gameObject().addComponent<AudioSource>();
  // onEnable starts the loop on each activation, so the source must not also start by itself.
  src.playOnAwake = false;
  src.setClip(soundEngine);
  src.setLoop(true);
  src.setVolume(GlobalValue::isSound ? 0.85f : 0.0f);
  engine_ = &src;
}

void EnemyBullet::onEnable() {
  // An earlier activation may have left these set, and a reused bullet would then stand still or
  // be released at once when off-screen.
  dead_ = false;
  seen_ = false;
  isStop = false;
  transform().setRotation(rightAxisAngle(directionAttack));
  if (GameManager* gm = GameManager::Instance.get()) gm->AddListener(this);
  invoke(&EnemyBullet::Deactivate, double(timeLive));
  if (AudioSource* src = engine_.get()) src->play();
}

// A timer left over from this activation would otherwise cut the next one short.
void EnemyBullet::onDisable() { cancelInvoke(&EnemyBullet::Deactivate); }

void EnemyBullet::onDestroy() {
  if (GameManager* gm = GameManager::Instance.get()) gm->RemoveListener(this);
}

void EnemyBullet::Deactivate() { SpawnSystemHelper::Release(gameObject()); }

void EnemyBullet::fixedUpdate() {
  if (isStop || dead_) return;
  // The step is not scaled by time: at speed 0.1, ten physics steps cover one unit.
  transform().translate(transform().right() * -speed);
}

void EnemyBullet::lateUpdate() {
  if (dead_) return;
  Camera* cam = Camera::main(world());
  if (!cam) return;
  const Rect view = cam->visibleWorldRect();
  // Only the bullet's centre is tested, not its size.
  const Vec2 p = transform().position2();
  // Only leaving counts: a bullet fired or placed beyond the edge would otherwise vanish at once.
  if (view.contains(p))
    seen_ = true;
  else if (seen_)
    SpawnSystemHelper::Release(gameObject());
}

void EnemyBullet::onTriggerEnter(Collider2D& other) {
  // Touching a second collider of the hero must not hurt it twice. The parent search below lets
  // colliders on child objects count as the hero.
  if (dead_) return;
  Player* hero = other.gameObject().getComponentInParent<Player>();
  if (!hero) return;
  hero->TakeDamage(float(damage), Vec2{1, 1}, &gameObject(), transform().position());
  Die();
}

void EnemyBullet::TakeDamage(float, Vec2, GameObject*, Vec3) { Die(); }

void EnemyBullet::Die() {
  if (dead_) return;
  // Set before anything else, so a further call cannot repeat the sound, the effect or the
  // release.
  dead_ = true;
  SoundManager::PlaySfx(soundDead);
  SpawnEffect(world(), deadFx, transform().position());
  SpawnSystemHelper::Release(gameObject());
}

void EnemyBullet::IOnStopMovingOn() {
  isStop = true;
  // A frozen bullet must not run out of lifetime while it stands still.
  cancelInvoke(&EnemyBullet::Deactivate);
}

void EnemyBullet::IOnStopMovingOff() {
  isStop = false;
  cancelInvoke(&EnemyBullet::Deactivate);
  // Bullets stay registered as listeners while inactive, so only active ones may get a timer. With
  // timeLive 5, a bullet frozen after 3 seconds gets a full 5 again.
  if (gameObject().activeInHierarchy()) invoke(&EnemyBullet::Deactivate, double(timeLive));
}

}  // namespace fq
