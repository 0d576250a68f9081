#pragma once
// A headless level built in code for the mover and hero tests: static boxes and polygons through
// the physics world, a plain moving body, and a hero (Player + Controller2D + box).
#include <initializer_list>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "game/player/controller2d.h"
#include "game/player/player.h"

namespace fq::test {

struct HeroScene {
  World world;
  PhysicsWorld& physics = PhysicsWorld::install(world);

  static LayerMask groundMask() { return LayerMask::getMask({"Ground", "Platform"}); }

  // A box given by its lower-left corner and size.
  GameObject& box(Rect r, const char* layer = "Ground", const char* tag = "Untagged");
  GameObject& polygon(std::initializer_list<Vec2> points, const char* layer = "Ground");
  // A body whose box has its bottom centre at `feet`.
  // Left inactive when asked, so that companions can be added before it wakes.
  Controller2D& body(Vec2 feet, Vec2 size = {1, 1}, LayerMask mask = groundMask(), const char* layer = "Enemy",
                     bool activate = true);
  // The hero, playing, its feet at `feet` (box 0.6 x 1).
  Player& hero(Vec2 feet);

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step();
  }
};

float bottomOf(const Controller2D& c);
float leftOf(const Controller2D& c);

}  // namespace fq::test
