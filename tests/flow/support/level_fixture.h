#pragma once
// A tiny level built in code for the flow, input and camera suites: physics and input
// subsystems, a hero (box, mover, Player), a game manager, and a component that records what the
// broadcast tells it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runner.h"
#include "game/core/game_types.h"
#include "game/flow/game_manager.h"
#include "game/player/controller2d.h"
#include "game/player/player.h"

namespace fq::testing {

// Records every event it hears, and can run a hook inside one.
class EventRecorder : public Component, public IListener {
  FQ_COMPONENT(EventRecorder, Component)
 public:
  std::vector<std::string> heard;
  std::function<void(const char*)> onEvent;
  void note(const char* e) {
    heard.push_back(e);
    if (onEvent) onEvent(e);
  }
  void IPlay() override { note("IPlay"); }
  void ISuccess() override { note("ISuccess"); }
  void IPause() override { note("IPause"); }
  void IUnPause() override { note("IUnPause"); }
  void IGameOver() override { note("IGameOver"); }
  void IOnRespawn() override { note("IOnRespawn"); }
  int count(std::string_view e) const { return static_cast<int>(std::count(heard.begin(), heard.end(), e)); }
};

struct Level {
  World world{7};
  InputSubsystem& input = world.addSubsystem(std::make_unique<InputSubsystem>());
  Level() {
    PhysicsWorld::install(world);
    log::setEcho(false);
    log::clearRecent();
  }

  static GameObject& addHeroParts(GameObject& o) {
    auto& box = o.addComponent<BoxCollider2D>();
    box.size = {0.8f, 1.2f};
    o.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    auto& mover = o.addComponent<Controller2D>();
    mover.collisionMask = mover.collisionMaskHorizontal = LayerMask::getMask({"Ground"});
    o.addComponent<Player>();
    return o;
  }
  GameObject& makeHero(Vec2 at, const char* name = "Hero") {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    return addHeroParts(o);
  }
  GameObject& makeGround(float topY = -0.5f) {
    GameObject& g = world.createObject("Ground");
    g.setLayer(LayerMask::nameToLayer("Ground"));
    g.transform().setPosition(Vec2{0, topY - 0.5f});
    g.addComponent<BoxCollider2D>().size = {400, 1};
    return g;
  }
  GameManager& makeManager() {
    GameObject& o = world.createObject("GameManager");
    return o.addComponent<GameManager>();
  }
  EventRecorder& makeRecorder(const char* name = "Listener", bool active = true) {
    GameObject& o = world.createObject(name, nullptr, active);
    return o.addComponent<EventRecorder>();
  }
  // Hero first, then the manager, in one batch, as a scene build does.
  GameManager& build(Vec2 heroAt = {0, 0}) {
    World::ActivationBatch batch(world);
    makeHero(heroAt);
    return makeManager();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step();
  }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
  Player* hero() const { return GameManager::Instance ? GameManager::Instance->Player.get() : nullptr; }
};

}  // namespace fq::testing
