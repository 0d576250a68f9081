#pragma once
// Shots and contact damage as the hero's attacks and stomps meet them, without depending on
// game/projectiles (which sits above the hero): Projectile and GiveDamageToPlayerX derive from
// these. They are component types, so looking one up on a touched object costs a type test, not
// a cast, and the stomp check can ask every grounded frame.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace fq {

class GameObject;

// A shot that flies and hits (Projectile).
class Shot : public Component {
  FQ_COMPONENT(Shot, Component)
 public:
  // Whoever fired it; null for a shot nobody fired.
  virtual GameObject* Owner() const = 0;
  // Sends a shot off from where it was spawned, as the hero's gun does: along `direction`, no
  // initial velocity, no explosion; `damage` 0 keeps the shot's own damage.
  virtual void Launch(GameObject* owner, Vec2 direction, float damage) = 0;
};

// Contact damage that pushes back a hero who touches it while blinking (GiveDamageToPlayerX).
class ContactDamage : public Component {
  FQ_COMPONENT(ContactDamage, Component)
 public:
  virtual Vec2 heroPush() const = 0;
};

}  // namespace fq
