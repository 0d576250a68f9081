#pragma once
// A headless level for the level-kit suite: ground, a hero with its game manager and level
// manager, playing once `play()` has run, and helpers that place trigger zones and solid props.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/flow/game_manager.h"
#include "game/player/controller2d.h"
#include "game/player/player.h"

namespace fq::test {

// Records the blows it takes.
class DamageProbe : public Component, public ICanTakeDamage {
  FQ_COMPONENT(DamageProbe, Component)
 public:
  struct Blow {
    float damage;
    Vec2 force;
    GameObject* instigator;
    Vec3 hitPoint;
  };
  std::vector<Blow> blows;
  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override {
    blows.push_back({damage, force, instigator, hitPoint});
  }
};

struct KitScene {
  KitScene();
  ~KitScene();

  World world{11};
  PhysicsWorld& physics = PhysicsWorld::install(world);

  // Ground whose top is at y = topY, 400 wide centred on x = 0.
  GameObject& ground(float topY = 0, float x = 0, float width = 400);
  // The hero with its feet at `feet`, the game manager and the level manager; call play() next.
  Player& hero(Vec2 feet = {0, 0});
  // Runs the first frames and StartGame: state Playing, the hero playing.
  void play();
  // A trigger box centred on `centre`, on layer "Default"; components are added by the caller.
  GameObject& zone(Vec2 centre, Vec2 size, const char* name = "Zone");
  // A solid box on `layer` centred on `centre`.
  GameObject& solid(Vec2 centre, Vec2 size, const char* layer = "Platform", const char* name = "Solid");

  Player* player() const { return GameManager::Instance ? GameManager::Instance->Player.get() : nullptr; }
  GameState state() const { return GameManager::Instance ? GameManager::Instance->State : GameState::Menu; }
  size_t plays(const std::string& clip) const;
  // Adds a template given as JSON text (fails the test when it does not parse).
  void addTemplate(const std::string& json);

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step();
  }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
  // Puts the hero's feet at `feet` (its collider follows at once).
  void place(Vec2 feet);
};

}  // namespace fq::test
