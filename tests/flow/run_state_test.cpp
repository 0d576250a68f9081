// A new run in the same process (the next test) starts from what a fresh process has, whatever the
// last run left in the values the game keeps outside its worlds.
#include "game/run_state.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/core/environment.h"
#include "game/input/controller_input.h"
#include "game/localization/localization.h"
#include "game/menu/main_menu_chracter_choose.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "game/persistence/player_settings.h"

namespace fq {
namespace {

TEST(RunState, TheResetPutsBackWhatAFreshProcessStartsWith) {
  // What a Russian run that chose a level, played with the touch buttons and unlocked a character
  // leaves behind.
  GlobalValue::levelPlaying = 7;
  GlobalValue::isSound = false;
  GlobalValue::isFirstOpenMainMenu = false;
  GlobalValue::SetBigStar(2);
  GlobalValue::LevelStarAte = "AteScroll71";
  GameBridge::savesData.SavedCoins = 999;
  GameBridge::SDKEnabled = true;
  runEnvironment.language = "ru";
  Localization::InitTranslations("ru");
  ASSERT_TRUE(Localization::IsRussian());
  Localization::SetTextDirectory("/no/such/text");
  ControllerInput::useKeyboardInput = false;
  MainMenu_ChracterChoose::characterUnlockKey = "Character2";
  PlayerSettings chosen;
  chosen.assists.invincible = true;
  Settings::adopt(chosen, true);

  resetRunState();

  EXPECT_FALSE(Settings::assists().invincible) << "an assist must not carry into the next run";
  EXPECT_FALSE(Settings::assistsFromRun());

  EXPECT_EQ(GlobalValue::levelPlaying, -1);
  EXPECT_TRUE(GlobalValue::isSound);
  EXPECT_TRUE(GlobalValue::isFirstOpenMainMenu);
  EXPECT_FALSE(GlobalValue::bigStar2);
  EXPECT_TRUE(GlobalValue::LevelStarAte.empty());
  EXPECT_TRUE(GameBridge::savesData == SaveRecord{});
  EXPECT_FALSE(GameBridge::SDKEnabled);
  EXPECT_EQ(GameBridge::EnvironmentData.language, "en");
  EXPECT_EQ(Localization::TextDirectory(), std::filesystem::path(FQ_CONTENT_DIR) / "text");
  EXPECT_FALSE(Localization::IsRussian()) << "the table is built again, in the run's language";
  EXPECT_TRUE(ControllerInput::useKeyboardInput);
  EXPECT_TRUE(MainMenu_ChracterChoose::characterUnlockKey.empty());
}

}  // namespace
}  // namespace fq

namespace fq {
namespace {

TEST(RunState, AWorldThatIsGoneLeavesNoRunWideValueForTheNext) {
  resetRunState();
  {
    World w;
    GlobalValue::levelPlaying = 7;
    GameBridge::savesData.SavedCoins = 55;
    PlayerSettings chosen;
    chosen.assists.gameSpeed = 50;
    Settings::adopt(chosen, false);
  }
  EXPECT_EQ(GlobalValue::levelPlaying, -1);
  EXPECT_TRUE(GameBridge::savesData == SaveRecord{});
  EXPECT_EQ(Settings::assists().gameSpeed, 100);
}

}  // namespace
}  // namespace fq
