// The options panel from the main menu, as a player meets it: it opens on its first control, every
// change applies at once and survives a restart, the language switch rewrites every text on
// screen, Escape gives the selection back, and the stored values are read back safely.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/platform/app_events.h"
#include "engine/platform/prefs.h"
#include "engine/platform/prefs_subsystem.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/flow/game_manager.h"
#include "game/menu/main_menu_home_scene.h"
#include "game/menu/options_menu.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/player_settings.h"
#include "game/player/player.h"
#include "mainmenu/support/menu_run.h"

namespace fq {
namespace {

constexpr const char* kPanel = "Options/Screen/Panel/";

std::vector<std::string> panels() { return MainMenuHomeScene::Instance->VisiblePanels(); }

UiSelectable* selected(test::MenuRun& run) { return run.world().subsystem<UiSystem>()->selected(); }

// An empty name stands for no selection, so a lost selection shows up as a readable mismatch and
// not as a null dereference.
std::string selectedName(test::MenuRun& run) {
  UiSelectable* s = selected(run);
  return s ? s->gameObject().name() : "";
}

// Every text drawn on the menu canvas that is not a number or a percentage.
std::set<std::string> wordsOnScreen(test::MenuRun& run) {
  // A set, so a word drawn in several places counts once and two languages can be compared by
  // simple lookup.
  std::set<std::string> out;
  std::vector<UiText*> texts;
  run.world().findObjectsOfType(texts);
  for (UiText* t : texts) {
    if (!t->gameObject().activeInHierarchy() || t->text.empty()) continue;
    // Drops texts made up solely of digits, spaces, "%", "/" and "x", such as "70%" or "1600 x
    // 900". They read the same in both languages and would look like untranslated text.
    if (t->text.find_first_not_of("0123456789% /x") == std::string::npos) continue;
    out.insert(t->text);
  }
  return out;
}

// Asks the audio system itself and not the settings, so a value that was stored but not applied is
// noticed.
float busVolume(test::MenuRun& run, AudioBus bus) {
  return run.world().subsystem<AudioSubsystem>()->system().busVolume(bus);
}

TEST(OptionsPanel, OpensOnItsFirstControlAndEscapeClosesItGivingTheSelectionBack) {
  test::TempFolder data;
  test::MenuRun run(data.path());
  run.step(2);
  // Puts the selection on the options button before Return is pressed, because this is the control
  // that should get it back when the panel closes.
  run.world().subsystem<UiSystem>()->select(run.get<UiButton>("Home/OptionsBut"));
  run.tap(Key::Return);
  EXPECT_EQ(panels(), (std::vector<std::string>{"Home", "Options"}));
  EXPECT_EQ(selectedName(run), "Music");

  // Down walks the rows in order and wraps through the back button.
  const char* order[] = {"Effects", "Language",   "Fullscreen", "Window",  "Picture", "Controls",
                         "Speed",   "Invincible", "Jetpack",    "BackBut", "Music"};
  for (const char* name : order) {
    run.tap(Key::Down);
    EXPECT_EQ(selectedName(run), name);
  }
  // Something behind the panel taking the selection gets it taken back.
  run.world().subsystem<UiSystem>()->select(run.get<UiButton>("Home/PlayBut"));
  run.step();
  EXPECT_EQ(selectedName(run), "Music");

  run.tap(Key::Escape);
  EXPECT_EQ(panels(), std::vector<std::string>{"Home"});
  EXPECT_EQ(selectedName(run), "OptionsBut") << "keys go on where they were";
  run.tap(Key::Escape);
  EXPECT_EQ(panels(), std::vector<std::string>{"Home"}) << "the closing press did nothing else";
}

TEST(OptionsPanel, SlidersAndSwitchesApplyAtOnceAndARestartKeepsThem) {
  test::TempFolder data;
  {
    test::MenuRun run(data.path(), "MainMenu", "");
    run.step(2);
    run.click("Home/OptionsBut");
    run.step();
    // Three steps left on the music slider: 100 -> 70 %.
    for (int i = 0; i < 3; ++i) run.tap(Key::Left);
    EXPECT_EQ(Settings::current().musicVolume, 70);
    EXPECT_FLOAT_EQ(busVolume(run, AudioBus::Music), 0.7f);
    EXPECT_EQ(run.get<UiText>(std::string(kPanel) + "MusicValue")->text, "70%");

    run.tap(Key::Down);  // effects, all the way down: silent
    // At 10 a press, ten presses take a full slider to 0. The other two check that it stops there
    // and does not go negative or wrap.
    for (int i = 0; i < 12; ++i) run.tap(Key::Left);
    EXPECT_EQ(Settings::current().effectsVolume, 0);
    EXPECT_FLOAT_EQ(busVolume(run, AudioBus::Effects), 0.0f);
    // The music bus is read again to show that moving the effects slider left it alone.
    EXPECT_FLOAT_EQ(busVolume(run, AudioBus::Music), 0.7f);

    run.click(std::string(kPanel) + "Invincible");
    run.click(std::string(kPanel) + "Window");
    run.step();
    EXPECT_TRUE(Settings::assists().invincible);
    EXPECT_EQ(run.get<UiText>(std::string(kPanel) + "Invincible/Value")->text, "On");
    auto window = appEvents().takeWindowRequest();
    // An ASSERT, because the lines below dereference the request and must not run without one.
    ASSERT_TRUE(window) << "a window change goes to the app at once";
    // One click moves the window choice on to index 1, which is 1600 x 900. The restarted run
    // below checks the same index and height.
    EXPECT_EQ(window->width, 1600);
    EXPECT_FALSE(window->fullscreen);
    EXPECT_EQ(run.get<UiText>(std::string(kPanel) + "Window/Value")->text, "1600 x 900");
  }
  {
    // The first run has been destroyed at the end of its block, and this one starts on the same
    // folder, so it stands for closing the game and opening it again.
    test::MenuRun again(data.path(), "MainMenu", "");
    again.step(2);
    EXPECT_EQ(Settings::current().musicVolume, 70);
    EXPECT_EQ(Settings::current().effectsVolume, 0);
    EXPECT_EQ(Settings::current().windowSize, 1);
    EXPECT_TRUE(Settings::assists().invincible);
    EXPECT_FLOAT_EQ(busVolume(again, AudioBus::Effects), 0.0f) << "volumes are applied at start";
    auto window = appEvents().takeWindowRequest();
    ASSERT_TRUE(window) << "the chosen window is asked for at start";
    EXPECT_EQ(window->height, 900);
    again.click("Home/OptionsBut");
    again.step();
    EXPECT_EQ(again.get<UiText>(std::string(kPanel) + "EffectsValue")->text, "0%");
  }
}

TEST(OptionsPanel, TheLanguageSwitchRewritesEveryTextOnScreenAndIsKeptForTheNextStart) {
  test::TempFolder data;
  std::set<std::string> english;
  {
    test::MenuRun run(data.path(), "MainMenu", "");
    run.step(2);
    // The comparison below needs English as its starting point. One click is enough to get there
    // because the switch has two languages here, and the panel is closed again so both paths
    // continue from the home screen.
    if (GameBridge::EnvironmentData.language != "en") {  // the machine's own language may be Russian
      run.click("Home/OptionsBut");
      run.step();
      run.click(std::string(kPanel) + "Language");
      run.click(std::string(kPanel) + "BackBut");
      run.step();
    }
    run.click("Home/OptionsBut");
    run.step(2);
    // Taken with the options panel open, the same view as after the switch, so the two sets cover
    // the same texts.
    english = wordsOnScreen(run);
    ASSERT_TRUE(english.count("OPTIONS")) << "the panel is on screen";
    ASSERT_TRUE(english.count("English"));

    run.click(std::string(kPanel) + "Language");
    run.step(2);
    EXPECT_EQ(GameBridge::EnvironmentData.language, "ru");
    const std::set<std::string> russian = wordsOnScreen(run);
    std::vector<std::string> unchanged;
    // A text found in both sets was not rewritten by the switch. The game's title is exempt
    // because it stays the same in both languages.
    for (const std::string& w : russian)
      if (english.count(w) && w != "FLINTQUAKE") unchanged.push_back(w);
    EXPECT_TRUE(unchanged.empty()) << "still in English after the switch: " << ::testing::PrintToString(unchanged);
    // Without these two checks an empty screen would pass, since an empty set has no unchanged
    // words.
    EXPECT_TRUE(russian.count("НАСТРОЙКИ"));
    EXPECT_TRUE(russian.count("Русский"));
  }
  test::MenuRun again(data.path(), "MainMenu", "");
  again.step(2);
  EXPECT_EQ(GameBridge::EnvironmentData.language, "ru") << "the choice outlives the run";
}

TEST(PlayerSettings, StoredValuesAreReadBackClampedAndAssistTextIsStrict) {
  test::TempFolder data;
  {
    PrefStore prefs(data.path());
    // Each stored number lies outside its range and should come back as the nearest allowed value:
    // 250 becomes 100, -4 becomes 0, window 99 becomes the last index and speed 10 becomes 50. The
    // language has no nearest value, so 7 reads as no choice.
    prefs.setInt("OptMusicVolume", 250);
    prefs.setInt("OptEffectsVolume", -4);
    prefs.setInt("OptWindowSize", 99);
    prefs.setInt("OptInternalRes", -1);
    prefs.setInt("OptGameSpeed", 10);
    prefs.setInt("OptLanguage", 7);
    const PlayerSettings s = PlayerSettings::load(prefs);
    EXPECT_EQ(s.musicVolume, 100);
    EXPECT_EQ(s.effectsVolume, 0);
    EXPECT_EQ(s.windowSize, static_cast<int>(windowSizes().size()) - 1);
    EXPECT_EQ(s.internalRes, 0);
    EXPECT_EQ(s.assists.gameSpeed, 50);
    EXPECT_EQ(s.language, "") << "an unknown language code falls back to the system's";

    PlayerSettings chosen;
    chosen.language = "ru";
    chosen.fullscreen = true;
    // The order is game speed, invincible, jetpack. The values differ from the defaults, so a
    // field that save or load left out would break the equality below.
    chosen.assists = {75, true, true};
    chosen.save(prefs);
    EXPECT_EQ(PlayerSettings::load(prefs), chosen);
  }

  struct Case {
    const char* text;
    bool ok;
    Assists expect;
  };
  // Speed is accepted from 50 to 100, so 49 and 101 lie just outside. "5O" ends in a letter, which
  // must fail and not be read as 5, and the trailing comma leaves an empty item, which is refused
  // too. Parts may come in any order, and those not named keep their defaults.
  const Case cases[] = {
      {"", true, {}},
      {"off", true, {}},
      {"speed=50", true, {50, false, false}},
      {"invincible,jetpack", true, {100, true, true}},
      {"jetpack,speed=80,invincible", true, {80, true, true}},
      {"speed=49", false, {}},
      {"speed=101", false, {}},
      {"speed=5O", false, {}},
      {"speed=", false, {}},
      {"invincible,", false, {}},
      {"fly", false, {}},
  };
  for (const Case& c : cases) {
    Assists a;
    std::string error;
    EXPECT_EQ(parseAssists(c.text, a, error), c.ok) << c.text;
    // The parsed value is compared only on success. After a failure the test asks for an error
    // message and makes no claim about what the output holds.
    if (c.ok) {
      EXPECT_EQ(a, c.expect) << c.text;
      Assists back;
      EXPECT_TRUE(parseAssists(formatAssists(a), back, error)) << "written form reads back: " << formatAssists(a);
      EXPECT_EQ(back, a);
    } else {
      EXPECT_FALSE(error.empty()) << c.text;
    }
  }
}

}  // namespace
}  // namespace fq

namespace fq {
namespace {

// Starts straight in Level 1 with no menu and with the language fixed. An empty assist adds no
// option at all, which leaves the run on the assists saved in its data folder.
RunOptions levelRun(const std::filesystem::path& data, const std::string& assist) {
  RunOptions o;
  o.scene = "Level 1";
  o.dataDir = data.string();
  o.lang = "en";
  if (!assist.empty()) o.extra["assist"] = assist;
  return o;
}

// How far the hero runs right in one second of real time, once up to speed.
float runDistance(const std::string& assist) {
  test::TempFolder data;
  test::GameRun run(levelRun(data.path(), assist));
  run.step(200);  // past the level's opening card: the hero takes keys
  Player* hero = GameManager::Instance ? GameManager::Instance->Player.get() : nullptr;
  // Returns -1 when there is no hero, which the caller's minimum distance then reports as a
  // failure.
  if (!hero) return -1;
  run.input().setKey(Key::Right, true);
  // These steps let the hero reach full speed and are not measured; otherwise the time spent
  // accelerating would blur the comparison between the two speeds.
  run.step(20);
  const float from = hero->transform().position().x;
  run.step(60);
  const float to = hero->transform().position().x;
  run.input().setKey(Key::Right, false);
  return to - from;
}

TEST(Assists, HalfGameSpeedHalvesHowFarTheHeroRunsInASecond) {
  const float normal = runDistance("");
  const float slow = runDistance("speed=50");
  // Also guards the division below: a hero who did not move would make the ratio meaningless.
  ASSERT_GT(normal, 3.0f) << "the hero ran";
  EXPECT_NEAR(slow / normal, 0.5f, 0.03f);
}

TEST(Assists, InvincibilityTakesNoHitAndTheHudSaysSo) {
  test::TempFolder data;
  test::GameRun run(levelRun(data.path(), "invincible"));
  run.step(200);
  Player* hero = GameManager::Instance->Player.get();
  ASSERT_NE(hero, nullptr);
  const int before = hero->Health();
  // The hit is dealt directly, so the test does not depend on an enemy reaching the hero.
  hero->TakeDamage(30, {}, nullptr, hero->transform().position());
  run.step();
  EXPECT_EQ(hero->Health(), before);
  UiText* mark = test::GameRun::below(run.world().find("MenuManager"), "GUI/AssistMark")->getComponent<UiText>();
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->enabled());
  EXPECT_EQ(mark->text, "ASSIST");
}

TEST(Assists, ARecordingCarriesTheSavedAssistsAndItsReplayPlaysWithThem) {
  test::TempFolder data;
  {
    PrefStore prefs(data.path());
    prefs.setInt("OptGameSpeed", 60);
    ASSERT_TRUE(prefs.save());
  }
  const std::filesystem::path rec = data.path() / "run.replay";
  {
    RunOptions o = levelRun(data.path(), "");
    o.recordFile = rec.string();
    // Names the option that the recording should carry in its header. The replay further down
    // lists the same key so that it is read back.
    o.replayOptionKeys = {"assist"};
    test::GameRun run(o);
    run.step(5);
    EXPECT_EQ(Settings::assists().gameSpeed, 60);
    // The speed came from the saved settings and not from the run's own options, so it counts as
    // the player's choice.
    EXPECT_FALSE(Settings::assistsFromRun());
  }
  std::string text;
  {
    std::ifstream in(rec);
    // Read after the recording run's block has ended, so the run has been torn down and its file
    // closed.
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_NE(text.find("# assist speed=60"), std::string::npos) << text.substr(0, 200);

  test::TempFolder fresh;
  {
    PrefStore prefs(fresh.path());
    // The second folder saves 80, not 60, so finding 60 during the replay shows that the value
    // came from the recording.
    prefs.setInt("OptGameSpeed", 80);
    ASSERT_TRUE(prefs.save());
  }
  RunOptions o = levelRun(fresh.path(), "");
  o.replayFile = rec.string();
  o.replayOptionKeys = {"assist"};
  test::GameRun replay(o);
  replay.step();
  EXPECT_EQ(Settings::assists().gameSpeed, 60) << "the replay's header names the assist";
  EXPECT_TRUE(Settings::assistsFromRun());
  // Changes the speed during a run that brought its own assists. The stored 80 must survive this,
  // or watching a replay would change the player's settings.
  Settings::setGameSpeed(replay.world(), 100);
  PrefStore* prefs = PrefsSubsystem::of(replay.world());
  ASSERT_NE(prefs, nullptr);
  EXPECT_EQ(prefs->getInt("OptGameSpeed", 0), 80) << "a run's own assists never overwrite the saved ones";
}

}  // namespace
}  // namespace fq

namespace fq {
namespace {

constexpr const char* kRows = "Options/Controls/Panel/Rows/";

// A missing cell gives a marker text, so a wrong path is not mistaken for an action with an empty
// binding.
std::string cellText(test::MenuRun& run, const std::string& action, const char* column) {
  UiText* t = run.get<UiText>(std::string(kRows) + action + "/" + column + "/Value");
  return t ? t->text : "<no cell>";
}

void openControls(test::MenuRun& run) {
  run.step(2);
  run.click("Home/OptionsBut");
  run.step();
  run.click("Options/Screen/Panel/Controls");
  run.step();
}

TEST(Controls, ANewKeyOrButtonIsTakenFromTheActionThatHadItResetAndARestartKeepIt) {
  test::TempFolder data;
  {
    test::MenuRun run(data.path());
    openControls(run);
    ASSERT_EQ(cellText(run, "Jump", "Key"), "Space");
    EXPECT_EQ(cellText(run, "Jetpack", "Key"), "N, Mouse 3") << "the second key is shown too";
    EXPECT_EQ(cellText(run, "Left", "Pad"), "Stick");

    // Each step fills either the key or the button and leaves the other empty; the loop below taps
    // whichever is set.
    struct Step {
      const char* action;
      const char* column;
      std::optional<Key> key;
      std::optional<GamepadButton> button;
      const char* shown;   // the cell afterwards
      const char* notice;  // the notice line afterwards
    };
    // The steps share one menu and build on each other, so their order matters. Jump moves from
    // Space to W, then Shoot takes W and Jump gets Shoot's old F. The last step takes a key that
    // no other action had, so the notice must be empty again and not keep the line from the step
    // before.
    const Step steps[] = {
        {"Jump", "Key", Key::W, {}, "W", ""},
        {"Shoot", "Key", Key::W, {}, "W", "Jump now: F"},                        // a swap: Jump gets what Shoot gave up
        {"Dash", "Key", Key::Mouse3, {}, "Mouse 3, Mouse 2", "Jetpack now: —"},  // Jetpack loses its second key
        {"Jump", "Pad", {}, GamepadButton::X, "X", "Hammer now: A"},
        {"Left", "Key", Key::A, {}, "A", ""},
    };
    for (const Step& s : steps) {
      SCOPED_TRACE(std::string(s.action) + " " + s.column);
      run.click(std::string(kRows) + s.action + "/" + s.column);
      run.step();
      // The cell shows a prompt while it waits, worded for its column. Checking it first proves
      // that the tap below is taken as the new binding.
      EXPECT_EQ(cellText(run, s.action, s.column), s.column == std::string("Key") ? "Press a key…" : "Press a button…");
      if (s.key) run.tap(*s.key);
      if (s.button) run.tap(*s.button);
      EXPECT_EQ(cellText(run, s.action, s.column), s.shown);
      EXPECT_EQ(run.get<UiText>("Options/Controls/Panel/Notice")->text, s.notice);
      // -1 means that no cell is waiting for input. A wait that did not end would swallow the next
      // key press.
      EXPECT_EQ(OptionsMenu::instance->capturing(), -1);
    }
    EXPECT_EQ(cellText(run, "Jump", "Key"), "F");
    // The pad swap gave Jump's old A to the action that had X. Its row is named Melee here, while
    // the notice shows it to the player as Hammer.
    EXPECT_EQ(cellText(run, "Melee", "Pad"), "A");

    // Escape while waiting gives up the wait only; the next one leaves the controls screen.
    run.click(std::string(kRows) + "Pause/Key");
    run.step();
    run.tap(Key::Escape);
    EXPECT_EQ(cellText(run, "Pause", "Key"), "Escape, P") << "nothing was bound";
    EXPECT_TRUE(OptionsMenu::instance->controlsShown());
    run.tap(Key::Escape);
    EXPECT_FALSE(OptionsMenu::instance->controlsShown());
    EXPECT_TRUE(OptionsMenu::instance->isOpen()) << "back on the options screen";
  }
  {
    test::MenuRun again(data.path());
    openControls(again);
    EXPECT_EQ(cellText(again, "Shoot", "Key"), "W") << "the choices outlive the run";
    EXPECT_EQ(cellText(again, "Jump", "Pad"), "X");
    again.click("Options/Controls/Panel/ResetBut");
    again.step();
    EXPECT_EQ(cellText(again, "Shoot", "Key"), "F");
    EXPECT_EQ(cellText(again, "Jump", "Key"), "Space");
    EXPECT_EQ(cellText(again, "Jump", "Pad"), "A");
    EXPECT_EQ(cellText(again, "Jetpack", "Key"), "N, Mouse 3");
    // Reset has to remove the stored entry and not write the default into it, which is why the
    // key's presence is tested and not its value.
    EXPECT_FALSE(PrefsSubsystem::of(again.world())->hasKey("BindKeyShoot")) << "defaults are not stored";
  }
}

TEST(Controls, ALevelPlaysOnTheReboundKeysAndButtons) {
  test::TempFolder data;
  {
    PrefStore prefs(data.path());
    // The bindings are written straight to storage before the level starts, so the test covers
    // loading them without the controls screen ever being opened.
    prefs.setInt("BindKeyJump", static_cast<int>(Key::W));
    prefs.setInt("BindKeySpace", 3);   // not an action: ignored
    prefs.setInt("BindPadJump", 999);  // out of range: the default stays
    ASSERT_TRUE(prefs.save());
  }
  test::GameRun run(levelRun(data.path(), ""));
  run.step(200);
  Player* hero = GameManager::Instance->Player.get();
  ASSERT_NE(hero, nullptr);
  // Presses once and returns how far the hero's highest point in the next 30 steps lies above the
  // start, so a press without effect gives about 0. The press is passed in as a callable because
  // keys and pad buttons have different types.
  auto rise = [&](auto press) {
    const float y0 = hero->transform().position().y;
    press();
    float top = y0;
    for (int i = 0; i < 30; ++i) {
      run.step();
      top = std::max(top, hero->transform().position().y);
    }
    // Leaves time to land. Otherwise the next call would start in the air, with too high a
    // starting point and perhaps no jump at all.
    run.step(60);
    return top - y0;
  };
  EXPECT_LT(rise([&] { run.tap(Key::Space); }), 0.1f) << "Space no longer jumps";
  EXPECT_GT(rise([&] { run.tap(Key::W); }), 1.0f) << "W does";
  EXPECT_GT(rise([&] { run.tap(GamepadButton::A); }), 1.0f) << "the pad's default stays";
}

}  // namespace
}  // namespace fq
