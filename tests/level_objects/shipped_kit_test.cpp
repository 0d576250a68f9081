// The kit's shipped templates, as a level places them: their wiring (child paths, handles, which
// collider is a trigger) is data no other test reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/colliders.h"
#include "engine/render/image_layer_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/enemy_ai.h"
#include "game/level_objects/smart_damage_object.h"
#include "game/level_objects/the_gate.h"
#include "level_objects/support/kit_scene.h"

namespace fq {
namespace {

using test::KitScene;

// Each test gets a fresh scene with the templates of the shipped content folder loaded into its
// world before the body runs. Because the load is asserted in SetUp, a folder that fails to load
// ends the test there instead of letting every later lookup fail.
struct ShippedKit : ::testing::Test {
  KitScene s;
  void SetUp() override {
    std::vector<std::string> errors;
    ASSERT_TRUE(s.world.templates().loadFolder(std::string(FQ_CONTENT_DIR) + "/templates", errors));
  }
  // Spawns a template at `at` with z = 0 and passes the result of instantiate straight on. The
  // tests assert that it is not null before using it, so a missing template fails at the placing
  // line.
  GameObject* place(const char* name, Vec2 at) {
    SpawnParams p;
    p.position = Vec3{at, 0};
    return s.world.instantiate(name, p);
  }
  // Counts by exact name and only objects active in the hierarchy, so an object that is hidden, or
  // whose parent is hidden, counts the same as one that has been destroyed.
  int count(const char* name) const {
    int n = 0;
    s.world.forEachObject([&](const GameObject& o) { n += o.name() == name && o.activeInHierarchy(); });
    return n;
  }
};

TEST_F(ShippedKit, AKeyBoxBumpedFromBelowLetsDownItsPlateAndLosesItsKey) {
  s.ground(0);
  Player& hero = s.hero({0, 0});
  s.play();
  // The hero is 1 unit tall and stands on y = 0, so its head is at 1 and the box hangs clear of it
  // until the jump. The plate is 6 units to the side, where the jump does not touch it.
  GameObject* box = place("KeyBox", {0, 3.2f});
  GameObject* plate = place("SteamValvePlate", {6, 2});
  ASSERT_TRUE(box && plate);
  // The box and the plate are separate templates, so the link between them is set by hand here,
  // before the first frame in which the box runs.
  box->getComponent<TriggerBoxKeyObstacle>()->target = plate;
  s.frames(2);
  EXPECT_FALSE(plate->activeSelf()) << "held back until the box is struck";
  hero.Jump();
  s.seconds(1);
  EXPECT_TRUE(plate->activeSelf());
  EXPECT_FALSE(box->transform().find("Key")->gameObject().activeSelf());
}

TEST_F(ShippedKit, TheSteamMineHurtsOnTouchAndBreaksUnderTwoShots) {
  s.ground(0);
  Player& hero = s.hero({0, 0});
  s.play();
  const int before = hero.Health();
  GameObject* mine = place("SteamMine", {0, 0.7f});
  ASSERT_NE(mine, nullptr);
  s.frames(3);
  EXPECT_EQ(hero.Health(), before - 30) << "a hurt, not a kill";
  auto* hit = mine->getComponent<SmartDamageObject>();
  // One blow of 30 has to leave the mine standing and the second has to remove it. Calling
  // TakeDamage directly keeps the number of shots exact, with no projectile that might miss.
  hit->TakeDamage(30, {}, &hero.gameObject(), {});
  s.frames(1);
  EXPECT_EQ(count("SteamMine"), 1);
  hit->TakeDamage(30, {}, &hero.gameObject(), {});
  s.frames(2);
  EXPECT_EQ(count("SteamMine"), 0);
  EXPECT_EQ(count("SteamPuff"), 1) << "it goes up in steam";
}

TEST_F(ShippedKit, TheFallingRowHangsCentredThenDropsOnTheHeroOnce) {
  s.ground(0);
  Player& hero = s.hero({0, 0});
  s.play();
  const int before = hero.Health();
  ASSERT_NE(place("FallingRow", {0.75f, 5}), nullptr);
  s.frames(2);
  // The objects are visited in no promised order, so the positions are sorted before the ends are
  // read. Four darts from -1.5 to 3.0 have their middle at 0.75, the x the row was placed at. With
  // even gaps of 1.5 one of them hangs at x = 0, over the hero.
  std::vector<float> xs;
  s.world.forEachObject([&](const GameObject& o) {
    if (o.name() == "FallingRowDart") xs.push_back(o.transform().position().x);
  });
  ASSERT_EQ(xs.size(), 4u);
  std::sort(xs.begin(), xs.end());
  EXPECT_FLOAT_EQ(xs.front(), -1.5f);
  EXPECT_FLOAT_EQ(xs.back(), 3.0f);
  s.seconds(0.6);
  EXPECT_EQ(hero.Health(), before) << "still hanging";
  // By now 2.1 s have passed since the first look. A loss of exactly 30 means one dart hit, and
  // the other three must also be gone by then.
  s.seconds(1.5);
  EXPECT_EQ(hero.Health(), before - 30) << "the dart above the hero struck it";
  EXPECT_EQ(count("FallingRowDart"), 0) << "each dart bursts on the hero or the ground";
}

TEST_F(ShippedKit, TheRailCartTakesItsRiderAlongAndItsRailStaysPut) {
  // The ground lies 5 units below the cart, so a hero that slips through the deck ends at a
  // negative y and fails the height check below.
  s.ground(-5);
  Player& hero = s.hero({0, 0.25f});
  s.play();
  GameObject* cart = place("RailCart", {0, 0});
  ASSERT_NE(cart, nullptr);
  s.seconds(4);
  EXPECT_GT(cart->transform().position().x, 5.0f);
  EXPECT_NEAR(hero.transform().position().x, cart->transform().position().x, 0.8f) << "rode along";
  EXPECT_GT(hero.transform().position().y, 0) << "on the deck, not fallen through";
  // The rail is searched for by name in the whole world, not under the cart, because it must have
  // no parent once the cart runs. As a child it would be carried along and its x would leave 0.
  const GameObject* rail = nullptr;
  s.world.forEachObject([&](const GameObject& o) {
    if (o.name() == "Rail") rail = &o;
  });
  ASSERT_NE(rail, nullptr);
  EXPECT_EQ(rail->transform().parent(), nullptr);
  EXPECT_FLOAT_EQ(rail->transform().position().x, 0);
}

TEST_F(ShippedKit, ASagPlateGivesUnderTheHeroLandingOnIt) {
  s.ground(0);
  s.hero({0, 2.5f});
  s.play();
  GameObject* plate = place("SagPlate", {0, 1.8f});
  ASSERT_NE(plate, nullptr);
  s.seconds(1);
  EXPECT_TRUE(plate->getComponent<Animator>()->getBool("contact"));
  // The hero's position is its middle, half a unit above its feet, so a y above 2.0 means feet
  // above 1.5. On the ground it would read 0.5.
  EXPECT_GT(s.player()->transform().position().y, 2.0f) << "and still holds the hero up";
}

TEST_F(ShippedKit, TheShellTriggerLoosesItsTwoShellsOnceAndTheyFlyAtTheHero) {
  s.ground(0);
  // The hero starts 30 units away, so the hidden shells can be checked before anything has entered
  // the trigger.
  s.hero({-30, 0});
  s.play();
  ASSERT_NE(place("BigShellTrigger", {0, 0}), nullptr);
  s.frames(2);
  EXPECT_EQ(count("Shell 1") + count("Shell 2"), 0) << "the placed shells wait hidden";
  // `s.place` moves the hero, while the fixture's own `place` spawns a template. The hero goes in,
  // out to x = -2 and in again, with three frames at each stop so that the enter and the exit are
  // both noticed.
  s.place({0, 0});
  s.frames(3);
  s.place({-2, 0});
  s.frames(3);
  s.place({0, 0});
  s.frames(3);
  EXPECT_EQ(count("Shell 1") + count("Shell 2"), 2) << "one pair per life, however often it is entered";
  // Both looks start from 0 and take the active shell's x. After 60 frames the difference must be
  // about 4, which is 4 units a second to the left. If neither look finds a shell, the difference
  // is 0 and the test fails.
  float x = 0;
  s.world.forEachObject([&](const GameObject& o) {
    if (o.name() == "Shell 1" && o.activeInHierarchy()) x = o.transform().position().x;
  });
  s.seconds(1);
  float later = 0;
  s.world.forEachObject([&](const GameObject& o) {
    if (o.name() == "Shell 1" && o.activeInHierarchy()) later = o.transform().position().x;
  });
  EXPECT_NEAR(x - later, 4, 0.3f) << "flying left at its speed";
}

TEST_F(ShippedKit, TheSteamBlastHurtsWhatIsInItOnceAndVanishes) {
  s.ground(0);
  Player& hero = s.hero({0, 0});
  s.play();
  const int before = hero.Health();
  ASSERT_NE(place("SteamBlast", {0.5f, 0.8f}), nullptr);
  s.seconds(0.3);
  EXPECT_EQ(hero.Health(), before - 30);
  s.seconds(1.5);
  // The blast has been around the hero for longer than one hit needs, so an unchanged loss of 30
  // shows that it does not strike again before it vanishes.
  EXPECT_EQ(hero.Health(), before - 30);
  EXPECT_EQ(count("SteamBlast"), 0);
}

TEST_F(ShippedKit, TheSlidingWallAppearsAndSlidesTogetherWhenTheHeroComes) {
  s.ground(0);
  s.hero({-10, 0});
  s.play();
  GameObject* wall = place("SlidingReveal", {3, 1.5f});
  ASSERT_NE(wall, nullptr);
  // The half is looked up before the first frame and kept as a reference, so its active flag can
  // be read both while it is hidden and after it is shown.
  GameObject& up = wall->transform().find("Up")->gameObject();
  s.frames(2);
  EXPECT_FALSE(up.activeSelf());
  s.place({0, 0});
  s.seconds(2);
  EXPECT_TRUE(up.activeSelf());
  // The height is local to the wall's root, so it does not depend on the y = 1.5 at which the wall
  // was placed.
  EXPECT_NEAR(up.transform().localPosition().y, 0.75f, 0.01f);
}

// The tripwire's beam runs from its eye along the floor; walking into it lights the lamp red and
// starts its hatch, which lets out its two monsters and no more.
TEST_F(ShippedKit, TheTripwireWakesItsHatchWhenTheHeroWalksIntoTheBeam) {
  s.ground(0);
  s.hero({-10, 0});
  s.play();
  GameObject* wire = place("TripwireHatch", {0, 0});
  ASSERT_NE(wire, nullptr);
  // Counts the enemies in the whole world. The scene places none of its own, so any that turn up
  // came from the hatch.
  auto walkers = [&] {
    std::vector<EnemyAI*> v;
    s.world.findObjectsOfType(v);
    return v.size();
  };
  s.seconds(3);
  EXPECT_EQ(walkers(), 0u) << "the hatch waits for the beam";
  const auto* lamp = wire->transform().find("Lamp")->gameObject().getComponent<SpriteRenderer>();
  // The colour is copied because `lamp` points at the live component, whose colour changes when
  // the wire is tripped.
  const Color armed = lamp->color;
  s.place({-3, 0});
  s.frames(2);
  EXPECT_NE(lamp->color, armed) << "tripped";
  // Eight seconds leave time for both monsters, and the exact count also fails if a third has come
  // out by then.
  s.seconds(8);
  EXPECT_EQ(walkers(), 2u);
}

// A pool drawn as a rectangle drifts the light on its water over exactly that rectangle.
TEST_F(ShippedKit, APoolsLightDriftsOverItsOwnBox) {
  s.ground(-5);
  s.hero({-20, -5});
  s.play();
  GameObject* pool = place("WaterZone", {0, -3});
  ASSERT_NE(pool, nullptr);
  pool->getComponent<BoxCollider2D>()->setSize({9, 3});  // as the level sizes a placed rectangle
  // The size was changed after the spawn, so the frames here let the water's image layer take it
  // over before regionSize is compared.
  s.frames(2);
  auto* light = pool->getComponent<ImageLayerRenderer>();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->layer().regionSize, Vec2(9, 3));
  const float before = light->textureOffset().x;
  s.seconds(2);
  EXPECT_GT(light->textureOffset().x, before);
}

}  // namespace
}  // namespace fq
