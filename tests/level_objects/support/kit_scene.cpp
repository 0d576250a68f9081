/*
 * Builds the level that the kit's tests play in and moves things about in it. The constructor sets
 * up the log, run state and silent sound. Then a test adds ground and a hero, and play() lets the
 * managers start before it begins the game. Helpers that create or move a box sync the physics at
 * once, so a query made before the next frame sees the new place.
 */
#include "level_objects/support/kit_scene.h"

#include <gtest/gtest.h>

#include "engine/backend/audio_null.h"
#include "game/flow/level_manager.h"
#include "game/flow/sound_manager.h"
#include "game/persistence/global_value.h"
#include "game/run_state.h"

namespace fq::test {

FQ_REGISTER(DamageProbe) {}

// The assertion returns from this function only. The test is marked as failed, but its body goes
// on after the call.
void KitScene::addTemplate(const std::string& json) {
  std::string error;
  auto def = parseTemplate(Json::parse(json), "test", error);
  ASSERT_TRUE(def.has_value()) << error;
  world.templates().add(*def);
}

// The recent log and the run state live outside the world, so they are cleared here or one test
// would see what the last one left. The silent backend is installed before the SoundManager is
// created.
KitScene::KitScene() {
  log::setEcho(false);
  log::clearRecent();
  resetRunState();
  AudioSubsystem::installNull(world);
  world.createObject("SoundManager").addComponent<SoundManager>();
}

KitScene::~KitScene() = default;

// Counts plays only when the silent backend is installed; with another backend, or with no audio,
// it returns 0.
size_t KitScene::plays(const std::string& clip) const {
  auto* audio = world.subsystem<AudioSubsystem>();
  auto* null = audio ? dynamic_cast<NullAudioBackend*>(&audio->backend()) : nullptr;
  return null ? null->playCount(clip) : 0;
}

GameObject& KitScene::ground(float topY, float x, float width) {
  GameObject& g = world.createObject("Ground");
  g.setLayer(LayerMask::nameToLayer("Ground"));
  // The box is 1 high and placed by its middle, so its middle lies half a unit below the wanted
  // top.
  g.transform().setPosition(Vec2{x, topY - 0.5f});
  g.addComponent<BoxCollider2D>().size = {width, 1};
  physics.syncTransforms();
  return g;
}

Player& KitScene::hero(Vec2 feet) {
  // The batch stays open until the return, so it spans the hero's components and both managers.
  World::ActivationBatch batch(world);
  GameObject& o = world.createObject("Hero");
  o.setLayer(LayerMask::nameToLayer("Player"));
  o.transform().setPosition(Vec2{feet.x, feet.y + 0.5f});
  o.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  o.addComponent<BoxCollider2D>().size = {0.6f, 1.0f};
  auto& mover = o.addComponent<Controller2D>();
  mover.collisionMask = mover.collisionMaskHorizontal = LayerMask::getMask({"Ground", "Platform"});
  Player& p = o.addComponent<Player>();
  world.createObject("GameManager").addComponent<GameManager>();
  world.createObject("LevelManager").addComponent<LevelManager>();
  return p;
}

void KitScene::play() {
  frames(2);
  // Without hero() there is no GameManager, and only the frames are run. The two frames before
  // this give the managers time to start.
  if (GameManager* gm = GameManager::Instance.get()) gm->StartGame();
  frames(1);
}

GameObject& KitScene::zone(Vec2 centre, Vec2 size, const char* name) {
  GameObject& o = world.createObject(name);
  o.transform().setPosition(centre);
  auto& box = o.addComponent<BoxCollider2D>();
  box.size = size;
  box.isTrigger = true;
  physics.syncTransforms();
  return o;
}

GameObject& KitScene::solid(Vec2 centre, Vec2 size, const char* layer, const char* name) {
  GameObject& o = world.createObject(name);
  o.setLayer(LayerMask::nameToLayer(layer));
  o.transform().setPosition(centre);
  o.addComponent<BoxCollider2D>().size = size;
  physics.syncTransforms();
  return o;
}

// Does nothing when there is no player. The half unit turns the feet into the middle of the 1 unit
// high box, as in hero().
void KitScene::place(Vec2 feet) {
  if (Player* p = player()) {
    p->transform().setPosition(Vec2{feet.x, feet.y + 0.5f});
    physics.syncTransforms();
  }
}

}  // namespace fq::test
