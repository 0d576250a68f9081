/*
 * Builds the small world the combat tests run in: the constructor resets shared run state,
 * installs the subsystems, registers the bullet and grenade templates, then creates the ground, a
 * fully wired hero and the manager, key and router objects. The hero's weapons refer to the
 * templates by name, so those are added before any object exists. Tests then add targets with
 * dummy(), advance the world frame by frame and read results from the dummies or from count().
 */
#include "combat/support/combat_scene.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/input/default_value_keyboard.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "game/persistence/persistence_subsystem.h"
#include "game/player/controller2d.h"
#include "game/player/grenade.h"
#include "game/projectiles/simple_projectile.h"
#include "game/run_state.h"

namespace fq::combattest {

FQ_REGISTER(Dummy) {}

namespace {

TemplateDef bulletTemplate() {
  TemplateDef t;
  t.name = "TestBullet";
  ComponentDef shot;
  shot.type = "SimpleProjectile";
  shot.fields = Json{{"Speed", 10}, {"timeToLive", 2}};
  t.components.push_back(shot);
  return t;
}

TemplateDef grenadeTemplate() {
  TemplateDef t;
  t.name = "TestGrenade";
  ComponentDef body;
  body.type = "Rigidbody2D";
  ComponentDef circle;
  circle.type = "CircleCollider2D";
  // A trigger overlaps what it meets instead of being pushed back by it; collisionLayer below
  // names the layers the grenade reacts to.
  circle.fields = Json{{"radius", 0.15}, {"isTrigger", true}};
  ComponentDef g;
  g.type = "Grenade";
  g.fields = Json{{"collisionLayer", Json::array({"Ground", "Enemy"})}};
  t.components = {body, circle, g};
  return t;
}

}  // namespace

// The members initialize in declaration order: the temporary folder exists before the world that
// persists into it and outlives it, and the world exists before the two references taken from it.
CombatScene::CombatScene()
    : owned(std::make_unique<World>(7)),
      world(*owned),
      input(world.addSubsystem(std::make_unique<InputSubsystem>()).input) {
  log::setEcho(false);
  log::clearRecent();
  resetRunState();
  PhysicsWorld::install(world);
  AudioSubsystem::installNull(world);
  PersistenceSubsystem::install(world, folder.path());
  world.templates().add(bulletTemplate());
  world.templates().add(grenadeTemplate());
  ControllerInput::SetInputMethod(true);

  // Stays in scope until the constructor returns, so every object below is created and wired
  // within one batch.
  World::ActivationBatch batch(world);
  GameObject& g = world.createObject("Ground");
  g.setLayer(LayerMask::nameToLayer("Ground"));
  g.transform().setPosition(Vec2{0, -0.5f});
  // Centred at y -0.5 and 1 high, so the top surface lies at y 0; the hero's 1.2 high box centred
  // at 0.6 starts exactly on it.
  g.addComponent<BoxCollider2D>().size = {200, 1};

  GameObject& h = world.createObject("Hero");
  h.setLayer(LayerMask::nameToLayer("Player"));
  h.transform().setPosition(Vec2{0, 0.6f});
  h.addComponent<BoxCollider2D>().size = {0.8f, 1.2f};
  h.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  auto& mover = h.addComponent<Controller2D>();
  // Dummies are on the "Enemy" layer, so leaving it out keeps them from blocking the mover.
  mover.collisionMask = mover.collisionMaskHorizontal = LayerMask::getMask({"Ground"});
  Animator& anim = h.addComponent<Animator>();
  anim.setController(loadAnimatorController(FQ_CONTENT_DIR "/anim/hero.controller.json"));
  hero = &h.addComponent<Player>();
  hero->_Grenade = TemplateRef{"TestGrenade"};

  GameObject& point = world.createObject("MeleePoint", &h);
  point.transform().setLocalPosition(Vec2{0.6f, 0});
  GameObject& detect = world.createObject("DetectEnemies", &h);
  melee = &h.addComponent<MeleeAttack>();
  melee->CollisionMask = LayerMask::getMask({"Enemy"});
  melee->damageToGive = 40;
  melee->MeleePoint = &point;
  melee->DetectEnemies = &detect;

  GameObject& muzzle = world.createObject("FirePoint", &h);
  // At 0.5 the muzzle is just outside the hero's box, whose half width is 0.4.
  muzzle.transform().setLocalPosition(Vec2{0.5f, 0.1f});
  gun = &h.addComponent<RangeAttack>();
  gun->FirePoint = &muzzle;
  gun->Projectile = TemplateRef{"TestBullet"};

  GameObject& throwAt = world.createObject("ThrowPosition", &h);
  throwAt.transform().setLocalPosition(Vec2{0.4f, 0.5f});
  hero->throwPosition = &throwAt;

  gm = &world.createObject("GameManager").addComponent<GameManager>();
  world.createObject("Keys").addComponent<DefaultValueKeyboard>();
  router = &world.createObject("Router").addComponent<ControllerInput>();
  (void)batch;
}

Dummy& CombatScene::dummy(float x, float y, Vec2 size, const char* name) {
  GameObject& o = world.createObject(name);
  o.setLayer(LayerMask::nameToLayer("Enemy"));
  // The position is the box's centre: y 0 with height 1.2 puts it at 0.6.
  o.transform().setPosition(Vec2{x, y + size.y / 2});
  o.addComponent<BoxCollider2D>().size = size;
  Dummy& d = o.addComponent<Dummy>();
  // Makes the new box's placement known to physics at once, without waiting for a step.
  if (PhysicsWorld* p = PhysicsWorld::of(world)) p->syncTransforms();
  return d;
}

int CombatScene::count(std::string_view name) const {
  int n = 0;
  // The comparison adds 1 for an exact name match and 0 otherwise.
  world.forEachObject([&](const GameObject& o) { n += o.name() == name; });
  return n;
}

}  // namespace fq::combattest
