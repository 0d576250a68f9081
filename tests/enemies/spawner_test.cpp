// Spawners (AutoSpawn and its trigger) and the faults of the scene's pool.
#include <gtest/gtest.h>

#include "enemies/support/enemy_scene.h"
#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "game/core/spawn_system_helper.h"
#include "game/enemies/auto_spawn.h"
#include "game/persistence/global_value.h"

namespace fq::enemytest {
namespace {

// Registers three marker templates whose copies carry the template's name, so counting objects
// named A, B or C counts what a spawner made.
struct SpawnerScene : EnemyScene {
  SpawnerScene() {
    for (const char* t : {"A", "B", "C"}) addMarkerTemplate(t);
  }
  // The object is created inactive and switched on last, so the spawner wakes with its list,
  // maximum and start mode already set. Equal TimeMin and TimeMax leave the interval no spread,
  // which makes the frame counts in the tests predictable.
  AutoSpawn& spawner(const char* name, std::vector<TemplateRef> list, int max, bool autoStart, float t = 0) {
    GameObject& o = world().createObject(name, nullptr, false);
    o.transform().setPosition(Vec2{3, 1});
    AutoSpawn& a = o.addComponent<AutoSpawn>();
    a.SpawnObjects = std::move(list);
    a.maxItemsSpawned = max;
    a.autoSpawn = autoStart;
    a.TimeMin = a.TimeMax = t;
    a.spawnSound = AudioClipRef("sounds/pathed_spawn.sfx.json");
    o.setActive(true);
    return a;
  }
  int spawned() const { return count("A") + count("B") + count("C"); }
};

TEST(AutoSpawnChain, SpawnsExactlyTheMaximum) {
  struct Case {
    const char* name;
    int max;
    bool autoStart;  // false: started by hand, as its trigger does
    int expected;
  };
  // A maximum of zero or below must give no spawn at all, whether the chain starts by itself or
  // through Play.
  const Case cases[] = {
      {"auto, 3", 3, true, 3}, {"auto, default 7", 7, true, 7}, {"played, 3", 3, false, 3},
      {"auto, 0", 0, true, 0}, {"played, 0", 0, false, 0},      {"auto, negative", -2, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpawnerScene s;
    AutoSpawn& a = s.spawner("Spawner", {{"A"}}, c.max, c.autoStart);
    s.frames(1);
    if (!c.autoStart) a.Play();
    // With a zero interval one copy comes per frame, so 20 frames are ample for the largest case
    // (7) and would also expose an eighth copy.
    s.frames(20);
    EXPECT_EQ(s.spawned(), c.expected);
    EXPECT_EQ(a.counter, c.expected);
    EXPECT_EQ(s.plays("sounds/pathed_spawn.sfx.json"), size_t(c.expected));
  }
}

TEST(AutoSpawnChain, ZeroIntervalSpawnsOncePerFrameInListOrder) {
  SpawnerScene s;
  AutoSpawn& a = s.spawner("Spawner", {{"A"}, {"B"}, {"C"}}, 5, false);
  s.frames(1);
  // Play makes the first copy at once: the loop below counts before it steps a frame, and already
  // expects one A.
  a.Play();
  const char* expected[] = {"A", "B", "C", "A", "B"};
  int seen[3] = {0, 0, 0};
  for (const char* e : expected) {
    SCOPED_TRACE(e);
    // Compares the counts with those of the previous frame. On the fourth pass they go from {1, 1,
    // 1} to {2, 1, 1}: grown is 1, and the growth is at index 'A' - 'A' = 0, which shows the list
    // wrapping round.
    const int now[3] = {s.count("A"), s.count("B"), s.count("C")};
    int grown = 0;
    for (int i = 0; i < 3; ++i) grown += now[i] - seen[i];
    EXPECT_EQ(grown, 1);
    EXPECT_EQ(now[e[0] - 'A'], seen[e[0] - 'A'] + 1);
    for (int i = 0; i < 3; ++i) seen[i] = now[i];
    // The step after the fifth copy gives the chain a chance to overrun, so the total of 5 below
    // also tests the maximum.
    s.frames(1);
  }
  EXPECT_EQ(s.spawned(), 5);
  // Each copy stands where the spawner is, not parented to it.
  GameObject* one = s.find("B");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->parent(), nullptr);
  EXPECT_FLOAT_EQ(one->transform().position().x, 3);
}

TEST(AutoSpawnChain, EmptyListWarnsAndEnds) {
  SpawnerScene s;
  AutoSpawn& a = s.spawner("Spawner", {}, 3, true);
  s.frames(5);
  EXPECT_EQ(a.counter, 0);
  EXPECT_TRUE(log::contains(log::Level::Warning, "the list of templates is empty"));
}

TEST(AutoSpawnChain, IntervalEndingOutsidePlayingWaitsForPlay) {
  SpawnerScene s;
  AutoSpawn& a = s.spawner("Spawner", {{"A"}}, 3, true, 0.5f);
  s.frames(2);
  EXPECT_EQ(s.spawned(), 1);
  // Sets the field and does not call GameOver(), whose respawn would put the state back to Playing
  // after about 1.5 s.
  s.gm().State = GameState::GameOver;  // the interval ends during a game over
  s.seconds(1.5);
  EXPECT_EQ(s.spawned(), 1);
  s.gm().State = GameState::Playing;
  // Two copies are still due at 0.5 s apart, so 2 s covers them with room to spare.
  s.seconds(2);
  EXPECT_EQ(s.spawned(), 3);
  EXPECT_EQ(a.counter, 3);
}

TEST(AutoSpawnChain, DisablingStopsAndStoresTheCounter) {
  SpawnerScene s;
  AutoSpawn& a = s.spawner("Warehouse Spawner", {{"A"}}, 5, true, 0.5f);
  // The first copy comes at the start and the second after 0.5 s, hence at least 2 by 0.6 s.
  s.seconds(0.6);
  const int made = a.counter;
  EXPECT_GE(made, 2);
  a.gameObject().setActive(false);
  // The counter is stored under the name of the spawner's object, so two spawners of one name
  // would share an entry.
  EXPECT_EQ(GlobalValue::AutoSpawnGet("Warehouse Spawner"), made);
  a.gameObject().setActive(true);
  // Long enough for the three copies left of the five (3 x 0.5 s), had the chain gone on.
  s.seconds(2);
  EXPECT_EQ(a.counter, made);  // the chain died with the disable; nothing restarts it by itself
}

TEST(AutoSpawnTriggerFire, OnlyTheHerosOwnObjectFiresItOnce) {
  SpawnerScene s;
  AutoSpawn& a = s.spawner("Spawner", {{"A"}}, 10, false, 0.2f);
  GameObject& zone = s.world().createObject("Zone");
  zone.transform().setPosition(Vec2{8, 0});
  auto& box = zone.addComponent<BoxCollider2D>();
  // The zone spans x = 7 to 9, far from the hero, who starts at x = -15.
  box.size = {2, 3};
  box.isTrigger = true;
  AutoSpawnTrigger& trigger = zone.addComponent<AutoSpawnTrigger>();
  trigger.autoSpawnOwner = &a;

  // A child collider of the hero (its feet) inside the zone does not count.
  GameObject& feet = s.world().createObject("Feet", &s.hero().gameObject());
  // Moves the child into the zone while the hero's own collider stays outside, so a spawn here
  // could come from nothing but the feet.
  feet.transform().setPosition(Vec2{8, 0});
  auto& fb = feet.addComponent<BoxCollider2D>();
  fb.size = {0.2f, 0.2f};
  fb.isTrigger = true;
  s.frames(3);
  EXPECT_FALSE(trigger.isWorked);
  EXPECT_EQ(s.spawned(), 0);

  // The feet go before the hero arrives, which leaves its own collider to fire the trigger.
  s.world().destroy(&feet);
  s.placeHero({8, 0});
  s.frames(3);
  EXPECT_TRUE(trigger.isWorked);
  // Leaves and enters again while the first chain is running. From the first entry about 3 + 3 +
  // 30 frames pass, or 0.6 s, which at 0.2 s apart makes 3 or 4 copies; a second chain would add
  // about three more.
  s.placeHero({-10, 0.2f});
  s.frames(3);
  s.placeHero({8, 0});
  s.seconds(0.5);
  // One chain: about one spawn per 0.2 s, not two chains' worth.
  EXPECT_LE(a.counter, 4);
  EXPECT_GE(a.counter, 3);
}

// ---- the pool's faults ----

SpawnSystemHelper& makePool(World& w, std::vector<TemplateRef> t, std::vector<int> n) {
  // Filled while inactive, like the spawner above. The two lists run in parallel: the number at an
  // index is how many copies the template at that index gets.
  GameObject& o = w.createObject("SpawnSystem", nullptr, false);
  auto& pool = o.addComponent<SpawnSystemHelper>();
  pool.objectsToPreload = std::move(t);
  pool.objectsToPreloadTimes = std::move(n);
  o.setActive(true);
  return pool;
}

TEST(PoolFaults, DestroyedCopyIsReplacedNotHandedOut) {
  SpawnerScene s;
  makePool(s.world(), {{"A"}}, {2});
  s.frames(1);
  GameObject* first = SpawnSystemHelper::GetNextObject({"A"}, false);
  ASSERT_NE(first, nullptr);
  s.world().destroy(first);
  // Lets the destruction take effect, so the slot refers to a dead object when its turn comes
  // again.
  s.frames(1);
  // Uses up slot 1; the pool hands its two copies out in turn.
  SpawnSystemHelper::GetNextObject({"A"}, false);
  GameObject* again = SpawnSystemHelper::GetNextObject({"A"}, true);  // slot 0 once more
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->destroying());
  EXPECT_TRUE(again->activeSelf());
  EXPECT_TRUE(log::contains(log::Level::Error, "was destroyed"));
  // The new copy took the dead one's slot: the pool is back to two, not grown to three.
  EXPECT_EQ(s.count("A"), 2);
}

TEST(PoolFaults, EmptyOrMissingSizesAndTheInstanceAfterItsScene) {
  {
    // The inner block ends the scene before the last checks. Sizes are given for A (0) and B (3)
    // but not for C, which must count as no copies and not read past the end of the list.
    SpawnerScene s;
    makePool(s.world(), {{"A"}, {"B"}, {"C"}}, {0, 3});
    s.frames(1);
    EXPECT_TRUE(log::contains(log::Level::Warning, "get 0 copies"));
    EXPECT_EQ(SpawnSystemHelper::GetNextObject({"A"}, false), nullptr);
    EXPECT_TRUE(log::contains(log::Level::Error, "holds no copies"));
    EXPECT_NE(SpawnSystemHelper::GetNextObject({"B"}, false), nullptr);
    EXPECT_EQ(SpawnSystemHelper::GetNextObject({"C"}, false), nullptr);
  }
  // The scene is gone: its pool must not hand out copies of it.
  EXPECT_FALSE(SpawnSystemHelper::instance);
  // B had copies a moment ago, so a null result here shows that the lookup depends on the living
  // pool.
  EXPECT_EQ(SpawnSystemHelper::GetNextObject({"B"}, false), nullptr);
}

}  // namespace
}  // namespace fq::enemytest
