/*
 * Builds the small world the projectile tests run in and hands them objects to shoot with and at.
 * The constructor registers the Spark and Shot templates first, since shot() later instantiates by
 * name, then steps the world once and puts the game in Playing. Builders that add a collider
 * finish by syncing transforms, so physics knows the new position before the next step. Tests then
 * advance the frames and read the outcome through count().
 */
#include "shot_scene.h"

#include "engine/core/log.h"
#include "game/player/controller2d.h"

namespace fq::shottest {

FQ_REGISTER(Target) {}

namespace {
void addTemplate(World& w, const char* text) {
  std::string err;
  auto def = parseTemplate(Json::parse(text), "test", err);
  // ASSERT_TRUE returns from this helper alone: after a bad template the test is marked failed,
  // but the constructor carries on without it.
  ASSERT_TRUE(def) << err;
  w.templates().add(*def);
}
}  // namespace

ShotScene::ShotScene(bool withHero, Vec2 heroFeet) {
  addTemplate(world, R"({"name": "Spark", "components": [{"type": "FxAutoRemove", "lifetime": 30}]})");
  addTemplate(world, R"({"name": "Shot", "layer": "Ignore Raycast", "components": [
      {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.1},
      {"type": "SimpleProjectile", "Speed": 10, "LayerCollision": ["Enemy", "Ground", "Ignore Raycast"],
       "Damage": 7, "timeToLive": 2, "DestroyEffect": "Spark"}]})");
  if (withHero) {
    GameObject& o = world.createObject("Hero", nullptr, false);
    o.setLayer(LayerMask::nameToLayer("Player"));
    // The box is 1 high and centred on the object, so its centre sits 0.5 above the feet.
    o.transform().setPosition(Vec2{heroFeet.x, heroFeet.y + 0.5f});
    o.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    o.addComponent<BoxCollider2D>().size = {0.6f, 1.0f};
    o.addComponent<Controller2D>().collisionMask = LayerMask::getMask({"Ground"});
    hero = &o.addComponent<Player>();
    o.setActive(true);
    hero->isPlaying = true;
  }
  gm = &world.createObject("GameManager").addComponent<GameManager>();
  // This step lets the new objects start up. State and isPlaying are set after it, so that startup
  // code cannot overwrite them.
  world.step();
  gm->State = GameState::Playing;
  if (hero) hero->isPlaying = true;
  physics.syncTransforms();
}

Target& ShotScene::target(Vec2 center, Vec2 size, const char* layer) {
  GameObject& o = world.createObject("Target", nullptr, false);
  o.setLayer(LayerMask::nameToLayer(layer));
  o.transform().setPosition(center);
  o.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  o.addComponent<BoxCollider2D>().size = size;
  Target& t = o.addComponent<Target>();
  o.setActive(true);
  physics.syncTransforms();
  return t;
}

GameObject& ShotScene::wall(Rect r) {
  Rect rects[] = {r};
  GameObject& o = physics.createStaticBoxes("Ground", "Untagged", rects, "Wall");
  physics.syncTransforms();
  return o;
}

GameObject& ShotScene::shooter(const char* name) { return world.createObject(name); }

SimpleProjectile& ShotScene::shot(Vec2 at, Vec2 dir, float speed, GameObject* owner, float damage) {
  SpawnParams p;
  p.position = Vec3{at.x, at.y, 0};
  GameObject* o = world.instantiate("Shot", p);
  EXPECT_NE(o, nullptr);
  auto* s = o->getComponent<SimpleProjectile>();
  // The copy exists before it has an owner, direction or speed, so this must run before the next
  // step. Damage is cut to a whole number: 7.9 becomes 7.
  s->Initialize(owner, dir, Vec2{}, false, false, int(damage), speed);
  physics.syncTransforms();
  return *s;
}

int ShotScene::count(const std::string& name) const {
  int n = 0;
  world.forEachObject([&](GameObject& o) {
    // Objects already marked for destruction are left out, so a shot that has just ended no longer
    // counts.
    if (o.name() == name && !o.destroying()) ++n;
  });
  return n;
}

}  // namespace fq::shottest
