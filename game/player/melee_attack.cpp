// MeleeAttack: the rate limit, the strike's animation events and the blow itself.
#include "game/player/melee_attack.h"

#include <algorithm>
#include <array>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "game/core/attack_links.h"
#include "game/core/game_types.h"
#include "game/flow/sound_manager.h"

namespace fq {

// The quoted names are separate from the C++ identifiers: level data and the strike clips' events
// refer to the strings, so renaming a member must leave its string alone. CanAttack() is not
// bound; it is called from code.
FQ_REGISTER(MeleeAttack) {
  b.order(MeleeAttack::kExecutionOrder);
  b.field("CollisionMask", &MeleeAttack::CollisionMask);
  b.field("multiDamage", &MeleeAttack::multiDamage);
  b.field("damageToGive", &MeleeAttack::damageToGive);
  b.field("pushObject", &MeleeAttack::pushObject);
  b.field("MeleePoint", &MeleeAttack::MeleePoint);
  b.field("attackZone", &MeleeAttack::attackZone);
  b.field("attackRate", &MeleeAttack::attackRate);
  b.field("lastTimeAttack", &MeleeAttack::lastTimeAttack);
  b.field("DetectEnemies", &MeleeAttack::DetectEnemies);
  b.field("soundAttack", &MeleeAttack::soundAttack);
  b.field("hitFX", &MeleeAttack::hitFX);
  b.method("ComboKillOn", &MeleeAttack::ComboKillOn);
  b.method("CheckEnemy", &MeleeAttack::CheckEnemy);
  b.method("PlaySoundAttack", &MeleeAttack::PlaySoundAttack);
  b.method("ComboKillOff", &MeleeAttack::ComboKillOff);
  b.method("ComboEnd", &MeleeAttack::ComboEnd);
}

// isAttacking() reads this object's active flag, so one left active in the level would count as a
// strike already in progress.
void MeleeAttack::awake() {
  anim_ = getComponent<Animator>();
  if (GameObject* d = DetectEnemies.get()) d->setActive(false);
}

// Asking uses up the turn: a true answer stamps lastTimeAttack, so call it when a strike will
// really follow. With attackRate 0.2, a strike at 10.0 refuses one at 10.1 and allows one at 10.3.
// The initial -99 lets the first strike through at time 0.
bool MeleeAttack::CanAttack() {
  const float now = static_cast<float>(time().time);
  if (now - lastTimeAttack <= attackRate) return false;
  lastTimeAttack = now;
  return true;
}

// The strike has no flag of its own; without a DetectEnemies object this stays false and update()
// has nothing to end.
bool MeleeAttack::isAttacking() const {
  const GameObject* d = DetectEnemies.get();
  return d && d->activeSelf();
}

void MeleeAttack::ComboKillOn() {
  if (GameObject* d = DetectEnemies.get()) d->setActive(true);
  // Remember the state that opened the strike, so update() can notice when it is left.
  const Animator* a = anim_.get();
  strikeState_ = a ? std::string(a->getCurrentState()) : std::string();
}

void MeleeAttack::CheckEnemy() {
  PhysicsWorld* physics = PhysicsWorld::of(world());
  if (!physics) return;
  const GameObject* point = MeleePoint.get();
  const Vec2 centre = point ? point->transform().position2() : transform().position2();

  std::array<OverlapHit, 32> found{};
  const int n = physics->overlapCircleAll(centre, attackZone, CollisionMask, found);
  // A target with several colliders in reach is struck once per blow.
  std::array<const ICanTakeDamage*, 32> struck{};
  // struck has as many slots as found, and a hit adds at most one entry.
  int struckCount = 0;
  for (int i = 0; i < n; ++i) {
    GameObject* object = found[i].object;
    if (!object || object == &gameObject()) continue;
    ICanTakeDamage* target = object->getComponent<ICanTakeDamage>();
    if (!target) continue;
    // The hero's own shots may be damageable and in reach; the hammer passes over them.
    if (const Shot* shot = object->getComponent<Shot>(); shot && shot->Owner() == &gameObject()) continue;
    if (std::find(struck.begin(), struck.begin() + struckCount, target) != struck.begin() + struckCount) continue;
    struck[struckCount++] = target;

    // Where the hammer meets the target: the point of its outline nearest the strike's centre.
    Vec2 hit = object->transform().position2();
    if (const Collider2D* c = found[i].collider) {
      const Rect r = c->bounds();
      // Clamping the centre to the box gives the nearest point: centre (2, 1) and a box spanning x
      // 3 to 4, y 0 to 2 give (3, 1). A centre inside the box is returned unchanged.
      hit = Vec2{std::clamp(centre.x, r.x, r.x + r.w), std::clamp(centre.y, r.y, r.y + r.h)};
    }
    target->TakeDamage(damageToGive, pushObject, &gameObject(), Vec3{hit.x, hit.y, 0});
    if (!hitFX.empty()) {
      SpawnParams p;
      p.position = Vec3{hit.x, hit.y, 0};
      world().instantiate(hitFX.name, p);
    }
    // Skipped hits never get here, so a single-target blow goes to the first valid target in query
    // order, not necessarily the nearest.
    if (!multiDamage) break;
  }
}

void MeleeAttack::PlaySoundAttack(int) { SoundManager::PlaySfx(soundAttack); }

// Harmless to repeat: the clip's event, ComboEnd(), update() and onDisable() can each end the same
// strike.
void MeleeAttack::ComboKillOff() {
  if (GameObject* d = DetectEnemies.get()) d->setActive(false);
  strikeState_.clear();
}

void MeleeAttack::ComboEnd() {
  // Touch the combo counter only if this controller has that parameter.
  if (Animator* a = anim_.get(); a && a->controller() && a->controller()->parameterIndex("combo_") >= 0)
    a->setInteger("combo_", 0);
  ComboKillOff();
}

void MeleeAttack::update() {
  // A strike cut short (hurt, jump, death) never reaches its last event: end it here, or the hero
  // would stay deaf to pushes and unable to stomp.
  if (!isAttacking()) return;
  const Animator* a = anim_.get();
  // Without an animator no closing event can be expected, so the strike ends here too.
  if (!a || a->getCurrentState() != strikeState_) ComboKillOff();
}

// Once disabled, the component cannot count on update() to close an open strike.
void MeleeAttack::onDisable() { ComboKillOff(); }

}  // namespace fq
