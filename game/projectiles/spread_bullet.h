#pragma once
// SpreadBullet: a burst spawner. Activated while Playing, it takes numberBullet pooled shots,
// sends them out evenly round a circle (0, 360/n, ... degrees counter-clockwise from +x) and
// deactivates itself. Outside Playing it fires nothing; a pooled spreader is deactivated then too,
// so the pool gets it back.
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace fq {

class SpreadBullet : public Component {
  FQ_COMPONENT(SpreadBullet, Component)
 public:
  int numberBullet = 10;
  int damagePerBullet = 50;
  TemplateRef projectile;  // pooled by the scene's SpawnSystemHelper
  float bulletSpeed = 5;

  // Direction of shot i of n.
  static Vec2 DirectionOf(int i, int n);

  void onEnable() override;

 private:
  void Fire();
};

}  // namespace fq
