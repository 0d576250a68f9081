// The level select as a player meets it: locks, highlight, stars, pages, the unlock reward, and
// starting a level (or being refused one that is not in this build).
#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/ads/game_bridge_ads.h"
#include "game/ads/local_ad_network.h"
#include "game/menu/black_screen.h"
#include "game/menu/level.h"
#include "game/menu/level_choose.h"
#include "game/menu/main_menu_home_scene.h"
#include "game/menu/unlock_new_level.h"
#include "game/menu/world_1.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "game/persistence/save_record.h"
#include "mainmenu/support/menu_run.h"

namespace fq {
namespace {

using test::levelPath;

// Every test gets its own temporary data folder and a menu running on it, so progress saved by one
// test does not reach the next through the disk. The helpers below check the menu through object
// paths, the way the scene names its parts.
class LevelSelect : public ::testing::Test {
 protected:
  // Declared before run on purpose: run's initialiser calls data.path(), and members are destroyed
  // in reverse order, so the menu shuts down while its folder still exists.
  test::TempFolder data;
  test::MenuRun run{data.path()};

  // The progress is written first because the buttons work out their lock state while the menu is
  // being built. Changing LevelPass under an open menu would leave the old locks on show, hence
  // the reopen.
  void openWith(int levelPass) {
    GlobalValue::LevelPass(levelPass);
    run.reopenMenu();
  }
  Level* level(int n) { return run.get<Level>(levelPath(n)); }
  // Reads the part's own active flag, not whether its parents are visible, so it works while the
  // levels panel itself is closed. A part that does not exist counts as not shown, so a false
  // result alone does not prove the part is there.
  bool shown(int n, const char* part) {
    GameObject* o = run.find(levelPath(n) + "/" + part);
    return o && o->activeSelf();
  }
  void openLevelSelect() {
    run.click("Home/PlayBut");
    run.step();
  }
  // Makes this build hold every level but `missing` (whatever maps are on disk today): a present
  // level loads Level 1's map, a missing one points at a file that is not there.
  void buildWithout(const std::set<int>& missing) {
    // An ASSERT in a helper leaves only the helper. The calling test would carry on with the
    // registry unchanged, so look for this failure first when later checks go wrong.
    const SceneDef* first = run.world().scenes().byName("Level 1");
    ASSERT_NE(first, nullptr);
    // Copied by value because the loop below adds to the same registry that the pointer came from,
    // starting with Level 1 itself.
    const SceneDef model = *first;
    for (int n = 1; n <= SaveRecord::kLevels; ++n) {
      const SceneDef* own = run.world().scenes().byName("Level " + std::to_string(n));
      SceneDef d = model;
      d.name = "Level " + std::to_string(n);
      // A level the registry already knows keeps its own build index. One that was not registered
      // gets -1 in place of Level 1's index, which the copied model would otherwise give it.
      d.buildIndex = own ? own->buildIndex : -1;
      if (missing.count(n)) d.path = (data.path() / "no_such_level.tmj").string();
      // Tests call this helper several times in one run, so a definition added under a name
      // already in use has to take effect over the earlier one.
      run.world().scenes().add(d);
    }
  }
};

// LevelPass n opens levels 1 to n + 1 and highlights n + 1, so 2 opens 1, 2 and 3 and lights 3. An
// empty open set stands for all levels open, not for none.
struct LockCase {
  int levelPass;
  std::set<int> open;
  int highlighted;  // 0: none
};

TEST_F(LevelSelect, LocksAndHighlightFollowTheFurthestLevelReached) {
  const LockCase cases[] = {
      {0, {1}, 1},       {-3, {1}, 1},  // a damaged negative entry never locks level 1
      {2, {1, 2, 3}, 3}, {17, {}, 18},  // every level open
      {18, {}, 0},                      // every level open, nothing left to highlight
  };
  // With a map behind each level, the locks in this test depend on progress alone. Without this
  // call the result would change with the maps present on disk.
  buildWithout({});
  for (const LockCase& c : cases) {
    SCOPED_TRACE("LevelPass " + std::to_string(c.levelPass));
    openWith(c.levelPass);
    for (int n = 1; n <= 18; ++n) {
      SCOPED_TRACE("level " + std::to_string(n));
      Level* l = level(n);
      ASSERT_NE(l, nullptr);
      const bool open = c.open.empty() || c.open.count(n) > 0;
      const bool lit = n == c.highlighted;
      // The logical state, the button's input and the drawn parts are checked separately, since
      // each could go out of step with the others: a level drawn as open that ignores clicks would
      // fail here.
      EXPECT_EQ(l->IsOpen(), open);
      EXPECT_EQ(run.get<UiButton>(levelPath(n))->interactable, open);
      EXPECT_EQ(shown(n, "Lock"), !open);
      EXPECT_EQ(shown(n, "Number"), open);
      if (open) {
        EXPECT_EQ(run.get<UiText>(levelPath(n) + "/Number")->text, std::to_string(n));
      }
      EXPECT_EQ(shown(n, "Glow"), lit);
      EXPECT_EQ(shown(n, "Openning"), lit);
    }
  }
}

TEST_F(LevelSelect, ALevelMissingFromTheBuildIsShownLockedWithALogLine) {
  buildWithout({6, 12, 13, 14, 15, 16, 17, 18});
  struct Case {
    int levelPass;
    std::set<int> open;
    int highlighted;
  };
  // Reached past the gap: the levels either side stay open. Reached up to the gap: nothing is lit,
  // as the next level cannot be played.
  const Case cases[] = {{17, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}, 0}, {5, {1, 2, 3, 4, 5}, 0}, {6, {1, 2, 3, 4, 5, 7}, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE("LevelPass " + std::to_string(c.levelPass));
    // Without this, lines logged by the previous case would still be found, and the check that
    // Level 18 is not mentioned would fail after the LevelPass 17 case.
    log::clearRecent();
    openWith(c.levelPass);
    for (int n = 1; n <= SaveRecord::kLevels; ++n) {
      SCOPED_TRACE("level " + std::to_string(n));
      const bool open = c.open.count(n) > 0;
      EXPECT_EQ(level(n)->IsOpen(), open);
      EXPECT_EQ(run.get<UiButton>(levelPath(n))->interactable, open);
      EXPECT_EQ(shown(n, "Lock"), !open);
      EXPECT_EQ(level(n)->IsHighlighted(), n == c.highlighted);
    }
    EXPECT_TRUE(log::contains("\"Level 6\" is not in this build"));
    EXPECT_EQ(log::contains("\"Level 18\" is not in this build"), c.levelPass >= 17)
        << "only a level the progress would open is worth a line";
  }
}

// The function under test returns a LevelPass value, not a level number, so a result of 4 means
// that level 5 is now open.
TEST_F(LevelSelect, TheUnlockRewardOpensTheNextLevelOfTheBuildAndNoneBeyondTheLast) {
  struct Case {
    const char* name;
    int levelPass;
    std::set<int> missing;
    int after;
  };
  // For the gap, LevelPass 4 has level 5 open and level 6 has no map, so the result goes to 6,
  // which opens level 7. In the shorter build LevelPass 9 already opens level 10, the last one
  // present, so it stays. For -4, level 1 is open anyway, so the reward gives 1 and opens level 2.
  const Case cases[] = {
      {"the next level", 3, {}, 4},
      {"a gap in the build is stepped over", 4, {6}, 6},
      {"the last level of the game", 16, {}, 17},
      {"every level open already", 17, {}, 17},
      {"every level of a shorter build open", 9, {11, 12, 13, 14, 15, 16, 17, 18}, 9},
      {"a raised cheat value is never lowered", 1000, {}, 1000},
      {"a damaged negative entry opens level 2", -4, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buildWithout(c.missing);
    EXPECT_EQ(LevelPassAfterUnlock(run.world(), c.levelPass), c.after);
  }
  buildWithout({});
  EXPECT_EQ(LastLevelInBuild(run.world()), SaveRecord::kLevels);
  buildWithout({16, 17, 18});
  EXPECT_EQ(LastLevelInBuild(run.world()), 15);

  // Nothing left to open: the offer asks for no video, and the gift path pays nothing.
  buildWithout({});
  GameObject& bridgeObject = run.world().createObject("GameBridge");
  bridgeObject.addComponent<GameBridge>();
  bridgeObject.addComponent<GameBridgeAds>();
  openWith(SaveRecord::kLevels - 1);
  // The video needs some steps to become ready. Waiting for it matters because otherwise the
  // absence of an advert below could just mean that none had loaded yet.
  for (int i = 0; i < 120 && !GameBridgeAds::RewVideoReady(); ++i) run.step();
  ASSERT_TRUE(GameBridgeAds::RewVideoReady());
  UnlockNewLevel* unlock = run.get<UnlockNewLevel>("Levels");
  ASSERT_NE(unlock, nullptr);
  unlock->ShowRewardVideo();
  run.step(2);
  EXPECT_FALSE(LocalAdNetwork::Of(run.world())->AdOnScreen());
  EXPECT_TRUE(log::contains("no video asked for"));
  // Calls the payout directly, without a video, to show that it checks for itself whether a level
  // is left to open and does not rely on the offer having refused.
  unlock->RewardGiftUnlock();
  run.step(2);
  EXPECT_EQ(GlobalValue::LevelPass(), SaveRecord::kLevels - 1);
}

TEST_F(LevelSelect, AButtonMarkedOpenIsOpenWhateverTheProgressAndLitOnlyWhenNext) {
  struct Case {
    int levelPass;
    bool lit;
  };
  // The highlight needs LevelPass + 1 to equal 5. At 0 the mark alone opens the button, at 4 it is
  // also the next level and lights up, and at 9 level 5 is already behind the player.
  for (const Case c : {Case{0, false}, Case{4, true}, Case{9, false}}) {
    SCOPED_TRACE("LevelPass " + std::to_string(c.levelPass));
    GlobalValue::LevelPass(c.levelPass);
    // The object's name is the level number. It is created inactive so that Level does not wake
    // before isUnlock and the two object pointers are set.
    GameObject& b = run.world().createObject("5", nullptr, /*active=*/false);
    b.addComponent<UiRect>();
    auto& button = b.addComponent<UiButton>();
    GameObject& glow = run.world().createObject("Glow", &b);
    GameObject& lock = run.world().createObject("Lock", &b);
    auto& l = b.addComponent<Level>();
    l.isUnlock = true;
    l.shiningFX = &glow;
    l.imageLocked = &lock;
    b.setActive(true);  // awake, with the fields set
    EXPECT_TRUE(l.IsOpen());
    EXPECT_TRUE(button.interactable);
    EXPECT_FALSE(lock.activeSelf());
    EXPECT_EQ(glow.activeSelf(), c.lit);
    // The button is removed, with a step to settle, before the next case creates another object
    // with the same name.
    run.world().destroy(&b);
    run.step();
  }
}

// The name holds a digit but is not purely a number, so it must not be read as level 2. Level
// wakes as soon as it is added to this active object, which is why no step is needed before the
// checks.
TEST_F(LevelSelect, AButtonWhoseNameIsNotANumberStaysLocked) {
  GameObject& b = run.world().createObject("Level 2");
  auto& button = b.addComponent<UiButton>();
  auto& l = b.addComponent<Level>();
  EXPECT_FALSE(l.IsOpen());
  EXPECT_FALSE(button.interactable);
  EXPECT_TRUE(log::contains(log::Level::Warning, "not a level number"));
}

// The arguments are the level and then the scroll. Collecting 1 and 3 but not 2 shows that each
// star follows its own scroll; a plain count would light the first two.
TEST_F(LevelSelect, StarsShowTheCollectedScrollsOfOpenLevelsOnly) {
  GlobalValue::SetScrollLevelAte(2, 1);
  GlobalValue::SetScrollLevelAte(2, 3);
  GlobalValue::SetScrollLevelAte(6, 2);  // level 6 stays locked below
  openWith(2);
  EXPECT_TRUE(shown(2, "Stars/Star1"));
  EXPECT_FALSE(shown(2, "Stars/Star2"));
  EXPECT_TRUE(shown(2, "Stars/Star3"));
  EXPECT_TRUE(shown(2, "Stars"));
  EXPECT_FALSE(shown(1, "Stars")) << "no scroll collected: no star group";
  EXPECT_FALSE(shown(6, "Stars")) << "a locked level never shows its stars";
}

TEST_F(LevelSelect, PlayStartsTheLevelThroughTheLoadingScreen) {
  openWith(0);
  openLevelSelect();
  run.click(levelPath(1));
  EXPECT_EQ(GlobalValue::levelPlaying, 1);
  EXPECT_EQ(MainMenuHomeScene::Instance->VisiblePanels(), std::vector<std::string>{"Loading"});
  run.step(5);
  EXPECT_EQ(run.world().activeScene().name, "Level 1");
}

TEST_F(LevelSelect, ALevelMissingFromTheBuildIsRefusedAndTheMenuStaysUsable) {
  buildWithout({});
  // LevelPass 7 opens levels 1 to 8, so level 6 is drawn as open. The map is taken away only after
  // the menu is built, which leaves Play to find out that it is gone.
  openWith(7);
  openLevelSelect();
  buildWithout({6});
  run.click(levelPath(6));  // shown open, but its map went missing since the menu was built
  EXPECT_TRUE(log::contains(log::Level::Error, "\"Level 6\" does not exist"));
  EXPECT_EQ(GlobalValue::levelPlaying, -1) << "nothing is being played";
  run.step(3);
  MainMenuHomeScene* menu = MainMenuHomeScene::Instance.get();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->VisiblePanels(), std::vector<std::string>{"Levels"});
  EXPECT_EQ(menu->CurrentLoad(), nullptr);
  EXPECT_EQ(run.world().activeScene().name, "MainMenu");
  // Starting another level afterwards proves that the refused load left nothing pending that would
  // block the next one.
  run.click(levelPath(2));
  run.step(5);
  EXPECT_EQ(run.world().activeScene().name, "Level 2");
}

TEST_F(LevelSelect, LockedButtonsStartNothing) {
  openWith(0);
  openLevelSelect();
  // Level 3 is locked at LevelPass 0, so Play has to check the lock itself.
  level(3)->Play();  // as a scene event would, bypassing the disabled button
  run.step(3);
  EXPECT_EQ(GlobalValue::levelPlaying, -1);
  EXPECT_EQ(run.world().activeScene().name, "MainMenu");
}

TEST_F(LevelSelect, PagesWrapBothWaysAndOnlyThePageInViewTakesTheArrows) {
  buildWithout({});
  openWith(17);
  openLevelSelect();
  World_1* pages = run.get<World_1>("Levels");
  ASSERT_NE(pages, nullptr);
  run.world().timeScale().request("test", 0);  // the strip slides on real time
  // A page turn during a slide is ignored, so each turn must finish before the next one. The check
  // on sliding makes a slide that is too slow, or stopped by the zero time scale, fail here and
  // not in a later comparison.
  auto settle = [&] {
    run.step(90);
    EXPECT_FALSE(pages->sliding);
  };
  // Returns the zero-based page that takes input, or -1 if none does, and fails if a second one is
  // found. Two interactable pages would let the arrow keys reach buttons that are out of view.
  auto interactablePage = [&]() {
    int found = -1;
    for (int p = 0; p < 3; ++p)
      if (run.get<UiCanvasGroup>("Levels/Strip/Page" + std::to_string(p + 1))->interactable) {
        EXPECT_EQ(found, -1) << "two pages take input";
        found = p;
      }
    return found;
  };
  EXPECT_EQ(interactablePage(), 0);
  const int expectNext[] = {1, 2, 0};
  for (int page : expectNext) {
    pages->Next();
    settle();
    EXPECT_EQ(pages->CurrentPage(), page);
    // Page p is brought into view by moving the strip left by p steps, so page 2 sits at minus two
    // steps. The label below counts from one, so the same page reads "3 / 3".
    EXPECT_FLOAT_EQ(run.get<UiRect>("Levels/Strip")->anchoredPosition().x, -pages->step * page);
    EXPECT_EQ(interactablePage(), page);
    EXPECT_EQ(run.get<UiText>("Levels/PageNumber")->text, std::to_string(page + 1) + " / 3");
  }
  pages->Pre();  // first page: wraps to the last
  settle();
  EXPECT_EQ(pages->CurrentPage(), 2);
  pages->Pre();
  settle();
  EXPECT_EQ(pages->CurrentPage(), 1);
}

TEST_F(LevelSelect, APageTurnWhileSlidingIsIgnoredAndCoveredByTheFade) {
  openWith(0);
  openLevelSelect();
  World_1* pages = run.get<World_1>("Levels");
  pages->Next();
  // The second call arrives while the first slide is running and must be dropped, not queued: the
  // page stays 1 and does not become 2.
  pages->Next();
  EXPECT_EQ(pages->CurrentPage(), 1);
  run.step(10);
  BlackScreen* black = run.world().findObjectOfType<BlackScreen>();
  ASSERT_NE(black, nullptr);
  EXPECT_GT(black->alpha(), 0.2f);
  run.step(60);
  EXPECT_FLOAT_EQ(black->alpha(), 0.0f) << "the cover lifts again";
}

TEST(LevelChooseBlocks, TheCurrentBlockStaysWithinTheBlocks) {
  World w;
  GameObject& root = w.createObject("Choose");
  std::vector<GameObject*> blocks;
  auto& choose = root.addComponent<LevelChoose>();
  for (int i = 0; i < 3; ++i) {
    blocks.push_back(&w.createObject("Block" + std::to_string(i), &root));
    choose.Levels.push_back(blocks.back());
  }
  w.step();
  ASSERT_EQ(choose.numberBlock, 3);
  struct Step {
    void (LevelChoose::*move)();
    int expect;
  };
  // currentBlock counts from one and starts at 1. Unlike the pages above, it stops at both ends:
  // Previous at 1 stays at 1, and the third Next stays at 3.
  const Step steps[] = {{&LevelChoose::Previous, 1},
                        {&LevelChoose::Next, 2},
                        {&LevelChoose::Next, 3},
                        {&LevelChoose::Next, 3},
                        {&LevelChoose::Previous, 2}};
  for (const Step& s : steps) {
    (choose.*s.move)();
    EXPECT_EQ(choose.currentBlock, s.expect);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(blocks[i]->activeSelf(), i + 1 == s.expect);
  }
  choose.Levels.clear();  // no blocks: nothing to show, nothing indexed
  choose.Next();
  EXPECT_EQ(choose.currentBlock, 1);
}

TEST_F(LevelSelect, TheUnlockVideoRaisesTheFurthestLevelByOneOnlyWhenItsOwnVideoIsWatched) {
  struct Case {
    const char* name;
    bool ownVideo;  // the unlock button asked (else another screen asked for the same id)
    bool doubleTap;
    bool watched;  // to the end (else closed early)
    int raise;
  };
  // The raise is counted from LevelPass 3, so a paid video gives 4 and moves the highlight from
  // level 4 to level 5. The double tap still pays once, and a video requested elsewhere under the
  // same reward id pays nothing here.
  const Case cases[] = {
      {"its video watched", true, false, true, 1},
      {"its video tapped twice", true, true, true, 1},
      {"its video closed early", true, false, false, 0},
      {"another screen's level video", false, false, true, 0},
  };
  // The bridge lives in the start-up scene, which this run skips; the run has the local network.
  GameObject& bridgeObject = run.world().createObject("GameBridge");
  bridgeObject.addComponent<GameBridge>();
  bridgeObject.addComponent<GameBridgeAds>();
  LocalAdNetwork* net = LocalAdNetwork::Of(run.world());
  ASSERT_NE(net, nullptr);
  buildWithout({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openWith(3);
    for (int i = 0; i < 120 && !GameBridgeAds::RewVideoReady(); ++i) run.step();
    ASSERT_TRUE(GameBridgeAds::RewVideoReady());
    UnlockNewLevel* unlock = run.get<UnlockNewLevel>("Levels");
    ASSERT_NE(unlock, nullptr);
    if (c.ownVideo) {
      unlock->ShowRewardVideo();
      if (c.doubleTap) unlock->ShowRewardVideo();
    } else {
      // Requests the video past the unlock button, so UnlockNewLevel never learns of a request of
      // its own. A result of 0 would mean that no video was started, and the case would then prove
      // nothing.
      ASSERT_NE(GameBridgeAds::RewVideoShow(RewardId::NextLevel), 0u);
    }
    run.step(2);
    ASSERT_TRUE(net->AdOnScreen());
    ASSERT_TRUE(c.watched ? net->FinishAdvert() : net->CloseAdvert());
    run.step(5);  // a reward reloads the menu, which shows the new lock state
    EXPECT_FALSE(net->AdOnScreen());
    EXPECT_EQ(GlobalValue::LevelPass(), 3 + c.raise);
    EXPECT_EQ(run.world().activeScene().name, "MainMenu");
    EXPECT_EQ(level(4 + c.raise)->IsHighlighted(), true);
  }
}

}  // namespace
}  // namespace fq
