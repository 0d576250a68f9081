// Start-up: the bridge reads the save and sets the language, Bootstrap copies the record into the
// preference store and opens build index 1; the web path never waits for ever.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/persistence/bootstrap.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "persistence/support/persist_run.h"

namespace fq {
namespace {

struct StartUp {
  test::TempDir dir;
  std::optional<test::PersistRun> run;
  bool menuOpened = false;
  Bootstrap* boot = nullptr;

  explicit StartUp(Bootstrap::Platform platform) {
    {
      test::PersistRun first(dir.path());
      GlobalValue::SavedCoins(640);
      GlobalValue::grenade(1);
    }
    std::filesystem::remove(dir.path() / "prefs.json");  // the record must still win
    run.emplace(dir.path());
    World& w = run->world();
    SceneDef menu;
    menu.buildIndex = 1;
    menu.name = "MainMenu";
    menu.build = [this](World&, const std::shared_ptr<void>&, std::string&) { return menuOpened = true; };
    w.scenes().add(std::move(menu));
    GameObject& o = w.createObject("start-up");
    o.addComponent<GameBridge>();
    boot = &o.addComponent<Bootstrap>();
    boot->currentLPlatform = platform;
  }
  // Steps until the menu opens or `seconds` of frames have passed; the frames it took.
  int stepUntilMenu(double seconds) {
    int frames = 0;
    while (!menuOpened && frames < seconds * 60) {
      run->world().step();
      ++frames;
    }
    return frames;
  }
};

TEST(StartUp, TheRecordReachesThePreferenceStoreBeforeTheMenuOpens) {
  StartUp s(Bootstrap::Platform::Android);
  EXPECT_LE(s.stepUntilMenu(1), 2);
  ASSERT_TRUE(s.menuOpened);
  EXPECT_EQ(GlobalValue::SavedCoins(), 640);
  EXPECT_EQ(GlobalValue::grenade(), 1);
  EXPECT_TRUE(GlobalValue::CheckUnlockCharacter(1));
  EXPECT_EQ(GameBridge::Instance.get()->gameObject().name(), "GameBridge");
  // The copy is on disk already, not only in memory.
  PrefStore reread(s.dir.path());
  EXPECT_EQ(reread.getInt("Coins", 0), 640);
  EXPECT_EQ(reread.getInt("FirstGame", 0), 1);
}

TEST(StartUp, TheWebPathGoesOnWhenThePlatformReportsOrAfterATimeout) {
  struct Case {
    const char* name;
    bool enabled, failed;
    double maxSeconds;  // start-up done within
    const char* logged;
  };
  for (const Case& c :
       {Case{"ready", true, false, 1.2, nullptr}, Case{"advert layer failed", false, true, 1.2, "failed to start"},
        Case{"nothing ever reports", false, false, 6.2, "starting anyway"}}) {
    SCOPED_TRACE(c.name);
    StartUp s(Bootstrap::Platform::WebPlatform);
    GameBridge::SDKEnabled = c.enabled;
    GameBridge::SDKFailed = c.failed;
    log::clearRecent();
    int frames = s.stepUntilMenu(30);
    EXPECT_TRUE(s.menuOpened);
    EXPECT_LE(frames, c.maxSeconds * 60);
    EXPECT_GE(frames, 0.9 * 60) << "the delay of 1 s is kept";
    if (c.logged) {
      EXPECT_TRUE(log::contains(log::Level::Warning, c.logged));
    }
    EXPECT_EQ(GlobalValue::SavedCoins(), 640);
  }
}

TEST(StartUp, ALaterBridgeDestroysItselfAndTheFirstStays) {
  test::TempDir dir;
  test::PersistRun run(dir.path());
  GameObject& a = run.world().createObject("a");
  GameBridge& first = a.addComponent<GameBridge>();
  GameObject& b = run.world().createObject("b");
  b.addComponent<GameBridge>();
  run.world().step();
  EXPECT_EQ(GameBridge::Instance.get(), &first);
  EXPECT_EQ(run.world().find("b"), nullptr);
}

// The language comes from the system (or --lang): Russian only for Russian, English otherwise.
TEST(StartUp, TheLanguageIsRussianOnlyForARussianSystem) {
  struct Case {
    const char* lcAll;
    const char* override;
    const char* language;
  };
  const char* saved = std::getenv("LC_ALL");
  std::string keep = saved ? saved : "";
  for (const Case& c : {Case{"de_DE.UTF-8", "", "en"}, Case{"ru_RU.UTF-8", "", "ru"}, Case{"C", "", "en"},
                        Case{"ru_RU.UTF-8", "en", "en"}, Case{"de_DE.UTF-8", "ru", "ru"}}) {
    SCOPED_TRACE(std::string(c.lcAll) + " / " + c.override);
    setenv("LC_ALL", c.lcAll, 1);
    test::TempDir dir;
    test::PersistRun run(dir.path(), c.override);
    EXPECT_EQ(GameBridge::EnvironmentData.language, c.language);
  }
  if (saved)
    setenv("LC_ALL", keep.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

}  // namespace
}  // namespace fq
