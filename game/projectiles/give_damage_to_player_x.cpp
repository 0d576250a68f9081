/*
 * Runs while the hero stays in the trigger and, once per rateDamage, picks the first outcome that
 * fits: a stomp, a kill by a hero in GodMode, a bounce while blinking, or plain damage. The order
 * of these tests is the rule that decides who gets hurt. Damage to the object itself goes to
 * whichever ICanTakeDamage sits on the same game object, and the push comes from
 * GiveDamageToPlayer::ContactPush.
 */
#include "game/projectiles/give_damage_to_player_x.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "game/core/spawn_system_helper.h"
#include "game/player/player.h"
#include "game/projectiles/fx_auto_remove.h"
#include "game/projectiles/give_damage_to_player.h"

namespace fq {

FQ_REGISTER(GiveDamageToPlayerX) {
  b.field("isDestroyWhenHitPlayer", &GiveDamageToPlayerX::isDestroyWhenHitPlayer);
  b.field("DestroyFx", &GiveDamageToPlayerX::DestroyFx);
  b.field("DamageToPlayer", &GiveDamageToPlayerX::DamageToPlayer);
  b.field("rateDamage", &GiveDamageToPlayerX::rateDamage);
  b.field("canBeKillOnHead", &GiveDamageToPlayerX::canBeKillOnHead);
  b.field("damageOnHead", &GiveDamageToPlayerX::damageOnHead);
  b.field("pushPlayer", &GiveDamageToPlayerX::pushPlayer);
  b.field("headPoint", &GiveDamageToPlayerX::headPoint);
}

ICanTakeDamage* GiveDamageToPlayerX::ownDamage() const { return gameObject().getComponent<ICanTakeDamage>(); }

void GiveDamageToPlayerX::onTriggerStay(Collider2D& other) {
  Player* hero = other.gameObject().getComponent<Player>();
  if (!hero || !hero->isPlaying) return;
  const double now = time().time;
  if (now < nextDamage + rateDamage) return;
  // Stamped before the outcome is chosen, so a stomp uses up the interval as well. After a stomp
  // at 3.0 with rateDamage 0.2, the contact cannot hurt the hero before 3.2, which gives the
  // bounce time to carry it off.
  nextDamage = now;

  GameObject* head = headPoint.get();
  // The stomp test compares the feet with the head. Each falls back to the position of its own
  // object when no point is set.
  const float headY = head ? head->transform().position().y : transform().position().y;
  GameObject* feet = hero->feetPosition.get();
  const float feetY = (feet ? feet->transform() : hero->transform()).position().y;
  const Vec2 heroPos = hero->transform().position2();
  // The vertical limit is 15 here: a hero falling at 12 is pushed up at 12, where a limit of 9
  // would cut it to 9.
  const Vec2 push = GiveDamageToPlayer::ContactPush(heroPos, hero->velocity.xy(), transform().position2(), 15);

  // Objects without a damage receiver of their own still bounce the hero; they just take nothing.
  if (canBeKillOnHead && feetY > headY) {
    // Replaces the velocity instead of adding to it, so the bounce is equally high after a short
    // or a long fall. It comes before the GodMode and blinking tests and so applies in those
    // states too.
    hero->velocity = Vec3{pushPlayer.x, pushPlayer.y, 0};
    if (ICanTakeDamage* own = ownDamage()) own->TakeDamage(damageOnHead, Vec2{}, &gameObject(), transform().position());
    return;
  }
  // The roles are swapped: the object receives the largest float as damage and the hero is neither
  // hurt nor pushed.
  if (!canBeKillOnHead && hero->GodMode) {
    if (ICanTakeDamage* own = ownDamage())
      own->TakeDamage(std::numeric_limits<float>::max(), Vec2{}, &gameObject(), transform().position());
    return;
  }
  // A blinking hero takes no damage. It is pushed if its feet are above the head, and otherwise
  // passes through.
  if (hero->isBlinking) {
    if (feetY > headY) hero->SetForce(push);
    return;
  }
  // With zero damage, the default, there is no push and no removal either.
  if (DamageToPlayer == 0) return;
  hero->SetForce(push);
  hero->TakeDamage(float(DamageToPlayer), Vec2{}, &gameObject(), hero->transform().position());
  if (isDestroyWhenHitPlayer) {
    SpawnEffect(world(), DestroyFx, transform().position());
    SpawnSystemHelper::Release(gameObject());
  }
}

}  // namespace fq
