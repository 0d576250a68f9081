#pragma once
// A small headless level for the enemy suite: physics, null audio, a long ground from x = -20 to
// 20 at y = -1 (top at y = -0.5), a hero, the game manager and the sound manager, already Playing.
// Enemies are made in code with the same parts their templates carry.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "game/enemies/enemy_ai.h"
#include "game/enemies/enemy_grounded.h"
#include "game/flow/game_manager.h"
#include "game/player/player.h"

namespace fq::enemytest {

class EnemyScene {
 public:
  EnemyScene();
  ~EnemyScene();

  World& world() { return *world_; }
  Player& hero() { return *GameManager::Instance->Player; }
  GameManager& gm() { return *GameManager::Instance; }
  void frames(int n);
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
  size_t plays(const std::string& clip) const;
  // Objects alive whose name is `name` (spawned effects, items, shots).
  int count(const std::string& name) const;
  GameObject* find(const std::string& name) const;

  // A plain template of one named object (an effect, an item, a shot); `body` adds a dynamic body.
  void addMarkerTemplate(const std::string& name, bool body = false);

  // A walker standing on the ground at x, its feet on the ground top.
  EnemyAI& walker(float x);
  EnemyGrounded& soldier(float x);
  // Puts the hero at a point, still.
  void placeHero(Vec2 p);

 private:
  GameObject& enemyBody(const std::string& name, float x);
  std::unique_ptr<World> world_;
};

}  // namespace fq::enemytest
