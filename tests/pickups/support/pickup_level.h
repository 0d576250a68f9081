#pragma once
// A small level for the pick-up tests: a world with physics, null audio and a preference store in
// its own folder; ground, a hero, the game manager, level manager, sound manager, a HUD with its
// three scroll stars, and a damage recorder standing in for an enemy.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/test_level.h"
#include "engine/core/world.h"
#include "game/core/game_types.h"
#include "game/flow/game_manager.h"
#include "game/player/player.h"

namespace fq::pickuptest {

// Stands in for an enemy: notes every hit it takes.
class DamageRecorder : public Component, public ICanTakeDamage {
  FQ_COMPONENT(DamageRecorder, Component)
 public:
  struct Hit {
    float damage;
    Vec2 force;
    GameObject* instigator;
  };
  std::vector<Hit> hits;
  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3) override {
    hits.push_back({damage, force, instigator});
  }
};

struct LevelOptions {
  bool withGameMode = true;           // the menus' game-mode object (scrolls are recorded only with it)
  std::function<void(World&)> build;  // extra objects of the level scene
};

class PickupLevel {
 public:
  explicit PickupLevel(LevelOptions o = {});
  ~PickupLevel();

  World& world() { return level_.world(); }
  GameManager& gm() { return *GameManager::Instance; }
  Player& hero() { return *GameManager::Instance->Player; }
  size_t plays(const std::string& clip) const { return level_.plays(clip); }
  // The level scene again, same preference store (a later play-through).
  void reload() { level_.load("Level 1"); }
  void start();  // the first frames and the start of play
  void frames(int n) { level_.frames(n); }

 private:
  test::TestLevel level_;
  LevelOptions options_;
};

// A box on a layer, lower-left corner and size.
GameObject& solid(World& w, Rect r, const char* layer, const char* name = "Solid");
// A trigger object carrying component T (kinematic body, 0.6 x 0.6 trigger box) at `at`.
template <class T>
T& pickupAt(World& w, Vec2 at, const char* name);

}  // namespace fq::pickuptest

#include "engine/physics/colliders.h"

namespace fq::pickuptest {
template <class T>
T& pickupAt(World& w, Vec2 at, const char* name) {
  GameObject& o = w.createObject(name);
  o.transform().setPosition(at);
  o.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  auto& box = o.addComponent<BoxCollider2D>();
  box.size = {0.6f, 0.6f};
  box.isTrigger = true;
  return o.addComponent<T>();
}
}  // namespace fq::pickuptest
