/*
 * Builds a small world in which platform tests can step frames and measure positions. The
 * constructor clears state shared between tests and puts in a silent audio backend that counts
 * plays, and the factory helpers then fill the world. Moving bodies are assembled inactive,
 * switched on once configured, and followed by a transform sync so that physics knows their place
 * before the first frame. The edge helpers read collider bounds, not transforms.
 */
#include "platforms/support/platform_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/backend/audio_null.h"
#include "engine/core/log.h"
#include "game/flow/game_manager.h"
#include "game/persistence/global_value.h"
#include "game/run_state.h"

namespace fq::test {

PlatformScene::PlatformScene() {
  log::setEcho(false);
  log::clearRecent();
  resetRunState();
  AudioSubsystem::installNull(world);
}

// A zero also comes back when there is no audio subsystem or its backend is not the null one.
size_t PlatformScene::plays(const std::string& clip) const {
  auto* audio = world.subsystem<AudioSubsystem>();
  auto* null = audio ? dynamic_cast<NullAudioBackend*>(&audio->backend()) : nullptr;
  return null ? null->playCount(clip) : 0;
}

PlatformScene::~PlatformScene() = default;

GameObject& PlatformScene::ground(Rect r) {
  Rect rects[] = {r};
  GameObject& o = physics.createStaticBoxes("Ground", "Untagged", rects, "Ground");
  physics.syncTransforms();
  return o;
}

PlatformController& PlatformScene::platform(Vec2 centre, Vec2 size, std::initializer_list<Vec3> waypoints,
                                            float speed) {
  GameObject& o = world.createObject("Platform", nullptr, false);
  o.setLayer(LayerMask::nameToLayer("Platform"));
  o.transform().setPosition(centre);
  o.addComponent<BoxCollider2D>().size = size;
  PlatformController& p = o.addComponent<PlatformController>();
  p.passengerMask = LayerMask::getMask({"Player", "Enemy"});
  // As the templates: rays closer than the hero is wide, so none slips between them.
  p.verticalRayCount = 8;
  // Waypoints are offsets from the centre: {0, 4, 0} on a platform at {2, 1} means the world point
  // {2, 5}.
  p.localWaypoints = waypoints;
  p.speed = speed;
  o.setActive(true);
  physics.syncTransforms();
  return p;
}

Controller2D& PlatformScene::rider(Vec2 feet, Vec2 size, const char* layer) {
  GameObject& o = world.createObject("Rider", nullptr, false);
  o.setLayer(LayerMask::nameToLayer(layer));
  // Feet become a box centre: feet at 0.25 with height 1 put the transform at 0.75.
  o.transform().setPosition(Vec2{feet.x, feet.y + size.y / 2});
  o.addComponent<BoxCollider2D>().size = size;
  Controller2D& c = o.addComponent<Controller2D>();
  c.collisionMask = riderMask();
  o.setActive(true);
  physics.syncTransforms();
  return c;
}

Player& PlatformScene::hero(Vec2 feet) {
  GameObject& o = world.createObject("Hero", nullptr, false);
  o.setLayer(LayerMask::nameToLayer("Player"));
  o.transform().setPosition(Vec2{feet.x, feet.y + 0.5f});
  o.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  o.addComponent<BoxCollider2D>().size = {0.6f, 1.0f};
  o.addComponent<Controller2D>().collisionMask = riderMask();
  Player& p = o.addComponent<Player>();
  o.setActive(true);
  p.isPlaying = true;
  // Each call adds another GameManager to the world.
  world.createObject("GameManager").addComponent<GameManager>();
  physics.syncTransforms();
  return p;
}

float bottomOf(const Controller2D& c) { return c.colliderBounds().y; }
float topOf(const PlatformController& p) {
  Rect b = p.colliderBounds();
  // The rect's y is its lower edge, so a 0.5 thick platform centred on 0 gives -0.25 + 0.5 = 0.25.
  return b.y + b.h;
}

}  // namespace fq::test
