#pragma once
// FallingProjectileBullet: a row of numberBullet projectiles, space apart and centred where the row
// was placed, that hang for `delay` seconds and then drop. Projectiles of one row pass through each
// other; each explodes on what it hits (hurting it when damageable) and can be shot down once it
// falls. The row keeps weak handles: a projectile gone early is simply skipped.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/physics/layers.h"
#include "game/core/game_types.h"

namespace fq {

class FallingProjectileBulletBullet;

class FallingProjectileBullet : public Component {
  FQ_COMPONENT(FallingProjectileBullet, Component)
 public:
  TemplateRef bullet;
  float speed = 10;
  float delay = 1;
  float space = 1.5f;
  int numberBullet = 4;
  std::vector<Handle<FallingProjectileBulletBullet>> bullets;

  void Init(int _numberBulet, float _delay, float _speed, float _space) {
    numberBullet = _numberBulet;
    delay = _delay;
    speed = _speed;
    space = _space;
  }
  void Action();
  void RemoveAllBullets();
  void start() override;
};

class FallingProjectileBulletBullet : public Component, public ICanTakeDamage {
  FQ_COMPONENT(FallingProjectileBulletBullet, Component)
 public:
  LayerMask targetLayer;
  float speed = 1;
  TemplateRef ExplosionFX;
  AudioClipRef soundExplosion;
  int damageToGive = 100;
  float timeDestroy = 10;  // not read
  Vec2 direction;
  Handle<GameObject> Owner;
  bool allowMoving = false;

  void Action(Vec2 _direction, float _speed, GameObject* _owner);
  void start() override { allowMoving = false; }
  void update() override;
  void onTriggerEnter(Collider2D& other) override;
  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;

 private:
  void explode();
};

}  // namespace fq
