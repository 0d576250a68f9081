#pragma once
// TornadoBullet: fires one shot to the right (and one to the left when two-directional) as soon
// as it is activated, then deactivates itself.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace fq {

class TornadoBullet : public Component {
  FQ_COMPONENT(TornadoBullet, Component)
 public:
  bool TA_twoDirection = true;
  int damagePerBullet = 50;
  TemplateRef projectile;
  float bulletSpeed = 5;
  AudioClipRef sound;

  void Init(bool twoDirection, int damagePerBullet, float bulletSpeed);

  void onEnable() override;
};

}  // namespace fq
