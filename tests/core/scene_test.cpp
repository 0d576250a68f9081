// Scenes: loading by name and index, asynchronous loads, objects kept across loads, the single
// instance pattern and the time scale reset.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "engine/core/world.h"

namespace fq {
namespace {

// Loads small scenes built by lambdas and checks when the switch happens, what survives it and how
// failures are reported. SetUp registers Boot, Level 1, Level 2 and a scene whose build fails,
// each creating a Manager that claims a single place in awake. loadScene and loadSceneAsync take
// effect through world.step(), while loadSceneNow switches inside the call. The counter and the
// single-instance record do not belong to the World, so SetUp resets them for each test.
int destroyedManagers = 0;

class Manager : public Component {
  FQ_COMPONENT(Manager, Component)
 public:
  void awake() override { SingleInstance<Manager>::claim(this, true); }
  void onDestroy() override { ++destroyedManagers; }
};
FQ_REGISTER(Manager) {}

struct SceneTest : ::testing::Test {
  World world;
  void SetUp() override {
    log::setEcho(false);
    destroyedManagers = 0;
    SingleInstance<Manager>::reset();
    for (int i = 0; i < 3; ++i) {
      SceneDef d;
      d.buildIndex = i;
      d.name = i == 0 ? "Boot" : "Level " + std::to_string(i);
      // i is captured by value because the lambda runs at load time, long after the loop has
      // ended.
      d.build = [i](World& w, const std::shared_ptr<void>&, std::string&) {
        w.createObject("scene-object-" + std::to_string(i));
        // Every scene carries a manager; only the first one lives.
        w.createObject("manager").addComponent<Manager>();
        return true;
      };
      world.scenes().add(d);
    }
    SceneDef broken;
    broken.name = "Broken";
    // Creates an object before it fails, so a test can check that a partial build is removed.
    broken.build = [](World& w, const std::shared_ptr<void>&, std::string& err) {
      w.createObject("half-built").addComponent<Manager>();
      err = "object 7: unknown template \"Sprnig\"";
      return false;
    };
    world.scenes().add(broken);
  }
};

TEST_F(SceneTest, LoadIsDeferredToTheEndOfTheFrameAndReplacesSceneObjects) {
  ASSERT_TRUE(world.loadSceneNow("Boot"));
  EXPECT_NE(world.find("scene-object-0"), nullptr);
  // true means only that the load was accepted; the switch itself waits for the next step.
  ASSERT_TRUE(world.loadScene(1));
  EXPECT_EQ(world.activeScene().name, "Boot") << "nothing changes before the frame ends";
  world.step();
  EXPECT_EQ(world.activeScene().name, "Level 1");
  EXPECT_EQ(world.activeScene().buildIndex, 1);
  EXPECT_EQ(world.find("scene-object-0"), nullptr);
  EXPECT_NE(world.find("scene-object-1"), nullptr);
}

TEST_F(SceneTest, PersistentSingleInstanceSurvivesAndLaterCopiesVanish) {
  world.loadSceneNow("Boot");
  Manager* first = SingleInstance<Manager>::instance();
  ASSERT_NE(first, nullptr);
  world.loadSceneNow("Level 1");
  world.loadSceneNow("Level 2");
  world.step();
  EXPECT_EQ(SingleInstance<Manager>::instance(), first);
  std::vector<Manager*> all;
  // Inactive objects are searched as well, so a copy that was merely switched off would still be
  // counted.
  world.findObjectsOfType(all, true);
  EXPECT_EQ(all.size(), 1u);
  EXPECT_EQ(destroyedManagers, 0) << "a copy that destroys itself in awake gets no onDestroy";
}

TEST_F(SceneTest, EverySceneChangeRestoresTimeScale) {
  world.loadSceneNow("Boot");
  // Two requests are in force at once, and the pause at 0 holds against the later 0.5.
  world.timeScale().request("pause", 0);
  world.setTimeScale(0.5f);
  world.step();
  EXPECT_EQ(world.time().timeScale, 0);
  world.loadScene("Level 1");
  // This step still runs the old scene and switches at its end; the next one is the new scene's
  // first full frame.
  world.step();
  world.step();
  EXPECT_EQ(world.time().timeScale, 1);
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndWaitsForActivation) {
  world.loadSceneNow("Boot");
  auto op = world.loadSceneAsync("Level 2");
  // Holds the switch back: progress may rise but never falls, and it stays at 0.9 with Boot still
  // active until this is set to true.
  op->allowSceneActivation = false;
  float last = -1;
  for (int i = 0; i < 5; ++i) {
    world.step();
    EXPECT_GE(op->progress(), last);
    last = op->progress();
  }
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(world.activeScene().name, "Boot");
  op->allowSceneActivation = true;
  world.step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(world.activeScene().name, "Level 2");
}

TEST_F(SceneTest, UnknownAndBrokenScenesAreReportedAndLeaveNothingRunning) {
  // An unknown name is refused inside the call, with a logged error, not at the end of the frame.
  EXPECT_FALSE(world.loadScene("Level 99"));
  EXPECT_TRUE(log::contains(log::Level::Error, "Level 99"));
  std::string err;
  EXPECT_FALSE(world.loadSceneNow("Broken", &err));
  EXPECT_NE(err.find("Sprnig"), std::string::npos);
  world.step();
  EXPECT_EQ(world.find("half-built"), nullptr);
  EXPECT_EQ(SingleInstance<Manager>::instance(), nullptr) << "a scene that fails to build does not start";
}

}  // namespace
}  // namespace fq
