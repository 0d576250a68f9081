#pragma once
// BossSpreadBulletSetDamage: gives every GiveDamageToPlayer below it (inactive ones too) one damage.
#include "engine/core/component.h"

namespace fq {

class BossSpreadBulletSetDamage : public Component {
  FQ_COMPONENT(BossSpreadBulletSetDamage, Component)
 public:
  int damage = 30;
  void awake() override;
};

}  // namespace fq
