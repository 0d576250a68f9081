#pragma once
// A headless scene for the projectile tests: physics, a game manager in Playing, optionally a hero,
// targets that record every hit, walls, and small shot and effect templates made in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/flow/game_manager.h"
#include "game/player/player.h"
#include "game/projectiles/simple_projectile.h"

namespace fq::shottest {

// Something damageable that notes each hit.
class Target : public Component, public ICanTakeDamage {
  FQ_COMPONENT(Target, Component)
 public:
  struct Hit {
    float damage;
    bool byProjectile;    // the instigator carried a Projectile
    GameObject* shooter;  // who is behind the hit
  };
  std::vector<Hit> hits;
  void TakeDamage(float damage, Vec2, GameObject* instigator, Vec3) override {
    hits.push_back({damage, instigator && instigator->getComponent<Projectile>(), Projectile::ShooterOf(instigator)});
  }
};

struct ShotScene {
  World world;
  PhysicsWorld& physics = PhysicsWorld::install(world);
  GameManager* gm = nullptr;
  Player* hero = nullptr;

  // Templates: "Spark" (an effect that removes itself), "Shot" (a simple projectile on the shots'
  // layer that hits Enemy, Ground and other shots, ending in a Spark).
  explicit ShotScene(bool withHero = false, Vec2 heroFeet = {-20, 0});

  Target& target(Vec2 center, Vec2 size = {0.5f, 2}, const char* layer = "Enemy");
  GameObject& wall(Rect r);
  // A plain (unpooled) copy of "Shot" at `at`, fired by `owner` along `dir`.
  SimpleProjectile& shot(Vec2 at, Vec2 dir, float speed, GameObject* owner, float damage = 0);
  GameObject& shooter(const char* name = "Shooter");

  int count(const std::string& name) const;
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step();
  }
};

}  // namespace fq::shottest
