// Talks and signs: when a talk starts and ends, what the hero and the controls may do meanwhile,
// the speech box, the typer and the hint signs.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/templates.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "flow/support/level_fixture.h"
#include "game/dialogue/dialogue_box.h"
#include "game/dialogue/dialogue_zone.h"
#include "game/dialogue/information_sign.h"
#include "game/dialogue/sign_hint.h"
#include "game/dialogue/text_typer.h"
#include "game/flow/level_manager.h"
#include "game/input/controller_input.h"
#include "game/input/default_value_keyboard.h"
#include "game/localization/localization.h"

namespace fq::testing {
namespace {

// Plays talks and signs in a small real level and checks what the player sees and may do. The
// harness builds ground, hero, game manager and input router, and loads the shipped speech box
// template so that a zone can open its box. A test adds its zones first, then calls play(), then
// presses keys and lets the typer settle before it reads the shown line. Key presses reach the
// game through the level's own input, the touch button through the router. The chosen input method
// is shared by the whole process, so tests that change it set it back to the keyboard.
struct Talk {
  Level lv;
  GameManager* gm = nullptr;
  ControllerInput* router = nullptr;
  // Refers into lv, so it has to be declared after it: members are initialised in the order of
  // their declaration.
  Input& in = lv.input.input;

  Talk() {
    // The input method outlives a level, so each Talk starts from the keyboard whatever ran
    // before. A test that wants another method sets it after making its Talk.
    ControllerInput::SetInputMethod(true);
    std::ifstream f(std::string(FQ_TEST_DIR) + "/../content/templates/DialogueBox.json");
    EXPECT_TRUE(f) << "the shipped speech box template";
    std::string error;
    auto def = parseTemplate(Json::parse(f), "DialogueBox.json", error);
    EXPECT_TRUE(def.has_value()) << error;
    // EXPECT does not stop the constructor, and ASSERT cannot be used in one, so a template that
    // failed to parse must be skipped here.
    if (def) lv.world.templates().add(*def);
    {
      // The level's parts are created in one activation batch, which ends with this block, before
      // a test can add its zones.
      World::ActivationBatch batch(lv.world);
      lv.makeGround();
      lv.makeHero({0, 0.2f});
      gm = &lv.makeManager();
      lv.world.createObject("LevelManager").addComponent<LevelManager>();
      lv.world.createObject("Keys").addComponent<DefaultValueKeyboard>();
      router = &lv.world.createObject("Router").addComponent<ControllerInput>();
    }
  }
  // Call once, after the zones are added. The first frames run before the game starts, the last
  // one after it.
  void play() {
    lv.frames(2);
    gm->StartGame();
    lv.frames(1);
  }
  // A talk zone with `lines` lines, `dx` to the right of the hero's start; added before play()
  // so the game manager hears it as a listener, as in a level.
  DialogueZone& zone(float dx, int lines, GameObject* parent = nullptr) {
    GameObject& o = lv.world.createObject("Talker", parent);
    o.transform().setPosition(Vec2{dx, 0.2f});
    auto& z = o.addComponent<DialogueZone>();
    // Off by default here, so a talk begins by a press unless a test switches this on.
    z.AutoActiveFirstTime = false;
    for (int i = 0; i < lines; ++i) z.Dialogue.push_back("line " + std::to_string(i + 1));
    return z;
  }
  // Takes two frames, one held and one released. Without the release the next tap would not be a
  // new press.
  void tap(Key k) {
    in.setKey(k, true);
    lv.frames(1);
    in.setKey(k, false);
    lv.frames(1);
  }
  // "<no box>" stands for a missing box or a missing text, which keeps it apart from a box whose
  // line is still empty.
  std::string shown(const DialogueZone& z) const {
    const DialogueBox* box = z.dialogueBox.get();
    const TextRenderer* t = box ? box->DialogueText.get() : nullptr;
    return t ? t->text : std::string("<no box>");
  }
  // Lets the typer finish and the fades settle.
  void settle() { lv.seconds(0.6); }
  // Needs a living hero, so after a death wait for the respawn first.
  float heroY() const { return lv.hero()->transform().position().y; }
  // Really presses Space and compares the height 12 frames later, 2 from the tap and 10 more. The
  // hero must stand on the ground before the call, or a fall or an earlier jump would distort the
  // result.
  bool jumpRises() {
    const float y0 = heroY();
    tap(Key::Space);
    lv.frames(10);
    return heroY() > y0 + 0.3f;
  }
};

// Gives each test a fresh Talk. Tests that go through several cases use a plain TEST and make one
// Talk per case.
class TalkFixture : public ::testing::Test, public Talk {};

TEST_F(TalkFixture, AutoStartShowsTheFirstLineOnlyWithinReachAndLaterLinesWaitForUp) {
  DialogueZone& near = zone(1.2f, 3);
  near.AutoActiveFirstTime = true;
  // 2.6 units from the hero against 1.2 for the other zone, which puts it out of reach on the
  // other side.
  DialogueZone& far = zone(-2.6f, 3);
  far.AutoActiveFirstTime = true;
  play();
  settle();
  EXPECT_EQ(shown(near), "line 1");
  EXPECT_EQ(shown(far), "<no box>") << "out of reach, nothing starts";
  EXPECT_TRUE(gm->isInDialogue);
  EXPECT_FALSE(lv.hero()->allowMoving);
  // Leaves time for a line to advance by itself, which must not happen.
  lv.seconds(1);
  EXPECT_EQ(shown(near), "line 1") << "later lines wait for a press";
  tap(Key::Up);
  settle();
  EXPECT_EQ(shown(near), "line 2");
  router->DialogueTapToNext();  // the touch "next" button
  settle();
  EXPECT_EQ(shown(near), "line 3");
  // The press after the third and last line closes the box and gives the controls back.
  tap(Key::Up);
  settle();
  EXPECT_EQ(shown(near), "<no box>");
  EXPECT_FALSE(gm->isInDialogue);
  EXPECT_TRUE(lv.hero()->allowMoving);
  EXPECT_TRUE(near.isFinishedTalking);
}

// Keyboard Up, the gamepad's stick pushed up and the touch "next" button each start a talk and
// advance it one line per press.
TEST(Talks, EveryInputPathAdvancesOneLinePerPress) {
  enum class Path { Keys, Gamepad, Touch };
  for (Path path : {Path::Keys, Path::Gamepad, Path::Touch}) {
    SCOPED_TRACE(static_cast<int>(path));
    Talk t;
    // Has to follow the Talk, whose constructor selects the keyboard.
    ControllerInput::SetInputMethod(path == Path::Keys);
    DialogueZone& z = t.zone(0.8f, 2);
    t.play();
    auto press = [&] {
      if (path == Path::Gamepad) {
        // The stick is pushed and then centred again. Left up, it would give no second press for
        // the next line.
        t.in.setScriptedAxis(Axis::Vertical, 1);
        t.lv.frames(2);
        t.in.setScriptedAxis(Axis::Vertical, 0);
        t.lv.frames(2);
      } else {
        t.tap(Key::Up);
      }
    };
    press();  // starts the talk (touch players press up on the direction pad for this one)
    t.settle();
    ASSERT_EQ(t.shown(z), "line 1");
    // The first press opens the talk with Up; from here the touch path uses its own button.
    if (path == Path::Touch)
      t.router->DialogueTapToNext();
    else
      press();
    t.settle();
    EXPECT_EQ(t.shown(z), "line 2");
    EXPECT_TRUE(t.gm->isInDialogue);
  }
  // The method would otherwise stay on touch for the tests that follow.
  ControllerInput::SetInputMethod(true);
}

TEST_F(TalkFixture, DuringATalkJumpDoesNothingAndTheHeroStaysPut) {
  zone(0.8f, 2);
  play();
  tap(Key::Up);
  settle();
  ASSERT_TRUE(gm->isInDialogue);
  // Taken once the talk runs, so movement before it does not count.
  const float x0 = lv.hero()->transform().position().x;
  EXPECT_FALSE(jumpRises());
  // Holds the key for 20 frames, a third of a second, in which a free hero would clearly move.
  in.setKey(Key::Right, true);
  lv.frames(20);
  in.setKey(Key::Right, false);
  EXPECT_NEAR(lv.hero()->transform().position().x, x0, 1e-3f);
}

// A press the zone turns down must not leave the level believing a talk runs: that hid the status
// display, refused the action buttons and swallowed every jump for good.
TEST(Talks, ARefusedPressLeavesNoDialogueBehindAndJumpsStillWork) {
  // Three reasons to turn a press down: the pause after a talk, a single-use zone already used,
  // and a zone that cannot be activated at all.
  enum class Refusal { LockOut, UsedSingleUse, NotActivable };
  for (Refusal r : {Refusal::LockOut, Refusal::UsedSingleUse, Refusal::NotActivable}) {
    SCOPED_TRACE(static_cast<int>(r));
    Talk t;
    DialogueZone& z = t.zone(0.8f, 1);
    z.manualDisableObj = true;  // a used single-use zone stays in the level to be pressed again
    z.ActivableMoreThanOnce = r != Refusal::UsedSingleUse;
    if (r == Refusal::NotActivable) z.activable = false;
    t.play();
    // The other two refusals need a finished talk first. With a single line, one press opens it
    // and the second ends it.
    if (r != Refusal::NotActivable) {
      t.tap(Key::Up);
      t.settle();
      t.tap(Key::Up);  // past the only line: the talk ends
      t.settle();
      ASSERT_FALSE(t.gm->isInDialogue);
      ASSERT_TRUE(z.isFinishedTalking);
    }
    if (r == Refusal::LockOut) {
      // Proves that the next press falls inside the pause; otherwise it would start a talk and
      // test nothing.
      ASSERT_FALSE(z.readyToTalk);
    }
    t.lv.frames(12);  // landed and steady
    t.tap(Key::Up);
    t.settle();
    EXPECT_FALSE(t.gm->isInDialogue);
    EXPECT_EQ(t.shown(z), "<no box>");
    EXPECT_TRUE(t.lv.hero()->allowMoving);
    // Comes last because it presses a key and moves the hero.
    EXPECT_TRUE(t.jumpRises());
  }
}

TEST_F(TalkFixture, ARepeatableTalkCanBeHadAgainAfterItsLockOut) {
  DialogueZone& z = zone(0.8f, 1);
  // settle() takes 0.6 s, so the zone is still locked at the check below; the further 1 s brings
  // it to 1.6 s, past the lock-out.
  z.InactiveTime = 1;
  play();
  tap(Key::Up);
  settle();
  tap(Key::Up);
  settle();
  ASSERT_FALSE(z.readyToTalk);
  lv.seconds(1);
  tap(Key::Up);
  settle();
  EXPECT_TRUE(gm->isInDialogue);
  EXPECT_EQ(shown(z), "line 1");
}

TEST(Talks, ASingleUseZoneTurnsItselfAndItsParentOffUnlessToldNotTo) {
  for (bool manual : {false, true}) {
    SCOPED_TRACE(manual);
    Talk t;
    GameObject& npc = t.lv.world.createObject("Npc");
    // The zone hangs below the Npc, so both the child and its parent can be checked.
    DialogueZone& z = t.zone(0.8f, 1, &npc);
    z.ActivableMoreThanOnce = false;
    z.manualDisableObj = manual;
    t.play();
    t.tap(Key::Up);
    t.settle();
    t.tap(Key::Up);
    t.settle();
    EXPECT_FALSE(t.gm->isInDialogue);
    // activeSelf is an object's own flag, so the two checks show that each object was switched off
    // itself, or with `manual` that neither was.
    EXPECT_EQ(npc.activeSelf(), manual);
    EXPECT_EQ(z.gameObject().activeSelf(), manual);
  }
}

TEST_F(TalkFixture, DyingMidTalkEndsItAndTheRespawnedHeroCanJump) {
  DialogueZone& z = zone(0.8f, 3);
  play();
  tap(Key::Up);
  settle();
  ASSERT_TRUE(gm->isInDialogue);
  // Strikes with two lines still unread, so the talk cannot have ended by itself.
  gm->GameOver();
  lv.frames(1);
  EXPECT_FALSE(gm->isInDialogue);
  EXPECT_EQ(shown(z), "<no box>");
  EXPECT_FALSE(z.playing);
  lv.seconds(2);  // the respawn
  // Stops here if no hero came back, since the lines below use it.
  ASSERT_NE(lv.hero(), nullptr);
  ASSERT_EQ(gm->State, GameState::Playing);
  // Gives the new hero time to land; in the air the jump check would prove nothing.
  lv.frames(20);
  EXPECT_TRUE(jumpRises());
  tap(Key::Up);  // and the zone talks again from its first line
  settle();
  EXPECT_EQ(shown(z), "line 1");
}

TEST_F(TalkFixture, NextGoesToTheZoneThatIsTalkingWhenALevelHoldsSeveral) {
  zone(-30, 2);  // far away, found first
  DialogueZone& here = zone(0.8f, 2);
  play();
  tap(Key::Up);
  settle();
  ASSERT_EQ(shown(here), "line 1");
  // The button names no zone, so the router has to find the one that is talking.
  router->DialogueTapToNext();
  settle();
  EXPECT_EQ(shown(here), "line 2");
}

TEST_F(TalkFixture, ACharacterSaysItsKeysInTheCurrentLanguageAndStepsAsideOnceThePasserHasGone) {
  // The language must be loaded before the talk, or the key could not become the expected
  // sentence.
  Localization::InitTranslations("en");
  GameObject& o = lv.world.createObject("Guy");
  o.transform().setPosition(Vec2{0.8f, 0.2f});
  auto& guy = o.addComponent<TalkingGuySimple>();
  guy.AutoActiveFirstTime = false;
  guy.localizationKeys = {"Lev5Dialog1"};
  play();
  EXPECT_TRUE(guy.manualDisableObj) << "a character never switches its parent off";
  tap(Key::Up);
  settle();
  EXPECT_EQ(shown(guy), "Skeletons, huh?");
  tap(Key::Up);
  settle();
  EXPECT_TRUE(o.activeSelf()) << "the hero is still behind it";
  // Moves the hero from the near side, x = 0, to beyond the character at 0.8.
  lv.hero()->transform().setPosition(Vec2{3, 0.2f});
  lv.frames(2);
  EXPECT_FALSE(o.activeSelf()) << "walked past it";
}

TEST(TextTyper, TypesWholeCharactersOneAtATimeAndSaysDone) {
  Level lv;
  GameObject& o = lv.world.createObject("Text");
  auto& text = o.addComponent<TextRenderer>();
  auto& typer = o.addComponent<TextTyper>();
  typer.text = &text;
  lv.frames(1);
  // 7 letters but 9 bytes in UTF-8, because each of the two Cyrillic letters takes 2. Typing by
  // bytes would show broken halves.
  const std::string line = "Да, ok!";
  typer.Type(line);
  std::vector<std::string> seen;
  // The cap of 30 frames ends the loop if the typer never finishes.
  for (int i = 0; i < 30 && typer.typing(); ++i) {
    // Keeps each text once, however many frames it stays. The first look comes before any frame,
    // so the first letter must be there as soon as Type returns.
    if (seen.empty() || seen.back() != text.text) seen.push_back(text.text);
    lv.frames(1);
  }
  EXPECT_EQ(text.text, line);
  EXPECT_EQ(seen.front(), "Д") << "a Cyrillic letter is never cut in half";
  EXPECT_EQ(seen.size(), 7u) << "one step per letter: 7 letters";
  EXPECT_TRUE(log::contains("Done"));
}

TEST(InformationSign, ReactsOnlyInsideItsShapeAndShowsTheHintOfTheDevice) {
  // With the hero 2 up, its lower edge is at 2 - 0.6 = 1.4: inside the box, which reaches 1.5, but
  // outside the circle of 1. With the hero 1.2 to the side, its edge is at 1.2 - 0.4 = 0.8:
  // outside the box, which reaches 0.5, but inside the circle. So each of these places tells the
  // two shapes apart.
  struct Case {
    bool box;
    Vec2 hero;
    bool shown;
  };
  // The hero is 0.8 x 1.2. The box is 1 x 3 centred on the sign; the circle has radius 1.
  const Case cases[] = {{true, {0, 2.0f}, true},  {false, {0, 2.0f}, false}, {true, {1.2f, 0}, false},
                        {false, {1.2f, 0}, true}, {true, {0, 0}, true},      {false, {5, 0}, false}};
  for (bool keys : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "box " << c.box << " at " << c.hero.x << "," << c.hero.y);
      // Chosen before the sign exists, so it starts out under the device being tested.
      ControllerInput::SetInputMethod(keys);
      Level lv;
      // Half the hero's height, 0.6, below its centre, so it neither falls nor is pushed out of
      // its place.
      lv.makeGround(c.hero.y - 0.6f);  // the hero stands where the case puts it
      GameObject& hero = lv.world.createObject("Hero");
      hero.setLayer(LayerMask::nameToLayer("Player"));
      hero.transform().setPosition(c.hero);
      Level::addHeroParts(hero);
      GameObject& s = lv.world.createObject("Sign");
      auto& pic = s.addComponent<SpriteRenderer>();
      GameObject& hint = lv.world.createObject("Hint", &s);
      GameObject& touch = lv.world.createObject("Touch", &hint);
      GameObject& board = lv.world.createObject("Keys", &hint);
      auto& sign = s.addComponent<InformationSign>();
      sign.detectZone = c.box;
      sign.spriteRenderer = &pic;
      sign.inforContainer = &hint;
      sign.mobileTut = &touch;
      sign.windowsTut = &board;
      // Long enough for the picture to fade in completely.
      lv.seconds(1.5);
      EXPECT_EQ(hint.activeSelf(), c.shown);
      EXPECT_NEAR(pic.color.a, c.shown ? 1.0f : 0.0f, 1e-4f) << "faded in, or still transparent";
      // The device's hint is chosen even when the container around it stays hidden.
      EXPECT_EQ(board.activeSelf(), keys);
      EXPECT_EQ(touch.activeSelf(), !keys);
    }
  }
  ControllerInput::SetInputMethod(true);
}

TEST(SignHint, WritesEachDevicesHintInTheCurrentLanguage) {
  Localization::InitTranslations("en");
  struct Case {
    // Localization keys, not texts. An empty keyboardKey makes the board show the touch text, and
    // `after` adds a second line to the touch text.
    const char *touchKey, *keyboardKey, *after;
    std::string touch, keys;
  };
  const Case cases[] = {
      {"Jump", "TutJumpKeys", "", "Jump", "SPACE to jump"},
      {"StayOut", "", "", "Danger, stay out!", "Danger, stay out!"},  // one text for both
      {"DoubleJump", "TutDoubleJumpKeys", "JUMPJUMP", "Double Jump\r\nJUMP + JUMP",
       "SPACE again in the air:\r\ndouble jump"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.touchKey);
    Level lv;
    // Created inactive so that the sign and its hint do not wake before their fields are set.
    GameObject& s = lv.world.createObject("Sign", nullptr, false);
    GameObject& touch = lv.world.createObject("Touch", &s);
    GameObject& board = lv.world.createObject("Keys", &s);
    auto& touchText = lv.world.createObject("Text", &touch).addComponent<TextRenderer>();
    auto& keysText = lv.world.createObject("Text", &board).addComponent<TextRenderer>();
    auto& sign = s.addComponent<InformationSign>();
    sign.mobileTut = &touch;
    sign.windowsTut = &board;
    auto& hint = s.addComponent<SignHint>();
    hint.keyLang = c.touchKey;
    hint.keyboardKey = c.keyboardKey;
    hint.touchKeyAfter = c.after;
    // Waking writes both texts at once: they are checked without running a frame.
    s.setActive(true);
    EXPECT_EQ(touchText.text, c.touch);
    EXPECT_EQ(keysText.text, c.keys);
  }
}

}  // namespace
}  // namespace fq::testing
