// The object pool and the one life cycle it shares with shots: pooled copies are deactivated and
// reused with a fresh life, plain copies destroyed.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/particle_emitter.h"
#include "game/core/spawn_system_helper.h"
#include "game/projectiles/fx_auto_remove.h"
#include "game/projectiles/spread_bullet.h"
#include "support/shot_scene.h"

namespace fq::shottest {
namespace {

struct PoolScene : ShotScene {
  SpawnSystemHelper* pool = nullptr;
  PoolScene(std::vector<TemplateRef> templates, std::vector<int> sizes) {
    GameObject& o = world.createObject("SpawnSystem", nullptr, false);
    pool = &o.addComponent<SpawnSystemHelper>();
    pool->objectsToPreload = std::move(templates);
    pool->objectsToPreloadTimes = std::move(sizes);
    o.setActive(true);
    frames(1);
  }
};

TEST(Pool, HandsOutCopiesInAFixedCycle) {
  PoolScene s({{"Shot"}}, {4});
  ASSERT_TRUE(SpawnSystemHelper::AllObjectsLoaded());
  std::vector<GameObject*> got;
  for (int i = 0; i < 6; ++i) got.push_back(SpawnSystemHelper::GetNextObject({"Shot"}, false));
  for (GameObject* g : got) ASSERT_NE(g, nullptr);
  EXPECT_EQ(got[4], got[0]);
  EXPECT_EQ(got[5], got[1]);
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) EXPECT_NE(got[size_t(i)], got[size_t(j)]);
  EXPECT_FALSE(got[2]->activeSelf());  // waiting copies are parked inactive
  EXPECT_FLOAT_EQ(got[2]->transform().position().y, 100);
  EXPECT_TRUE(SpawnSystemHelper::GetNextObject({"Shot"}, true)->activeSelf());
}

TEST(Pool, UnknownTemplatesAreReported) {
  PoolScene s({{"Shot"}}, {2});
  EXPECT_EQ(SpawnSystemHelper::GetNextObject({"Rocket"}, true), nullptr);
  EXPECT_TRUE(log::contains("\"Rocket\" has not been preloaded"));
  SpawnSystemHelper::UnloadObjects({"Rocket"});
  EXPECT_TRUE(log::contains("no preloaded objects for \"Rocket\""));
  // Held by handle: once unloaded, the copy's memory is gone and a raw pointer must not be read.
  Handle<GameObject> copy(SpawnSystemHelper::GetNextObject({"Shot"}, false));
  ASSERT_TRUE(copy);
  SpawnSystemHelper::UnloadObjects({"Shot"});
  s.frames(1);
  EXPECT_FALSE(copy);
  EXPECT_EQ(SpawnSystemHelper::GetNextObject({"Shot"}, false), nullptr);
}

TEST(Pool, MissingPoolSizesAreSkippedNotRead) {
  PoolScene s({{"Shot"}, {"Spark"}}, {2});
  EXPECT_NE(SpawnSystemHelper::GetNextObject({"Shot"}, false), nullptr);
  EXPECT_EQ(SpawnSystemHelper::GetNextObject({"Spark"}, false), nullptr);
}

// A shot that ends: a pooled copy is deactivated and kept, a plain one destroyed.
TEST(Pool, PooledShotsAreDeactivatedPlainShotsDestroyed) {
  for (bool pooled : {true, false}) {
    SCOPED_TRACE(pooled ? "pooled" : "plain");
    PoolScene s({{"Shot"}}, {2});
    GameObject& gun = s.shooter();
    s.target({0.5f, 0});
    SimpleProjectile* shot = nullptr;
    if (pooled) {
      GameObject* o = SpawnSystemHelper::GetNextObject({"Shot"}, false);
      o->transform().setPosition(Vec2{0, 0});
      shot = o->getComponent<SimpleProjectile>();
      shot->Initialize(&gun, {1, 0}, {}, false, false, 0, 60.0f);
      o->setActive(true);
      s.physics.syncTransforms();
    } else {
      shot = &s.shot({0, 0}, {1, 0}, 60, &gun);
    }
    Handle<GameObject> h(&shot->gameObject());
    s.frames(2);
    ASSERT_EQ(bool(h), pooled);
    if (pooled) {
      EXPECT_FALSE(h->activeSelf());
    }
    EXPECT_EQ(s.count("Spark"), 1);
  }
}

// A copy handed out again starts a fresh life: it must not remember where it was, how long it had
// left or that it was frozen.
TEST(Pool, AReusedCopyStartsAFreshLife) {
  PoolScene s({{"Shot"}}, {1});
  GameObject& gun = s.shooter();
  GameObject* o = SpawnSystemHelper::GetNextObject({"Shot"}, false);
  auto* shot = o->getComponent<SimpleProjectile>();
  shot->Initialize(&gun, {1, 0}, {}, false, false, 0, 1.0f);
  o->setActive(true);
  s.frames(90);  // 1.5 of its 2 seconds
  shot->isStop = true;
  shot->End();
  ASSERT_FALSE(o->activeSelf());

  // A wall between where it ended and where it is used next must not be hit.
  s.wall({5, -1, 0.2f, 2});
  Target& t = s.target({20.5f, 0});
  ASSERT_EQ(SpawnSystemHelper::GetNextObject({"Shot"}, false), o);
  o->transform().setPosition(Vec2{20, 0});
  shot->Initialize(&gun, {1, 0}, {}, false, false, 0, 6.0f);
  o->setActive(true);
  EXPECT_FALSE(shot->isStop);
  EXPECT_FLOAT_EQ(shot->timeToLive, 2);
  EXPECT_EQ(shot->lastPosition, (Vec2{20, 0}));
  s.frames(40);
  EXPECT_EQ(t.hits.size(), 1u);
}

// End effects come and go with every shot: with a pool in the scene a spent one is put away and
// the next one of its kind reuses it, playing from its start at the new place; without a pool each
// is its own object, destroyed when its time is up.
// Both ways an effect ends by itself (the shots' and the enemies' hit sparks and puffs) count.
TEST(Pool, SpentEffectsAreReusedWhenTheSceneHasAPool) {
  const char* const removers[] = {R"({"type": "FxAutoRemove", "lifetime": 0.1})",
                                  R"({"type": "TimedRemoval", "lifeTime": 0.1})"};
  auto run = [](ShotScene& s, bool withPool, const char* remover) {
    std::string err;
    auto puff = parseTemplate(Json::parse(std::string(R"({"name": "Puff", "components": [
        {"type": "ParticleEmitter", "looping": false, "duration": 0.1, "rateOverTime": 0,
         "bursts": [[0, 5]], "startLifetime": 5, "maxParticles": 10}, )") +
                                          remover + "]}"),
                              "test", err);
    ASSERT_TRUE(puff) << err;
    s.world.templates().add(*puff);
    Handle<GameObject> first(SpawnEffect(s.world, {"Puff"}, Vec3{1, 0, 0}));
    ASSERT_TRUE(first);
    s.frames(3);
    EXPECT_TRUE(first->activeSelf());
    s.frames(10);  // past its 0.1 s
    ASSERT_EQ(bool(first), withPool);
    GameObject* second = SpawnEffect(s.world, {"Puff"}, Vec3{5, 2, 0});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second == first.get(), withPool);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(second->transform().position2(), (Vec2{5, 2}));
    auto* emitter = second->getComponent<ParticleEmitter>();
    ASSERT_NE(emitter, nullptr);
    EXPECT_TRUE(emitter->isPlaying());  // its one burst was over long ago in its first life
    s.frames(2);
    EXPECT_EQ(emitter->particleCount(), 5);
    EXPECT_EQ(s.count("Puff"), 1);
  };
  for (const char* remover : removers) {
    SCOPED_TRACE(remover);
    {
      SCOPED_TRACE("pool");
      PoolScene s({{"Shot"}}, {1});
      run(s, true, remover);
    }
    {
      SCOPED_TRACE("no pool");
      ShotScene s;
      run(s, false, remover);
    }
  }
}

// Released twice (a shot that ends and is put away by its spawner too): listed once, so two
// later effects are two objects.
TEST(Pool, ACopyReleasedTwiceIsHandedOutOnce) {
  PoolScene s({{"Shot"}}, {1});
  GameObject* a = SpawnSystemHelper::Spawn(s.world, {"Spark"}, Vec3{});
  ASSERT_NE(a, nullptr);
  SpawnSystemHelper::Release(*a);
  SpawnSystemHelper::Release(*a);
  EXPECT_FALSE(a->activeSelf());
  GameObject* b = SpawnSystemHelper::Spawn(s.world, {"Spark"}, Vec3{});
  GameObject* c = SpawnSystemHelper::Spawn(s.world, {"Spark"}, Vec3{});
  EXPECT_EQ(b, a);
  EXPECT_NE(c, a);
  EXPECT_TRUE(b->activeSelf() && c->activeSelf());
}

TEST(Spread, TenShotsGoOutEvery36Degrees) {
  PoolScene s({{"Shot"}}, {10});
  GameObject& spreader = s.world.createObject("Spreader", nullptr, false);
  spreader.transform().setPosition(Vec2{3, 4});
  auto& sb = spreader.addComponent<SpreadBullet>();
  sb.projectile = {"Shot"};
  sb.damagePerBullet = 12;
  sb.bulletSpeed = 8;
  spreader.setActive(true);
  EXPECT_FALSE(spreader.activeSelf());
  std::vector<SimpleProjectile*> shots;
  s.world.findObjectsOfType(shots);
  ASSERT_EQ(shots.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    SimpleProjectile* p = shots[size_t(i)];
    const float deg = 36.0f * float(i);
    EXPECT_NEAR(p->Direction.x, std::cos(deg * 3.14159265f / 180), 1e-5) << i;
    EXPECT_NEAR(p->Direction.y, std::sin(deg * 3.14159265f / 180), 1e-5) << i;
    EXPECT_EQ(p->Owner(), &spreader);
    EXPECT_FLOAT_EQ(p->NewDamage, 12);
    EXPECT_FLOAT_EQ(p->Speed, 8);
    EXPECT_EQ(p->transform().position2(), (Vec2{3, 4}));
  }
}

// Outside Playing a spreader fires nothing; a pooled one goes back to its pool.
TEST(Spread, RefusedOutsidePlaying) {
  for (bool pooled : {true, false}) {
    SCOPED_TRACE(pooled ? "pooled" : "plain");
    ShotScene base;
    std::string err;
    auto def = parseTemplate(Json::parse(R"({"name": "Spread", "components": [
        {"type": "SpreadBullet", "projectile": "Shot", "numberBullet": 4}]})"),
                             "test", err);
    base.world.templates().add(*def);
    GameObject& poolObj = base.world.createObject("SpawnSystem", nullptr, false);
    auto& pool = poolObj.addComponent<SpawnSystemHelper>();
    pool.objectsToPreload = {{"Shot"}, {"Spread"}};
    pool.objectsToPreloadTimes = {4, 1};
    poolObj.setActive(true);
    base.frames(1);
    base.gm->State = GameState::Pause;
    GameObject* spreader =
        pooled ? SpawnSystemHelper::GetNextObject({"Spread"}, true) : base.world.instantiate("Spread");
    ASSERT_NE(spreader, nullptr);
    EXPECT_EQ(spreader->activeSelf(), !pooled);
    std::vector<SimpleProjectile*> shots;
    base.world.findObjectsOfType(shots);
    EXPECT_TRUE(shots.empty());
  }
}

}  // namespace
}  // namespace fq::shottest
