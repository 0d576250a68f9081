// The game-over panel's restart with an interstitial due: the press that asked for the restart
// carries on to it. The advert shows over the restarted level, never over the panel that was left,
// and closing it leaves the player in the level, not back at the game over.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/ads/ad_manager.h"
#include "game/ads/game_bridge_ads.h"
#include "game/ads/local_ad_network.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "menu/support/menu_level.h"

namespace fq::menutest {
namespace {

TEST(GameOverRestart, ThePressGoesOnToTheRestartAndTheAdvertClosesIntoTheLevel) {
  MenuLevel l(MenuOptions{.lives = 1});
  LocalAdNetwork& net = LocalAdNetwork::Install(l.world(), {.loadDelay = 0});
  std::string err;
  ASSERT_TRUE(l.world().templates().loadFile(FQ_CONTENT_DIR "/templates/AdCard.json", err)) << err;
  GameObject& bridge = l.world().createObject("GameBridge");
  bridge.addComponent<GameBridge>();
  bridge.addComponent<GameBridgeAds>();
  l.world().createObject("AdManager").addComponent<AdManager>();
  l.startPlay();
  l.gm().GameOver();
  l.frames(61);
  ASSERT_EQ(l.menu().visiblePanels(), "Gameover");
  const int loads = l.sceneLoads();
  l.gameOverUI().Restart();
  for (int i = 0; i < 180 && l.sceneLoads() == loads; ++i) l.frames(1);
  ASSERT_EQ(l.sceneLoads(), loads + 1) << "one press, one restart";
  l.frames(2);
  ASSERT_TRUE(net.AdOnScreen()) << "the interstitial comes with the restarted level";
  EXPECT_NE(l.menu().visiblePanels().find("Startmenu"), std::string::npos);
  EXPECT_EQ(l.menu().visiblePanels().find("Gameover"), std::string::npos);
  ASSERT_TRUE(net.FinishAdvert() || net.CloseAdvert());
  l.frames(120);
  EXPECT_EQ(l.gm().State, GameState::Playing);
  EXPECT_EQ(l.menu().visiblePanels(), "GUI");
  EXPECT_EQ(GlobalValue::SavedLives(), 1);
}

// Leaving a panel for another scene, the panel goes at once: nothing of it shows through the
// loading screen or under the fade to black.
TEST(LeavingAPanel, OnlyTheLoadingScreenIsLeftOnScreen) {
  enum class From { Finish, GameOver };
  struct Case {
    const char* name;
    From from;
    void (MenuManager::*leave)();
  };
  const Case cases[] = {{"finish, next", From::Finish, &MenuManager::NextLevel},
                        {"finish, restart", From::Finish, &MenuManager::RestartGame},
                        {"finish, home", From::Finish, &MenuManager::HomeScene},
                        {"game over, restart", From::GameOver, &MenuManager::RestartGame}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuLevel l(MenuOptions{.lives = 1});
    l.startPlay();
    if (c.from == From::Finish) {
      l.gm().GameFinish();
      l.frames(200);
    } else {
      l.gm().GameOver();
      l.frames(61);
    }
    ASSERT_EQ(l.menu().visiblePanels(), c.from == From::Finish ? "GameFinish" : "Gameover");
    (l.menu().*c.leave)();
    EXPECT_EQ(l.menu().visiblePanels(), "LoadingScreen");
  }
}

}  // namespace
}  // namespace fq::menutest
