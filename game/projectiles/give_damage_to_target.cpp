/*
 * Damages a receiver on one of the target layers while it stays in the trigger. isWorked is one
 * latch for all targets: a hit on one blocks hits on the others too, until Rearm opens it again.
 * Without repeatDamage, no Rearm is started.
 */
#include "game/projectiles/give_damage_to_target.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "game/flow/game_manager.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(GiveDamageToTarget) {
  b.field("deadDamageToPlayer", &GiveDamageToTarget::deadDamageToPlayer);
  b.field("Owner", &GiveDamageToTarget::Owner);
  b.field("Damage", &GiveDamageToTarget::Damage);
  b.field("targetLayer", &GiveDamageToTarget::targetLayer);
  b.field("repeatDamage", &GiveDamageToTarget::repeatDamage);
  b.field("damageRate", &GiveDamageToTarget::damageRate);
}

void GiveDamageToTarget::onTriggerStay(Collider2D& other) {
  if (isWorked) return;
  // In this mode nothing is hit while the GameManager's hero is rising, whichever object is
  // touching. With no manager or hero the test is skipped.
  if (deadDamageToPlayer == DEALDAMAGETOPLAYER::FallTo) {
    GameManager* gm = GameManager::Instance.get();
    Player* hero = gm ? gm->Player.get() : nullptr;
    if (hero && hero->velocity.y > 0) return;
  }
  GameObject& o = other.gameObject();
  if (!targetLayer.contains(o.layer()) || Damage == 0) return;
  ICanTakeDamage* target = o.getComponent<ICanTakeDamage>();
  if (!target) return;
  // Set before the damage call, so a contact raised from inside it finds the latch closed.
  isWorked = true;
  GameObject* instigator = Owner ? Owner.get() : &gameObject();
  target->TakeDamage(float(Damage), Vec2{}, instigator, o.transform().position());
  // Only the wait needs a sequence; the checks above run without one on every step of contact.
  if (repeatDamage && gameObject().activeInHierarchy()) startSequence(Rearm());
}

Sequence GiveDamageToTarget::Rearm() {
  co_await seconds(damageRate);
  isWorked = false;
}

}  // namespace fq
