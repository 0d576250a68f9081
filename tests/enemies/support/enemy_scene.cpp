/*
 * Builds a small running level in code and gives the enemy tests handles to drive and inspect it.
 * The constructor installs the subsystems, then adds ground, hero, managers and sound, and steps
 * the world until play has begun. Tests then add enemies, step frames and look at the outcome by
 * object name, by sound count or through the hero. The hero is reached through the game manager's
 * static instance, so a scene's helpers act on whichever manager that instance currently names.
 */
#include "enemies/support/enemy_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/backend/audio_null.h"
#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runner.h"
#include "game/flow/sound_manager.h"
#include "game/persistence/persistence_subsystem.h"
#include "game/player/controller2d.h"

namespace fq::enemytest {

EnemyScene::EnemyScene() {
  log::setEcho(false);
  // Tests search the log for messages, so those of an earlier scene must not be left to match.
  log::clearRecent();
  world_ = std::make_unique<World>(3);
  World& w = *world_;
  w.addSubsystem(std::make_unique<InputSubsystem>());
  PhysicsWorld::install(w);
  AudioSubsystem::installNull(w);
  PersistenceSubsystem::install(w, {});  // kept in memory: stored counters and points

  GameObject& g = w.createObject("Ground");
  g.setLayer(LayerMask::nameToLayer("Ground"));
  g.transform().setPosition(Vec2{0, -1});
  g.addComponent<BoxCollider2D>().size = {40, 1};

  GameObject& h = w.createObject("Hero");
  h.setLayer(LayerMask::nameToLayer("Player"));
  h.addComponent<BoxCollider2D>().size = {0.8f, 1.2f};
  h.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  auto& mover = h.addComponent<Controller2D>();
  mover.collisionMask = mover.collisionMaskHorizontal = LayerMask::getMask({"Ground"});
  h.addComponent<Player>();
  // With a height of 1.2 the feet are at y = -0.4, just above the ground top at -0.5.
  h.transform().setPosition(Vec2{-15, 0.2f});

  w.createObject("GameManager").addComponent<GameManager>();
  w.createObject("Sound").addComponent<SoundManager>();
  // The manager leaves its menu state during the first frame, so StartGame comes after that.
  frames(2);
  gm().StartGame();
  frames(1);
}

EnemyScene::~EnemyScene() { world_.reset(); }

void EnemyScene::frames(int n) {
  for (int i = 0; i < n; ++i) world_->step();
}

// Gives 0 as well when there is no audio subsystem or its backend is not the null one.
size_t EnemyScene::plays(const std::string& clip) const {
  auto* audio = world_->subsystem<AudioSubsystem>();
  auto* null = audio ? dynamic_cast<NullAudioBackend*>(&audio->backend()) : nullptr;
  return null ? null->playCount(clip) : 0;
}

int EnemyScene::count(const std::string& name) const {
  int n = 0;
  world_->forEachObject([&](GameObject& o) { n += o.name() == name ? 1 : 0; });
  return n;
}

GameObject* EnemyScene::find(const std::string& name) const {
  GameObject* found = nullptr;
  // Visits the remaining objects too, but keeps the first match.
  world_->forEachObject([&](GameObject& o) {
    if (!found && o.name() == name) found = &o;
  });
  return found;
}

void EnemyScene::addMarkerTemplate(const std::string& name, bool body) {
  TemplateDef def;
  def.name = name;
  if (body) {
    def.components.push_back(ComponentDef{"Rigidbody2D", Json::object()});
    def.components.push_back(ComponentDef{"CircleCollider2D", Json{{"radius", 0.1}}});
  }
  world_->templates().add(def);
}

// One unit high and centred at y = 0, so the feet rest exactly on the ground top. The callers add
// the AI last, when collider, body and mover are in place.
GameObject& EnemyScene::enemyBody(const std::string& name, float x) {
  GameObject& e = world_->createObject(name);
  e.setLayer(LayerMask::nameToLayer("Enemy"));
  auto& box = e.addComponent<BoxCollider2D>();
  box.size = {0.8f, 1.0f};
  box.isTrigger = true;
  e.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  auto& mover = e.addComponent<Controller2D>();
  mover.collisionMask = mover.collisionMaskHorizontal = LayerMask::getMask({"Ground"});
  e.transform().setPosition(Vec2{x, 0.0f});
  return e;
}

EnemyAI& EnemyScene::walker(float x) { return enemyBody("Walker", x).addComponent<EnemyAI>(); }

EnemyGrounded& EnemyScene::soldier(float x) {
  auto& s = enemyBody("Soldier", x).addComponent<EnemyGrounded>();
  s.playerLayer = LayerMask::getMask({"Player"});
  return s;
}

void EnemyScene::placeHero(Vec2 p) {
  hero().transform().setPosition(p);
  // Clears the speed of an earlier fall or bounce, which would otherwise carry on from the new
  // place.
  hero().velocity = Vec3{};
}

}  // namespace fq::enemytest
