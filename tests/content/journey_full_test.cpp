// The whole campaign as one player plays it, by keyboard: start-up, the main menu, the level select,
// Level 1, then "next" from each finished level into the next, as far as the build's levels go in
// an unbroken row; then home, and a fresh start on the same data folder, which must show exactly
// the levels passed, their stars, the lives left and the banked coins.
//
// A level is played by the shared bot where it can (a walk to the right with jumps, climbs,
// strokes, flights, dashes and fights: Levels 1-4, 6, 8-14 and 18), or else by the input of its
// own replay in tests/replays/ fed from the frame the level opened (the Tutorial, and the zip
// line, crate and lift levels 5 and 7, played by hand; and the levels that come with a replay of
// their own). Those recordings start on a fresh profile's ten bullets, so before such a level, and
// before a boss, a player who has fewer goes home, buys bullets in the shop and picks the level in
// the level select.
//
// FQ_JOURNEY_LEVELS=N plays Levels 1..N (the unit pass plays 4; the journey_full test and
// tools/journey_full.sh play every level). The row stops before the first level that is not in
// the build, and says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "common/temp_folder.h"
#include "content/support/content_walk.h"
#include "content/support/level_bot.h"
#include "content/support/level_routes.h"
#include "content/support/menu_driver.h"
#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/platform/data_folder.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/core/game_types.h"
#include "game/flow/game_manager.h"
#include "game/menu/level.h"
#include "game/menu/scene_flow.h"
#include "game/menu/shop_item_reward.h"
#include "game/menu/world_1.h"
#include "game/persistence/global_value.h"
#include "game/persistence/save_record.h"
#include "game/player/player.h"

namespace fq {
namespace {

using contenttest::DataFolder;

// How each level is played: by the bot (its plan), or by its replay's input.
struct LevelWay {
  bool bot = false;
  bool needsBullets = false;  // a player tops the bullets up before it
  contenttest::BotPlan plan;
};

LevelWay wayFor(int n) {
  LevelWay w;
  contenttest::BotPlan& p = w.plan;
  p.scene = "Level " + std::to_string(n);
  p.maxSeconds = 150;
  p.record = false;
  switch (n) {
    case 1:
      w.bot = true;
      p.finishX = contenttest::kLevel01FinishX + 2;
      break;
    case 2:
      w.bot = true;
      p.route = contenttest::level02Route();
      p.finishX = contenttest::kLevel02FinishX + 2;
      break;
    case 3:
      w.bot = true;
      p.finishX = 222;
      break;
    case 4:
      w.bot = true;
      p.climb = true;
      p.deathY = 1;  // the flooded square's floor
      p.finishX = 124;
      break;
    case 6:
    case 11:
    case 18:
      // The bosses: shot and hammered, a life or two spent if the fight goes badly.
      w.bot = true;
      w.needsBullets = true;
      p.climb = true;
      p.livesToSpend = 5;
      p.finishX = 300;
      break;
    case 8:
    case 9:
    case 10:
      w.bot = true;
      p.climb = true;
      p.finishX = n == 8 ? 120 : n == 9 ? 98 : 145;
      break;
    case 12:
      w.bot = true;
      p.finishX = 138;
      break;
    case 13:
      w.bot = true;
      p.finishX = 149;
      break;
    case 14:
      w.bot = true;
      p.finishX = 150;
      break;
    default:
      break;
  }
  return w;
}

class Journeyer : public contenttest::MenuDriver {
 public:
  using MenuDriver::MenuDriver;
  bool won() {
    const GameManager* gm = GameManager::Instance.get();
    return gm && gm->State == GameState::Success;
  }
  // Feeds the replay's input from now on, frame for frame, until the level is won or the input
  // (and a few seconds after it) runs out.
  bool playReplay(const std::string& path) {
    InputScript::ParseResult parsed = InputScript::load(path);
    if (!parsed.ok()) {
      ADD_FAILURE() << path << ": " << parsed.errorText();
      return false;
    }
    // Keys held at the last event stay held: the recording ran for its header's frames.
    std::ifstream text(path);
    const std::string all((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
    const ReplayHeader header = parseReplayHeader(all);
    const int64_t last = std::max<int64_t>(parsed.script.lastFrame(), header.frames.value_or(0));
    InputScriptPlayer feed(std::move(parsed.script));
    deaths = 0;
    bool down = false;
    for (int f = 0; f <= last + 300; ++f) {
      feed.apply(f, in_);
      runner_.stepFrame();
      if (won()) break;
      const GameManager* gm = GameManager::Instance.get();
      const bool over = gm && gm->State == GameState::GameOver;
      deaths += over && !down;
      down = over;
    }
    for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Space, Key::F, Key::N, Key::E, Key::LeftShift})
      in_.setKey(k, false);
    if (!won()) {
      const GameManager* gm = GameManager::Instance.get();
      const fq::Player* hero = gm ? gm->Player.get() : nullptr;
      if (hero)
        ADD_FAILURE() << "the replay left the hero at " << hero->transform().position2().x << ", "
                      << hero->transform().position2().y << " in state " << gameStateName(gm->State);
    }
    return won();
  }
  World& world() { return runner_.world(); }
  int deaths = 0;  // lives the last replay lost on its way (some recordings die on purpose)

  // Walks the selection to the button `name` with the arrow keys, each press towards where the
  // button lies on the screen from the selected one, as a player looking at the menu does; a way
  // already taken from a button is not taken again, so the walk never goes round in a circle.
  bool arrowTo(const std::string& name, int presses = 12) {
    GameObject* target = runner_.world().find(name);
    const UiRect* to = target ? target->getComponent<UiRect>() : nullptr;
    if (!to || !target->activeInHierarchy()) return false;
    std::set<std::pair<std::string, Key>> taken;
    for (int i = 0; i < presses && selectedName() != name; ++i) {
      UiSystem* ui = uiSystemOf(runner_.world());
      const UiRect* from = ui && ui->selected() ? ui->selected()->getComponent<UiRect>() : nullptr;
      if (!from) return false;
      const Vec2 d = to->screenRect().center() - from->screenRect().center();  // y down
      const Key across = d.x > 0 ? Key::Right : Key::Left, along = d.y > 0 ? Key::Down : Key::Up;
      std::vector<Key> ways =
          std::fabs(d.x) >= std::fabs(d.y) ? std::vector{across, along} : std::vector{along, across};
      const auto way = std::find_if(ways.begin(), ways.end(), [&](Key k) { return !taken.count({selectedName(), k}); });
      if (way == ways.end()) return false;
      taken.insert({selectedName(), *way});
      tap(*way);
    }
    return selectedName() == name;
  }

  // From the finish panel: home, the shop's bullets bought until there are at least `bullets`,
  // and back through the level select into `next`. Returns the coins spent, or -1 when a step
  // did not come as a player would see it (the failure says which).
  int shopForBulletsThenPlay(int bullets, int next) {
    for (int i = 0; i < 4 && selectedName() != "HomeBut"; ++i) tap(Key::Left);
    if (selectedName() != "HomeBut") return fail("no home button on the finish panel");
    tap(Key::Return);
    if (!inScene("MainMenu") || !waitFor([&] { return panelShown("Home") && selectedName() == "PlayBut"; }))
      return fail("the main menu did not come up on its play button");
    tap(Key::Left);
    tap(Key::Return);
    if (!waitFor([&] { return panelShown("Shop") && selectedName() == "ItemsTab"; }, 120))
      return fail("the shop did not open on its items");
    tap(Key::Down);
    tap(Key::Right);
    if (selectedName() != "Bullets") return fail("the bullets card is not where Down and Right lead");
    UiSystem* ui = uiSystemOf(runner_.world());
    const ShopItemReward* card = ui && ui->selected() ? ui->selected()->getComponent<ShopItemReward>() : nullptr;
    if (!card) return fail("the bullets card sells nothing");
    int spent = 0;
    for (int i = 0; i < 10 && GlobalValue::normalBullet() < bullets; ++i) {
      tap(Key::Return);
      frames(10);
      spent += card->coinPrice;
    }
    if (GlobalValue::normalBullet() < bullets) return fail("the shop sold no bullets");
    tap(Key::Escape);
    if (!waitFor([&] { return !panelShown("Shop") && selectedName() == "ShopBut"; }, 120))
      return fail("the shop did not close back onto its button");
    tap(Key::Right);
    tap(Key::Return);
    const std::string want = std::to_string(next);
    if (!waitFor([&] { return panelShown("Levels") && selectedName() != ""; }, 120))
      return fail("the level select did not open");
    // The arrows walk along a page's open buttons and on to its "next page" button, where Return
    // turns the page; from there up to "back", down to "previous page" and right onto the page.
    const World_1* pages = runner_.world().findObjectOfType<World_1>();
    if (!pages) return fail("the level select has no pages");
    for (int i = 0; i < 40 && selectedName() != want; ++i) {
      const std::string at = selectedName();
      const int shown = at.empty() || !std::isdigit(static_cast<unsigned char>(at[0])) ? 0 : std::stoi(at);
      if (shown > 0) {
        // A page is two rows of three.
        const int row = (shown - 1) % 6 / 3, wantRow = (next - 1) % 6 / 3;
        if ((shown - 1) / 6 == (next - 1) / 6 && row != wantRow)
          tap(row < wantRow ? Key::Down : Key::Up);
        else
          tap(shown < next ? Key::Right : Key::Left);
      } else if (at == "NextBut" && pages->CurrentPage() != (next - 1) / 6) {
        tap(Key::Return);
        frames(40);
      } else if (at == "PrevBut") {
        tap(Key::Right);
      } else if (at == "BackBut") {
        tap(Key::Down);
      } else {
        tap(Key::Up);
      }
    }
    if (selectedName() != want) return fail("the level select does not lead to level " + want);
    tap(Key::Return);
    return spent;
  }

 private:
  int fail(const std::string& why) {
    ADD_FAILURE() << why << " (selected: \"" << selectedName() << "\")";
    return -1;
  }
};

constexpr int kFreshBullets = 10;

int levelsToPlay() {
  const char* v = std::getenv("FQ_JOURNEY_LEVELS");
  const int n = v ? std::atoi(v) : 4;
  return std::clamp(n, 1, SaveRecord::kLevels);
}

TEST(JourneyFull, EveryLevelInARowByKeyboardAndARestartKeepsTheProgressExactly) {
  log::setEcho(false);
  DataFolder data;
  GlobalValue::ResetRunTimeValues();
  RunOptions o;
  o.headless = true;
  o.scene = "Bootstrap";
  o.extra["ads"] = "off";  // the advert breaks between levels run on real time, which a headless run barely spends
  const int wanted = levelsToPlay();
  int passed = 0;
  std::map<int, int> stars;
  int banked = 0;
  int lives = 0;
  {
    Runner runner(o);
    std::string err;
    ASSERT_TRUE(runner.setup(err)) << err;
    Journeyer j(runner);
    ASSERT_TRUE(j.inScene("MainMenu"));
    ASSERT_TRUE(j.waitFor([&] { return j.panelShown("Home") && j.selectedName() != ""; }));
    const int coinsAtStart = GlobalValue::SavedCoins();
    const int livesAtStart = GlobalValue::SavedLives();
    int collected = 0, spent = 0, lost = 0;
    // The Tutorial first, from its button on the home panel; its finish panel leads home.
    if (SceneExists(j.world(), "Tutorial") && !j.arrowTo("TutorialBut")) {
      std::fprintf(stderr,
                   "journey_full: the arrows do not lead to the Tutorial's button; the row starts at Level 1\n");
      ASSERT_TRUE(j.arrowTo("PlayBut"));
    } else if (SceneExists(j.world(), "Tutorial")) {
      SCOPED_TRACE("Tutorial");
      j.tap(Key::Return);
      ASSERT_TRUE(j.inScene("Tutorial"));
      const int livesBefore = GlobalValue::SavedLives();
      ASSERT_TRUE(
          j.playReplay((contenttest::contentDir().parent_path() / "tests" / "replays" / "tutorial.replay").string()));
      EXPECT_EQ(livesBefore - GlobalValue::SavedLives(), j.deaths);
      lost += j.deaths;
      if (const GameManager* gm = GameManager::Instance.get()) collected += gm->Coin;
      // No level follows the Tutorial: its panel offers the way home.
      ASSERT_TRUE(j.waitFor([&] { return j.panelShown("GameFinish") && j.selectedName() == "HomeBut"; }, 600));
      j.frames(120);
      j.tap(Key::Return);
      ASSERT_TRUE(j.inScene("MainMenu"));
      ASSERT_TRUE(j.waitFor([&] { return j.panelShown("Home") && j.selectedName() != ""; }));
      ASSERT_TRUE(j.arrowTo("PlayBut"));
    }
    j.tap(Key::Return);  // Play: the level select, on level 1
    ASSERT_TRUE(j.waitFor([&] { return j.panelShown("Levels") && j.selectedName() == "1"; }, 120));
    j.tap(Key::Return);
    for (int n = 1; n <= wanted; ++n) {
      SCOPED_TRACE("Level " + std::to_string(n));
      const std::string scene = "Level " + std::to_string(n);
      ASSERT_TRUE(j.inScene(scene));
      const LevelWay way = wayFor(n);
      const uint64_t openedAt = j.world().time().frameCount;
      std::fprintf(stderr, "journey_full: Level %d opens with %d bullets, %d grenades, %d lives\n", n,
                   GlobalValue::normalBullet(), GlobalValue::grenade(), GlobalValue::SavedLives());
      bool won = false;
      if (way.bot) {
        // A level with a start panel (the countdown's) waits for its button, as a player presses it.
        j.frames(100);
        if (j.panelShown("Startmenu")) {
          ASSERT_TRUE(j.waitFor([&] { return j.selectedName() != ""; }, 120)) << "no button on the start panel";
          j.tap(Key::Return);
        }
        contenttest::LevelBot bot(way.plan);
        const contenttest::BotResult r = bot.play(runner);
        won = r.won;
        EXPECT_EQ(r.slips, 0);
        lost += r.deaths;
        if (!won) ADD_FAILURE() << "the bot got as far as x " << r.furthestX << (r.died ? ", and died" : "");
      } else {
        const int livesBefore = GlobalValue::SavedLives();
        won = j.playReplay(
            (contenttest::contentDir().parent_path() / "tests" / "replays" / (n < 10 ? "level_0" : "level_")).string() +
            std::to_string(n) + ".replay");
        EXPECT_EQ(livesBefore - GlobalValue::SavedLives(), j.deaths) << "each death costs one life";
        lost += j.deaths;
      }
      ASSERT_TRUE(won) << scene << " was not won";
      std::fprintf(stderr, "journey_full: Level %d won after %.1f s\n", n,
                   static_cast<double>(j.world().time().frameCount - openedAt) / 60.0);
      if (const GameManager* gm = GameManager::Instance.get()) collected += gm->Coin;
      // A boss falls for a few seconds (its explosions and the white fade) before the panel.
      ASSERT_TRUE(j.waitFor([&] { return j.panelShown("GameFinish"); }, 900));
      ASSERT_TRUE(j.waitFor([&] { return j.selectedName() == "NextBut"; }, 300)) << j.selectedName();
      j.frames(120);  // the count-up and the stars
      passed = n;
      stars[n] = GlobalValue::LevelStar(scene);
      EXPECT_GE(stars[n], 1) << scene << " finished without a star";
      const bool nextInBuild = n < SaveRecord::kLevels && SceneExists(j.world(), "Level " + std::to_string(n + 1));
      if (n == wanted || !nextInBuild) {
        if (n < wanted)
          std::fprintf(stderr, "journey_full: stops after Level %d: Level %d is not in this build\n", n, n + 1);
        break;
      }
      // The recordings were made on a fresh profile's bullets; a player short of them before such
      // a level buys more in the shop, and picks the level in the level select.
      const LevelWay nextWay = wayFor(n + 1);
      if ((!nextWay.bot || nextWay.needsBullets) && GlobalValue::normalBullet() < kFreshBullets) {
        const int cost = j.shopForBulletsThenPlay(kFreshBullets, n + 1);
        ASSERT_GE(cost, 0);
        spent += cost;
      } else {
        j.tap(Key::Return);  // Next
      }
    }
    for (int i = 0; i < 4 && j.selectedName() != "HomeBut"; ++i) j.tap(Key::Left);
    ASSERT_EQ(j.selectedName(), "HomeBut");
    j.tap(Key::Return);
    ASSERT_TRUE(j.inScene("MainMenu"));
    j.frames(30);
    banked = coinsAtStart + collected - spent;
    EXPECT_EQ(GlobalValue::LevelPass(), passed);
    EXPECT_EQ(GlobalValue::SavedCoins(), banked);
    lives = livesAtStart - lost;
    EXPECT_EQ(GlobalValue::SavedLives(), lives) << "only the deaths on the way cost lives";
  }
  std::fprintf(stderr, "journey_full: %d level(s) passed, %d coins banked, %d lives left\n", passed, banked, lives);

  // A fresh start on the same folder shows exactly what the run kept.
  GlobalValue::ResetRunTimeValues();
  Runner again(o);
  std::string err;
  ASSERT_TRUE(again.setup(err)) << err;
  Journeyer j(again);
  ASSERT_TRUE(j.inScene("MainMenu"));
  j.frames(10);
  EXPECT_EQ(GlobalValue::LevelPass(), passed);
  EXPECT_EQ(GlobalValue::SavedCoins(), banked);
  EXPECT_EQ(GlobalValue::SavedLives(), lives);
  for (const auto& [n, s] : stars) EXPECT_EQ(GlobalValue::LevelStar("Level " + std::to_string(n)), s) << "level " << n;
  std::vector<Level*> buttons;
  again.world().findObjectsOfType(buttons, /*includeInactive=*/true);
  for (Level* b : buttons) {
    const int n = b->LevelNumber();
    const bool inBuild = SceneExists(again.world(), "Level " + std::to_string(n));
    EXPECT_EQ(b->IsOpen(), n <= passed + 1 && inBuild) << "level " << n;
  }
}

}  // namespace
}  // namespace fq
