// Pause reasons: each reason holds its own part of time, volume and sound; letting one go keeps
// what the others hold and brings back exactly what was there before (never a remembered copy);
// holds made across scenes outlive a scene load.
#include "game/core/pause_reasons.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_registry.h"
#include "engine/core/world.h"

namespace fq {
namespace {

struct PauseReasonsTest : ::testing::Test {
  World world;
  AudioSubsystem* audio = nullptr;
  void SetUp() override {
    audio = &AudioSubsystem::installNull(world);
    SceneDef d;
    d.name = "Next";
    d.build = [](World& w, const std::shared_ptr<void>&, std::string&) {
      w.createObject("thing");
      return true;
    };
    world.scenes().add(d);
  }
  float volume() { return audio->system().masterVolume(); }
};

TEST_F(PauseReasonsTest, OverlappingReasonsReleaseInAnyOrder) {
  audio->setSettingsVolume(0.6f);
  world.step();
  ASSERT_FLOAT_EQ(volume(), 0.6f);

  pause::Hold(world, pause::kAdvert);
  pause::Hold(world, pause::kFocus, pause::Volume | pause::Sound, true);
  world.step();
  EXPECT_EQ(world.time().timeScale, 0);
  EXPECT_EQ(volume(), 0);
  EXPECT_TRUE(audio->paused());

  pause::Release(world, pause::kAdvert);  // the advert closes before focus comes back
  world.step();
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_EQ(volume(), 0) << "still in the background";
  EXPECT_TRUE(audio->paused());

  pause::Release(world, pause::kFocus);
  pause::Release(world, pause::kFocus);  // releasing twice does nothing more
  world.step();
  EXPECT_FLOAT_EQ(volume(), 0.6f) << "the volume set before, not full volume";
  EXPECT_FALSE(audio->paused());
}

TEST_F(PauseReasonsTest, HoldingAgainChangesOnlyWhatIsHeld) {
  world.setTimeScale(0.5f);  // the game's own slow motion
  pause::Hold(world, pause::kShop);
  pause::Hold(world, pause::kShop, pause::Time);
  world.step();
  EXPECT_EQ(world.time().timeScale, 0);
  EXPECT_FALSE(world.soundPause().any());
  EXPECT_TRUE(pause::Held(world, pause::kShop));
  EXPECT_TRUE(pause::TimeHeld(world));
  pause::Release(world, pause::kShop);
  world.step();
  EXPECT_FLOAT_EQ(world.time().timeScale, 0.5f) << "the slow motion the game asked for comes back";
  EXPECT_FALSE(pause::Held(world, pause::kShop));
}

TEST_F(PauseReasonsTest, OnlyHoldsMadeAcrossScenesSurviveASceneLoad) {
  pause::Hold(world, pause::kShop);
  pause::Hold(world, pause::kFocus, pause::All, true);
  ASSERT_TRUE(world.loadSceneNow("Next"));
  EXPECT_FALSE(pause::Held(world, pause::kShop));
  EXPECT_TRUE(pause::Held(world, pause::kFocus));
  EXPECT_EQ(world.time().timeScale, 0) << "the new scene starts frozen while in the background";
}

}  // namespace
}  // namespace fq
