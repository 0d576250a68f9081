#pragma once
// GiveDamageToTarget: hurts whatever of targetLayer stays in its trigger, once, or every
// damageRate seconds with repeatDamage. In FallTo mode a rising hero is spared.
#include "engine/physics/layers.h"
#include "game/core/game_types.h"

namespace fq {

enum class DEALDAMAGETOPLAYER { Contact = 0, FallTo = 1 };

class GiveDamageToTarget : public Component {
  FQ_COMPONENT(GiveDamageToTarget, Component)
 public:
  DEALDAMAGETOPLAYER deadDamageToPlayer = DEALDAMAGETOPLAYER::Contact;
  Handle<GameObject> Owner;  // unset: own object
  int Damage = 20;
  LayerMask targetLayer;
  bool repeatDamage = true;
  float damageRate = 0.1f;
  bool isWorked = false;  // runtime

  void onEnable() override { isWorked = false; }
  void onTriggerStay(Collider2D& other) override;

 private:
  Sequence Rearm();
};

}  // namespace fq
