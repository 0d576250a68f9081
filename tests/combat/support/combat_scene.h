#pragma once
// A headless level for the combat tests: ground, a hero carrying the shipped animation controller,
// the hammer strike (with its DetectEnemies marker), the gun (with a small bullet template) and a
// grenade template, the game manager, bindings and the input router, and dummies that count the
// hits they take. Persisted ammunition lives in a temporary folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "engine/core/world.h"
#include "engine/scene/runner.h"
#include "game/core/game_types.h"
#include "game/flow/game_manager.h"
#include "game/input/controller_input.h"
#include "game/player/melee_attack.h"
#include "game/player/player.h"
#include "game/player/range_attack.h"

namespace fq::combattest {

// Counts every TakeDamage call and remembers the last one.
class Dummy : public Component, public ICanTakeDamage {
  FQ_COMPONENT(Dummy, Component)
 public:
  int hits = 0;
  float total = 0;
  GameObject* lastInstigator = nullptr;  // compare only while the instigator lives
  std::string instigatorName;
  void TakeDamage(float damage, Vec2, GameObject* instigator, Vec3) override {
    ++hits;
    total += damage;
    lastInstigator = instigator;
    instigatorName = instigator ? instigator->name() : std::string();
  }
};

struct CombatScene {
  test::TempFolder folder;
  std::unique_ptr<World> owned;
  World& world;
  Input& input;
  GameManager* gm = nullptr;
  Player* hero = nullptr;
  MeleeAttack* melee = nullptr;
  RangeAttack* gun = nullptr;
  ControllerInput* router = nullptr;

  CombatScene();

  // A damageable box standing on the ground at x (its bottom at y), on the "Enemy" layer.
  Dummy& dummy(float x, float y = 0, Vec2 size = {0.8f, 1.2f}, const char* name = "Dummy");
  // Objects of this name alive now.
  int count(std::string_view name) const;
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step();
  }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
};

}  // namespace fq::combattest
