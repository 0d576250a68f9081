// Death and respawn: lives, the advert pacing, the game-over path without lives, the continue,
// checkpoints, kill requests from a replaced hero, and levels entered without the level select.
#include "engine/physics/colliders.h"
#include "game/camera/camera_follow.h"
#include "game/flow/check_point.h"
#include "game/persistence/global_value.h"
#include "run/support/run_level.h"

namespace fq::runtest {
namespace {

// Lets a test run code of its own at the moment the level announces a respawn. Without a callback
// the notice does nothing.
class RespawnHook : public Component, public IListener {
  FQ_COMPONENT(RespawnHook, Component)
 public:
  std::function<void()> onRespawn;
  void IOnRespawn() override {
    if (onRespawn) onRespawn();
  }
};
FQ_REGISTER(RespawnHook) {}

// The run is not used: the kill goes through the static instance, so it reaches the level that is
// loaded at the time.
void die(RunLevel&) { LevelManager::Instance->KillPlayer(); }

TEST(DeathTest, FallingOutOfTheLevelTakesExactlyOneLife) {
  RunLevel run;
  CameraFollow& cam = run.world().createObject("Camera").addComponent<CameraFollow>();
  run.start();
  // The hero is put at x 40 while the ground ends at 20, so it drops past the camera's lower limit
  // of -6, and that is what kills it.
  cam._min = {-100, -6};
  cam._max = {100, 100};
  Player* first = run.hero();
  first->transform().setPosition(Vec2{40, 0.2f});  // past the ground's end
  run.seconds(1.2);
  EXPECT_EQ(run.gm().State, GameState::GameOver);
  // Long enough for the respawn, and for a second charge for the same fall to show up in the
  // lives.
  run.seconds(2);
  EXPECT_EQ(GlobalValue::SavedLives(), 9);
  ASSERT_NE(run.hero(), nullptr);
  // Only the address is compared; the old hero may be gone by now and must not be read through
  // this pointer.
  EXPECT_NE(run.hero(), first);
  EXPECT_EQ(run.gm().State, GameState::Playing);
  EXPECT_NEAR(run.hero()->transform().position().x, 0, 0.01f) << "back at the level's start";
}

TEST(DeathTest, LivesAndAdvertPacing) {
  // With 1 life: the game-over panel, no advert, no respawn. With 3: the second death asks for
  // the advert and play goes on.
  struct Case {
    int lives;
    int deaths;
    int expectLives;
    int expectAds;
    int expectPanels;
  } cases[] = {{1, 1, 0, 0, 1}, {3, 1, 2, 0, 0}, {3, 2, 1, 1, 0}, {3, 3, 0, 1, 1}};
  for (const Case& c : cases) {
    RunOptions o;
    o.lives = c.lives;
    RunLevel run(o);
    run.start();
    for (int i = 0; i < c.deaths; ++i) {
      die(run);
      // The respawn has to be over before the next turn of the loop, or that kill would not count
      // as a new death.
      run.seconds(2);
    }
    const std::string label = std::to_string(c.lives) + " lives, " + std::to_string(c.deaths) + " deaths";
    EXPECT_EQ(GlobalValue::SavedLives(), c.expectLives) << label;
    EXPECT_EQ(run.adsShown(), c.expectAds) << label;
    EXPECT_EQ(run.menu().count("GameOver"), c.expectPanels) << label;
    EXPECT_EQ(run.gm().isNoLives, c.expectPanels > 0) << label;
    EXPECT_EQ(run.gm().State, c.expectPanels ? GameState::GameOver : GameState::Playing) << label;
  }
}

TEST(DeathTest, ALevelNotEnteredThroughTheSelectTakesNoLife) {
  struct Case {
    const char* scene;
    int levelPlaying;
    int expectLives;
  } cases[] = {{"Level 1", 1, 9}, {"Level 1", -1, 10}, {"Level 2", 1, 10}, {"Tutorial", 3, 10}};
  for (const Case& c : cases) {
    RunOptions o;
    o.scene = c.scene;
    o.levelPlaying = c.levelPlaying;
    RunLevel run(o);
    run.start();
    die(run);
    EXPECT_EQ(GlobalValue::SavedLives(), c.expectLives) << c.scene << " with levelPlaying " << c.levelPlaying;
    EXPECT_EQ(GlobalValue::levelPlaying, c.expectLives == 9 ? c.levelPlaying : -1);
  }
}

TEST(DeathTest, AReplacedHeroCannotKillItsSuccessor) {
  RunLevel run;
  RespawnHook& hook = run.world().createObject("Hook").addComponent<RespawnHook>();
  run.start();
  Player* dead = run.hero();
  bool refused = false;
  // The dead hero lives until this frame ends; its late step may still ask for a kill.
  hook.onRespawn = [&] {
    LevelManager::Instance->KillPlayer(dead);
    // Noted inside the callback, at once after the request, since a wrong death could be followed
    // by another respawn and look like normal play later. If the callback never ran, the flag
    // would stay false and the test would fail.
    refused = run.gm().State == GameState::Playing && run.hero()->isPlaying;
  };
  die(run);
  run.seconds(1.6);
  EXPECT_TRUE(refused);
  EXPECT_EQ(GlobalValue::SavedLives(), 9) << "one death, one life";
  EXPECT_EQ(run.gm().State, GameState::Playing);
}

TEST(DeathTest, ContinueOnlyFromGameOverAndOnlyOnce) {
  RunOptions o;
  o.lives = 1;
  RunLevel run(o);
  run.start();
  run.gm().Continues(false);
  EXPECT_EQ(run.menu().count("Continues"), 0) << "nothing to continue while playing";
  die(run);
  run.seconds(2);
  ASSERT_EQ(run.menu().count("GameOver"), 1);
  Player* dead = run.hero();
  GlobalValue::SavedLives(3);  // what the rewarded video gives
  // Both calls come in the same frame, before the first one's respawn can have changed the state.
  run.gm().Continues(false);
  run.gm().Continues(false);
  EXPECT_EQ(run.menu().count("Continues"), 1);
  run.seconds(0.6);
  EXPECT_NE(run.hero(), dead);
  std::vector<Player*> heroes;
  // Counts the heroes in the world, because a second respawn could leave an extra one that hero()
  // does not show.
  run.world().findObjectsOfType(heroes);
  EXPECT_EQ(heroes.size(), 1u) << "one respawn";
  EXPECT_EQ(run.gm().State, GameState::Playing);
}

TEST(DeathTest, ACheckpointTakenOnceIsWhereTheHeroComesBack) {
  RunLevel run;
  GameObject& cp = run.world().createObject("CheckPoint");
  cp.transform().setPosition(Vec2{6, 0.2f});
  cp.addComponent<BoxCollider2D>().isTrigger = true;
  cp.getComponent<BoxCollider2D>()->size = {1, 2};
  cp.addComponent<CheckPoint>();
  run.start();
  run.hero()->transform().setPosition(Vec2{6, 0.2f});
  // The hero was moved straight onto the checkpoint, so physics needs a few frames to notice the
  // overlap.
  run.frames(3);
  EXPECT_EQ(run.gm().currentCheckpoint.get(), &cp);
  EXPECT_FALSE(cp.getComponent<BoxCollider2D>()->enabled());
  // Called directly because the collider is now off; the checkpoint itself must also refuse a
  // second taking.
  cp.getComponent<CheckPoint>()->OnTrigger();
  EXPECT_EQ(run.plays("sounds/checkpoint.sfx.json"), 1u) << "its sound plays once";
  // Dying at 12 keeps three places apart: a hero back at 6 came from the checkpoint, not from the
  // level's start at 0 or the spot where it died.
  run.hero()->transform().setPosition(Vec2{12, 0.2f});
  die(run);
  run.seconds(1.6);
  EXPECT_NEAR(run.hero()->transform().position().x, 6, 0.01f);
}

TEST(DeathTest, NoGameOverAfterTheFinish) {
  RunLevel run;
  run.start();
  // The finish comes first and the kill follows in the same frame, so the state must stay Success
  // and the life must be kept.
  run.gm().GameFinish();
  die(run);
  EXPECT_EQ(run.gm().State, GameState::Success);
  EXPECT_EQ(GlobalValue::SavedLives(), 10);
}

}  // namespace
}  // namespace fq::runtest
