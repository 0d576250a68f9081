#pragma once
// A headless world for the platform tests: static ground, platforms on layer "Platform" that carry
// the "Player" and "Enemy" layers, plain raycast-moved riders, and (when asked) a hero with the
// game manager that the trigger zones read it through.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/level_objects/platform_controller.h"
#include "game/player/controller2d.h"
#include "game/player/player.h"

namespace fq::test {

struct PlatformScene {
  PlatformScene();
  ~PlatformScene();

  World world;
  PhysicsWorld& physics = PhysicsWorld::install(world);

  static LayerMask riderMask() { return LayerMask::getMask({"Ground", "Platform"}); }

  // A box given by its lower-left corner and size.
  GameObject& ground(Rect r);
  // A platform whose box (size) is centred on `centre`; its path is `waypoints`, local to there.
  PlatformController& platform(Vec2 centre, Vec2 size, std::initializer_list<Vec3> waypoints, float speed);
  // A plain body standing with its feet at `feet`; nobody but platforms moves it.
  Controller2D& rider(Vec2 feet, Vec2 size = {0.6f, 1.0f}, const char* layer = "Player");
  // The hero (box 0.6 x 1) with its feet at `feet`, playing, and a game manager that knows it.
  Player& hero(Vec2 feet);

  // Plays of a sound (by its path) since the scene was made.
  size_t plays(const std::string& clip) const;

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step();
  }
};

float bottomOf(const Controller2D& c);
float topOf(const PlatformController& p);

}  // namespace fq::test
