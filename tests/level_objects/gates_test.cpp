/*
 * Lifts, gates, switch-driven doors, show/hide platform rows and camera quakes are each built in a
 * fresh scene and checked after simulated time has passed. Objects that need setup are created
 * inactive, given their fields and then activated, so their start-up code sees finished values. A
 * hero parked at x -30 stays out of reach until a test moves it with place(). The tests then step
 * frames or seconds and read back positions, active flags, played sounds and the trace.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/scene/runner.h"
#include "game/camera/camera_play.h"
#include "game/input/default_value_keyboard.h"
#include "game/level_objects/elevator.h"
#include "game/level_objects/platform_controller.h"
#include "game/level_objects/the_gate.h"
#include "level_objects/support/kit_scene.h"

namespace fq {
namespace {

using test::KitScene;

struct ElevatorRig {
  Elevator* elevator = nullptr;
  GameObject* car = nullptr;
};

// Stop i sits at height ys[i] on x 0, so {0, 4, 8} gives stops 0 to 2, the numbers nextPoint uses.
// A list with no entry or one entry is accepted too, and makes the lift that must switch itself
// off. The world owns the objects; the rig only borrows pointers to them.
ElevatorRig elevatorWithStops(KitScene& s, std::initializer_list<float> ys) {
  GameObject& o = s.world.createObject("Elevator", nullptr, false);
  GameObject& car = s.world.createObject("Car");
  auto& e = o.addComponent<Elevator>();
  e.movingObj = &car;
  e.speed = 5;
  for (float y : ys) {
    GameObject& stop = s.world.createObject("Stop");
    stop.transform().setPosition(Vec2{0, y});
    e.paths.emplace_back(&stop);
  }
  e.clickSound.path = "sounds/menu_click.sfx.json";
  // Activation comes last because the stop count is checked at start-up: a lift activated before
  // its paths were filled would count too few stops and disable itself.
  o.setActive(true);
  return {&e, &car};
}

// The lift a level places: the hero on its car at the foot rides one stop per key press, the
// arrows show only while it rests with the hero there, and the trace says where it is.
TEST(Elevators, TheShippedLiftCarriesItsRiderOneStopPerPressAndTracesIt) {
  KitScene s;
  std::vector<std::string> errors;
  ASSERT_TRUE(s.world.templates().loadFolder(std::string(FQ_CONTENT_DIR) + "/templates", errors));
  Input& in = s.world.addSubsystem(std::make_unique<InputSubsystem>()).input;
  s.world.createObject("Keys").addComponent<DefaultValueKeyboard>().ElevatorUp = Key::Up;
  s.ground(0);
  s.hero({0.4f, 0});
  s.play();
  SpawnParams at;
  // The lift appears at x 0 while the hero already stands at 0.4, so the hero is at the foot
  // without walking there.
  at.position = Vec3{0, -0.5f, 0};
  GameObject* lift = s.world.instantiate("Elevator", at);
  ASSERT_NE(lift, nullptr);
  s.seconds(0.3);
  // A missing child gives a null pointer here, so the assertion below stops the test instead of
  // the lookup being dereferenced.
  GameObject* up = lift->transform().find("Stop 1/Up") ? &lift->transform().find("Stop 1/Up")->gameObject() : nullptr;
  ASSERT_NE(up, nullptr);
  EXPECT_TRUE(up->activeSelf()) << "the hero is at the foot and the car rests";
  // One frame down and one frame up make each call a fresh press. Without the released frame, a
  // second call would look like a key that is still held.
  auto press = [&] {
    in.setKey(Key::Up, true);
    s.frames(1);
    in.setKey(Key::Up, false);
    s.frames(1);
  };
  press();
  s.frames(10);
  EXPECT_FALSE(up->activeSelf()) << "hidden while it moves";
  EXPECT_EQ(s.world.traceFrame()["lifts"]["Elevator"]["moving"], true);
  s.seconds(3);
  Player* hero = s.player();
  ASSERT_NE(hero, nullptr);
  // The bound leaves half a unit of slack below the six-unit ride.
  EXPECT_GT(hero->transform().position().y, 5.5f) << "carried up six units from the floor at 0";
  EXPECT_TRUE(hero->isGrounded()) << "standing on the car";
  const Json lifts = s.world.traceFrame()["lifts"];
  EXPECT_EQ(lifts["Elevator"]["stop"], 1);
  EXPECT_EQ(lifts["Elevator"]["moving"], false);
  press();
  s.seconds(1);
  EXPECT_EQ(s.world.traceFrame()["lifts"]["Elevator"]["stop"], 1) << "up at the top stop does nothing";
}

TEST(Elevators, OneRequestOneStopAndNothingPastTheEnds) {
  KitScene s;
  s.hero({-30, 0});
  s.play();
  ElevatorRig r = elevatorWithStops(s, {0, 4, 8});
  s.frames(1);
  r.elevator->Down();
  EXPECT_EQ(r.elevator->nextPoint, 0);
  EXPECT_FALSE(r.elevator->isMoving) << "down at stop 0 does nothing";
  EXPECT_EQ(s.plays("sounds/menu_click.sfx.json"), 0u);
  r.elevator->Up();
  // Taken as units per second, speed 5 covers the 4 units in 0.8 s. A lift that ran on towards
  // stop 2 would be well above 4 after 1.5 s, so the wait also catches a missed stop.
  s.seconds(1.5);
  EXPECT_NEAR(r.car->transform().position().y, 4, 1e-4f) << "one stop";
  EXPECT_FALSE(r.elevator->isMoving);
  r.elevator->Up();
  s.seconds(1.5);
  r.elevator->Up();
  EXPECT_EQ(r.elevator->nextPoint, 2) << "up at the top stop does nothing";
  EXPECT_FALSE(r.elevator->isMoving);
  // Two requests were accepted, 0 to 1 and 1 to 2. The refused Down at the foot and Up at the top
  // must stay silent.
  EXPECT_EQ(s.plays("sounds/menu_click.sfx.json"), 2u);
  // The car is at 8 here, so the respawn has to bring it back to the first stop at height 0.
  r.elevator->IOnRespawn();
  EXPECT_FLOAT_EQ(r.car->transform().position().y, 0);
}

TEST(Elevators, TooFewStopsSwitchItOffAndItsRespawnIsSafe) {
  KitScene s;
  s.hero({-30, 0});
  s.play();
  ElevatorRig none = elevatorWithStops(s, {});
  ElevatorRig one = elevatorWithStops(s, {3});
  s.frames(1);
  EXPECT_FALSE(none.elevator->enabled());
  EXPECT_FALSE(one.elevator->enabled());
  EXPECT_TRUE(log::contains(log::Level::Error, "Elevator need atleast 2 points"));
  // With an empty path there is no first stop to return to, so the respawn must cope with that and
  // leave the car at 0.
  none.elevator->IOnRespawn();
  one.elevator->IOnRespawn();
  EXPECT_FLOAT_EQ(none.car->transform().position().y, 0);
}

TEST(Elevators, TheArrowsShowOnlyWhileTheHeroIsNearAndTheCarRests) {
  KitScene s;
  s.ground(0);
  s.hero({-30, 0});
  s.play();
  ElevatorRig r = elevatorWithStops(s, {0, 4});
  GameObject& zone = s.world.createObject("Stop0Trigger", nullptr, false);
  zone.transform().setPosition(Vec2{0, 1});
  auto& t = zone.addComponent<ElevatorTrigger>();
  t.elevator = r.elevator;
  GameObject& up = s.world.createObject("Up");
  GameObject& down = s.world.createObject("Down");
  t.UpButton = &up;
  t.DownButton = &down;
  zone.setActive(true);
  // The arrows are created active, so these frames with the hero far away must make the trigger
  // hide them.
  s.frames(10);
  EXPECT_FALSE(up.activeSelf());
  s.place({0, 0});
  s.frames(10);
  EXPECT_TRUE(up.activeSelf() && down.activeSelf());
  // The request goes through the trigger rather than the lift. The hero stays where it was, so the
  // car's motion alone accounts for the arrows vanishing.
  t.Up();
  s.frames(2);
  EXPECT_FALSE(up.activeSelf()) << "hidden while the car moves";
}

// The leaf is an object separate from the one holding the component, so it can rise while the
// gate's own position stays put. With radius 1, a hero at (0, 0) is 0.5 from a gate at (0, 0.5)
// and counts as near. The caller gets the leaf as the result and the component through `out`.
GameObject& gateAt(KitScene& s, Vec2 at, TheGate** out) {
  GameObject& o = s.world.createObject("Gate", nullptr, false);
  o.transform().setPosition(at);
  GameObject& leaf = s.world.createObject("Leaf");
  leaf.transform().setPosition(at);
  auto& g = o.addComponent<TheGate>();
  g.gate = &leaf;
  g.checkingRadius = 1;
  g.soundLocked.path = "sounds/hit.sfx.json";
  *out = &g;
  o.setActive(true);
  return leaf;
}

TEST(Gates, ALockedGateRefusesOncePerApproachAndOpensWithTheKeyUsingItUp) {
  KitScene s;
  s.ground(0);
  s.hero({-30, 0});
  s.play();
  TheGate* g = nullptr;
  GameObject& leaf = gateAt(s, {0, 0.5f}, &g);
  // The gate is already active, but no frame has run since, so the lock is in place before its
  // first check.
  g->isLocked = true;
  s.place({0, 0});
  s.seconds(2);
  EXPECT_EQ(s.plays("sounds/hit.sfx.json"), 1u) << "once while the hero waits";
  s.place({-30, 0});
  s.seconds(0.5);
  s.place({0, 0});
  s.seconds(0.5);
  EXPECT_EQ(s.plays("sounds/hit.sfx.json"), 2u) << "and once more on the next approach";
  EXPECT_FLOAT_EQ(leaf.transform().position().y, 0.5f);

  GameManager::Instance->isHasKey = true;
  // The hero was still at the gate when the key was granted, so it is moved away and back to make
  // a new approach.
  s.place({-30, 0});
  s.seconds(0.5);
  s.place({0, 0});
  s.seconds(0.3);
  EXPECT_FALSE(GameManager::Instance->isHasKey) << "the key is used up";
  EXPECT_FALSE(g->isLocked);
  EXPECT_FLOAT_EQ(leaf.transform().position().y, 0.5f) << "a second's pause first";
  s.seconds(3);
  // The leaf started at 0.5, so 3.5 means a rise of 3.
  EXPECT_NEAR(leaf.transform().position().y, 3.5f, 0.011f) << "then it rises moveY";
}

TEST(Doors, ASwitchRunsItsDoorUnderAQuakeThatEndsWithThePathAndLeavesAnUnneededKey) {
  struct Case {
    const char* name;
    bool isLoop;
  };
  for (Case k : {Case{"door that stops", false}, Case{"looping door", true}}) {
    KitScene s;
    s.hero({-30, 0});
    s.play();
    // A quake is a component on the camera's object, so the camera has to exist before the switch
    // is hit.
    s.world.createObject("MainCamera").addComponent<Camera>();
    GameObject& doorObject = s.world.createObject("Door", nullptr, false);
    doorObject.setLayer(LayerMask::nameToLayer("Platform"));
    doorObject.addComponent<BoxCollider2D>().size = {0.5f, 3};
    auto& door = doorObject.addComponent<PlatformController>();
    door.localWaypoints = {{0, 0, 0}, {0, 3, 0}};
    door.speed = 3;
    door.isLoop = k.isLoop;
    doorObject.setActive(true);
    GameObject& o = s.world.createObject("Switch", nullptr, false);
    auto& sw = o.addComponent<DoorSwitch>();
    sw.Door = &door;
    sw.useCameraShake = true;
    o.setActive(true);
    GameManager::Instance->isHasKey = true;
    s.frames(1);
    sw.TakeDamage(10, {}, nullptr, {});
    // The door covers 3 units at speed 3, about one second. This sample falls within the run, and
    // the next, 2.2 s after the hit, falls well past it.
    s.seconds(0.7);
    EXPECT_TRUE(CameraPlay::Running(s.world)) << k.name;
    s.seconds(1.5);
    EXPECT_FALSE(CameraPlay::Running(s.world)) << k.name << ": the quake ends with the door's path";
    // A looping door has no resting place to check, so its final height is left out.
    if (!k.isLoop) {
      EXPECT_NEAR(doorObject.transform().position().y, 3, 0.1f) << k.name;
    }
    EXPECT_TRUE(GameManager::Instance->isHasKey) << k.name << ": no key was needed, so none is taken";
  }
}

TEST(ShowHideRows, ThreePlatformsShowInPairs) {
  KitScene s;
  s.hero({-30, 0});
  s.play();
  GameObject& o = s.world.createObject("Row", nullptr, false);
  auto& row = o.addComponent<ShowHidePlatformer>();
  row.showTime = 1;
  std::vector<GameObject*> p;
  for (const char* n : {"A", "B", "C"}) {
    p.push_back(&s.world.createObject(n));
    row.platformers.emplace_back(p.back());
  }
  o.setActive(true);
  // Joins the names of the active platforms in creation order, so "AC" means that B is hidden.
  auto shown = [&] {
    std::string v;
    for (GameObject* x : p)
      if (x->activeSelf()) v += x->name();
    return v;
  };
  s.frames(1);
  EXPECT_EQ(shown(), "AC");
  // The extra 0.1 s puts this and the later samples just after a change, clear of the exact moment
  // of switching. The pairs repeat after three steps: AC, AB, BC, AC.
  s.seconds(1.1);
  EXPECT_EQ(shown(), "AB");
  s.seconds(1);
  EXPECT_EQ(shown(), "BC");
  s.seconds(1);
  EXPECT_EQ(shown(), "AC");
}

TEST(ShowHideRows, NoneActiveAtStartShowsNothing) {
  KitScene s;
  s.hero({-30, 0});
  s.play();
  GameObject& o = s.world.createObject("Row", nullptr, false);
  auto& row = o.addComponent<ShowHidePlatformer>();
  // The row's one platform starts inactive, so there is nothing to collect, and the row must keep
  // running on an empty list without showing it.
  row.platformers.emplace_back(&s.world.createObject("A", nullptr, false));
  o.setActive(true);
  s.seconds(2.5);
  EXPECT_TRUE(row.platformAvailable.empty());
  EXPECT_FALSE(row.platformers[0]->activeSelf());
}

TEST(Earthquakes, TwoQuakesStackAndEachEndsAfterItsOwnTime) {
  KitScene s;
  s.hero({-30, 0});
  s.play();
  Camera& cam = s.world.createObject("MainCamera").addComponent<Camera>();
  auto count = [&] {
    int n = 0;
    // An entry can be null, so it is tested before its type is read. The result adds 0 or 1 to the
    // count.
    for (const auto& c : cam.gameObject().components()) n += c && c->type().isA(CameraPlay_Shake::staticType());
    return n;
  };
  CameraPlay::EarthQuakeShake(s.world, 1, 30, 2);
  CameraPlay::EarthQuakeShake(s.world, 2, 30, 2);
  s.frames(2);
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(s.world.traceFrame()["quakes"], 2) << "the trace shows both";
  // By now the one-second quake has run out while the two-second one still has most of a second
  // left.
  s.seconds(1.1);
  EXPECT_EQ(count(), 1);
  s.seconds(1);
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(s.world.traceFrame()["quakes"], 0);
  // At 999 s this quake cannot run out during the test, so its end must come from StopEarthQuake.
  CameraPlay::EarthQuakeShake(s.world, 999, 30, 2);
  s.seconds(5);
  EXPECT_EQ(count(), 1) << "held";
  CameraPlay::StopEarthQuake(s.world);
  s.frames(1);
  EXPECT_EQ(count(), 0);
}

}  // namespace
}  // namespace fq
