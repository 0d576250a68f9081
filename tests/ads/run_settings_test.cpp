// The app's advert settings ("ads", "ad-delay", from the command line or a replay's header) reach
// the run's advert network, bad values stop the run with a message, and every run has its focus
// and pause services whichever scene it starts in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/scene/runner.h"
#include "game/ads/local_ad_network.h"
#include "game/menu/focus_sound_controller.h"
#include "game/menu/game_pause_manager.h"

namespace fq {
namespace {

// Options for a headless run. The data folder carries the process id, so test processes running
// side by side do not share files, and it is the same for each call within one process, which lets
// the tests delete it through options({}).dataDir.
RunOptions options(std::map<std::string, std::string, std::less<>> extra, std::string scene = "Bootstrap") {
  RunOptions o;
  o.headless = true;
  o.scene = std::move(scene);
  o.dataDir = (std::filesystem::temp_directory_path() / ("fq_ads_run_" + std::to_string(::getpid()))).string();
  o.extra = std::move(extra);
  return o;
}

TEST(RunSettings, ReachTheNetworkAndBadValuesStopTheRun) {
  struct Case {
    const char* name;
    std::map<std::string, std::string, std::less<>> extra;
    bool ok;
    LocalAdMode mode;
    float delay;
  };
  // Rows that must fail leave mode and delay empty, as the loop moves on before reading them. "2s"
  // starts with a valid number, so the parser has to reject trailing text instead of reading 2.
  for (const Case& c : {Case{"defaults", {}, true, LocalAdMode::Ok, 1.0f},
                        Case{"fail-show, a quarter second",
                             {{"ads", "fail-show"}, {"ad-delay", "0.25"}},
                             true,
                             LocalAdMode::FailShow,
                             0.25f},
                        Case{"off", {{"ads", "off"}}, true, LocalAdMode::Off, 1.0f},
                        Case{"unknown mode", {{"ads", "sometimes"}}, false, {}, 0},
                        Case{"negative delay", {{"ad-delay", "-1"}}, false, {}, 0},
                        Case{"delay that is no number", {{"ad-delay", "2s"}}, false, {}, 0}}) {
    SCOPED_TRACE(c.name);
    log::setEcho(false);
    Runner runner(options(c.extra));
    std::string err;
    ASSERT_EQ(runner.setup(err), c.ok) << err;
    if (!c.ok) {
      // Failing is not enough: the message must speak of adverts, or a setup that broke for
      // another reason would pass as well.
      EXPECT_NE(err.find("advert"), std::string::npos) << err;
      continue;
    }
    LocalAdNetwork* net = LocalAdNetwork::Of(runner.world());
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->settings.mode, c.mode);
    // Exact comparison works because 0.25 and 1.0 have exact binary values.
    EXPECT_EQ(net->settings.loadDelay, c.delay);
  }
  // Done after the loop, when each case's Runner has already been destroyed and no longer uses the
  // folder.
  std::filesystem::remove_all(options({}).dataDir);
}

TEST(RunSettings, EveryRunHasOneFocusControllerAndOnePauseManager) {
  for (const char* scene : {"Bootstrap", "Level 1"}) {
    SCOPED_TRACE(scene);
    log::setEcho(false);
    // With adverts off the two services must still be there, since the focus has to be followed in
    // any case.
    Runner runner(options({{"ads", "off"}}, scene));
    std::string err;
    ASSERT_TRUE(runner.setup(err)) << err;
    for (int i = 0; i < 150; ++i) runner.stepFrame();  // Bootstrap has opened the main menu by now
    std::vector<FocusSoundController*> focus;
    // Both searches go through the whole world instead of the static pointer, so a second copy
    // made on a change of scene would show up as a size of 2.
    runner.world().findObjectsOfType(focus);
    std::vector<GamePauseManager*> pause;
    runner.world().findObjectsOfType(pause);
    EXPECT_EQ(focus.size(), 1u);
    EXPECT_EQ(pause.size(), 1u);
    // EXPECT_EQ on the size does not end the test, so the empty case is handled here to avoid
    // indexing an empty vector.
    EXPECT_EQ(FocusSoundController::instance.get(), focus.empty() ? nullptr : focus[0]);
  }
  std::filesystem::remove_all(options({}).dataDir);
}

}  // namespace
}  // namespace fq
