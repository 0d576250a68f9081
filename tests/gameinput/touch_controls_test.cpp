// The on-screen controls: which layout a device type gets, the switch on the first touch, and
// Level 1 played with two fingers.
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "flow/support/level_fixture.h"
#include "game/input/controller_input.h"
#include "game/input/default_value_keyboard.h"
#include "game/input/device_type_manager.h"
#include "game/input/touch_button.h"

namespace fq::testing {
namespace {

using Type = DeviceTypeManager::DeviceTypeEnum;

// A small level whose device type manager switches a two-object button tree serves the layout
// tests, while the Level1Touch tests run the real level headless through a Runner. Both kinds step
// frames by hand, and all but the desktop run feed in touches or keys first. The outcome is read
// from the manager's deviceType, the router's static useKeyboardInput, the active state of the
// buttons and the hero's movement.
struct DeviceWorld {
  Level lv;
  // Members are initialised in the order they are declared, so lv has to stay above this reference
  // into it.
  Input& in = lv.input.input;
  DeviceTypeManager* dtm = nullptr;
  GameObject* touchUI = nullptr;
  GameObject* arrows = nullptr;
  GameManager* gm = nullptr;

  DeviceWorld(Type type, bool touchAtStart) {
    // Set before the manager exists, so that an Auto manager already finds a touch screen when it
    // first picks a layout.
    if (touchAtStart) in.setTouchModeOverride(true);
    // The batch lasts to the end of the constructor, so the manager's object references and type
    // are filled in while it is still open. Keep those assignments inside it.
    World::ActivationBatch batch(lv.world);
    lv.makeGround();
    lv.makeHero({0, 0.2f});
    gm = &lv.makeManager();
    lv.world.createObject("Keys").addComponent<DefaultValueKeyboard>();
    lv.world.createObject("Router").addComponent<ControllerInput>();
    GameObject& root = lv.world.createObject("Controls");
    touchUI = &lv.world.createObject("Buttons", &root);
    arrows = &lv.world.createObject("Arrows", touchUI);
    dtm = &root.addComponent<DeviceTypeManager>();
    dtm->TouchUI = touchUI;
    dtm->ArrowsUI = arrows;
    dtm->deviceType = type;
  }
  void frames(int n) { lv.frames(n); }
};

class DeviceType : public ::testing::Test {
 protected:
  // The input method is static and outlives a world. Setting it on both sides keeps a case that
  // ended in touch play from deciding how the next test starts.
  void SetUp() override { ControllerInput::SetInputMethod(true); }
  void TearDown() override { ControllerInput::SetInputMethod(true); }
};

TEST_F(DeviceType, LayoutAtStart) {
  struct Case {
    const char* name;
    Type type;
    bool touchAtStart;
    Type want;
  };
  const Case cases[] = {
      {"auto on a touch screen", Type::Auto, true, Type::Mobile},
      {"auto on a desktop", Type::Auto, false, Type::Desktop},
      {"set to desktop, on a touch screen", Type::Desktop, true, Type::Desktop},
      {"set to tablet, on a desktop", Type::Tablet, false, Type::Tablet},
      {"set to TV", Type::TV, false, Type::TV},
  };
  // Nothing in this loop resets the input method. The first row leaves it on touch, so the desktop
  // row after it passes only if keyboard input is turned on again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeviceWorld w(c.type, c.touchAtStart);
    w.frames(2);
    // Tablet counts as touch play along with Mobile; Desktop and TV both play by keyboard.
    const bool touch = c.want == Type::Mobile || c.want == Type::Tablet;
    EXPECT_EQ(w.dtm->deviceType, c.want);
    EXPECT_EQ(ControllerInput::useKeyboardInput, !touch);
    EXPECT_EQ(w.touchUI->activeSelf(), touch) << "the buttons show only for touch play";
    EXPECT_EQ(w.arrows->activeSelf(), touch);
  }
}

// A laptop with a touch screen: the first finger brings the buttons; a key afterwards takes them
// away again, so the keyboard keeps playing. A level's explicit choice never changes.
TEST_F(DeviceType, FollowsThePlayerWhenLeftOnAuto) {
  struct Case {
    const char* name;
    Type type;
    bool touchAtStart;
    Type afterTouch, afterKey;
  };
  const Case cases[] = {
      {"auto, desktop at start", Type::Auto, false, Type::Mobile, Type::Desktop},
      {"auto, touch at start: stays touch", Type::Auto, true, Type::Mobile, Type::Mobile},
      {"set to desktop", Type::Desktop, false, Type::Desktop, Type::Desktop},
      {"set to mobile", Type::Mobile, false, Type::Mobile, Type::Mobile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeviceWorld w(c.type, c.touchAtStart);
    w.frames(2);
    w.gm->StartGame();
    // The finger goes down and up again before the check, so the layout has to stay switched after
    // the touch has ended.
    w.in.touch(7, TouchAction::Down, {0.5f, 0.5f});
    w.frames(1);
    w.in.touch(7, TouchAction::Up, {0.5f, 0.5f});
    w.frames(2);
    EXPECT_EQ(w.dtm->deviceType, c.afterTouch);
    EXPECT_EQ(w.touchUI->activeSelf(), c.afterTouch == Type::Mobile);
    w.in.setKey(Key::Space, true);
    w.frames(1);
    // Only the row that began as Auto on a desktop goes back to Desktop here. Auto that began on a
    // touch screen keeps its buttons after a key, and the explicit types ignore both events.
    EXPECT_EQ(w.dtm->deviceType, c.afterKey);
    EXPECT_EQ(ControllerInput::useKeyboardInput, c.afterKey == Type::Desktop);
    EXPECT_EQ(w.touchUI->activeSelf(), c.afterKey == Type::Mobile);
    if (c.afterTouch == Type::Mobile && c.afterKey == Type::Desktop) {
      EXPECT_TRUE(w.lv.hero()->isHoldJump) << "the key that brought the keyboard back also acts";
    }
    // Rows that end in touch play leave the static flag off, so it is put back before the next
    // world is built.
    ControllerInput::SetInputMethod(true);
  }
}

// A finger resting on an arrow when the keyboard takes over lets go of it.
TEST_F(DeviceType, HidingTheButtonsReleasesAHeldArrow) {
  DeviceWorld w(Type::Auto, false);
  // The button sits under the arrows, so hiding a parent hides it while its own active flag stays
  // set. That is why the checks below ask for activeInHierarchy.
  GameObject& right = w.lv.world.createObject("Right", w.arrows);
  TouchButton& b = right.addComponent<TouchButton>();
  b.action = TouchButton::Action::Right;
  w.frames(2);
  w.gm->StartGame();
  // This touch only brings up the buttons; the press on the arrow is made directly by Press()
  // below.
  w.in.touch(1, TouchAction::Down, {0.5f, 0.5f});
  w.frames(2);
  ASSERT_TRUE(right.activeInHierarchy());
  b.Press();
  w.frames(5);
  ASSERT_TRUE(ControllerInput::Instance->isMoveRight);
  // Nothing here calls a release on the button, so the walk can end only as a result of the switch
  // to the keyboard. The zero input at the end also shows that this key does not start a walk of
  // its own.
  w.in.setKey(Key::A, true);
  w.frames(10);
  EXPECT_FALSE(right.activeInHierarchy());
  EXPECT_FALSE(ControllerInput::Instance->isMoveRight);
  EXPECT_EQ(w.lv.hero()->input.x, 0);
}

// Level 1 as a phone plays it: one finger holds the right arrow, another taps jump.
TEST(Level1Touch, TwoFingersWalkRightAndJump) {
  log::setEcho(false);
  // The recent log is read at the end of the test, so entries from earlier tests have to go first.
  log::clearRecent();
  RunOptions o;
  o.headless = true;
  o.touch = true;
  o.scene = "Level 1";
  Runner runner(o);
  std::string err;
  ASSERT_TRUE(runner.setup(err)) << err;
  World& w = runner.world();
  Input& in = runner.input().input;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) runner.stepFrame();
  };
  frames(2);
  GameManager* gm = GameManager::Instance.get();
  ASSERT_NE(gm, nullptr);
  // Without an in-level menu the level starts play itself after 1.5 s.
  auto playing = [&] { return gm->State == GameState::Playing && gm->Player && gm->Player->isPlaying; };
  // The frame limit turns a level that never starts into a failed assertion instead of an endless
  // loop.
  for (int i = 0; i < 300 && !playing(); ++i) frames(1);
  ASSERT_TRUE(playing());
  frames(10);

  const DeviceTypeManager* dtm = w.findObjectOfType<DeviceTypeManager>();
  ASSERT_NE(dtm, nullptr) << "the level spawns the touch controls";
  EXPECT_EQ(dtm->deviceType, Type::Mobile);
  const ControllerInput* router = ControllerInput::Instance.get();
  ASSERT_NE(router, nullptr);
  EXPECT_NE(router->ActionButtons.get(), nullptr) << "the router knows the controls";
  EXPECT_NE(router->directionCG.get(), nullptr);

  std::vector<TouchButton*> buttons;
  w.findObjectsOfType<TouchButton>(buttons);
  // Gives the middle of the first button with this action as a fraction of the window, the form
  // touch() takes. In a window 1280 wide, a button at x 100 and 80 wide gives 140 / 1280, about
  // 0.11.
  auto centreOf = [&](TouchButton::Action a) {
    for (TouchButton* b : buttons)
      if (b->action == a) {
        const Rect r = b->getComponent<UiRect>()->screenRect();
        EXPECT_GT(r.w, 40) << "a button a finger can hit";
        return Vec2{(r.x + r.w / 2) / in.windowSize().x, (r.y + r.h / 2) / in.windowSize().y};
      }
    // ASSERT macros return without a value and cannot be used in a lambda that returns a Vec2, so
    // a missing button is recorded as a failure and the test goes on with a zero position.
    ADD_FAILURE() << "no button for action " << static_cast<int>(a);
    return Vec2{};
  };
  const Vec2 right = centreOf(TouchButton::Action::Right);
  const Vec2 jump = centreOf(TouchButton::Action::Jump);

  Player* hero = gm->Player.get();
  ASSERT_NE(hero, nullptr);
  const Vec2 start = hero->transform().position2();
  // Finger 1 stays down until the last part of the test. The jump uses a second id, so the two
  // presses have to be tracked apart.
  in.touch(1, TouchAction::Down, right);
  frames(20);
  EXPECT_GT(hero->transform().position2().x, start.x + 0.5f) << "walks right";
  const float groundY = hero->transform().position2().y;
  in.touch(2, TouchAction::Down, jump);
  // The highest point over the next 25 frames is kept, so the test does not depend on which frame
  // the jump peaks in.
  float top = groundY;
  for (int i = 0; i < 25; ++i) {
    frames(1);
    top = std::max(top, hero->transform().position2().y);
  }
  EXPECT_GT(top, groundY + 1.0f) << "jumps while walking";
  in.touch(2, TouchAction::Up, jump);
  const float x = hero->transform().position2().x;
  frames(20);
  EXPECT_GT(hero->transform().position2().x, x + 0.5f) << "lifting the jump finger keeps the walk";
  in.touch(1, TouchAction::Up, right);
  frames(30);
  EXPECT_NEAR(hero->velocity.x, 0, 0.05f) << "lifting the arrow finger stops";
  // Covers everything logged since the clear at the top, loading included: one warning or error
  // anywhere in the run fails the test.
  std::vector<std::string> problems;
  for (const auto& l : log::recent())
    if (l.level != log::Level::Info) problems.push_back(l.text);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

// On a desktop the same level shows no buttons and the keyboard plays, once play has begun (the
// start screen keeps the controls hidden until then).
TEST(Level1Touch, DesktopShowsNoButtons) {
  log::setEcho(false);
  ControllerInput::SetInputMethod(false);  // whatever an earlier run left behind
  RunOptions o;
  o.headless = true;
  o.level = std::string(FQ_CONTENT_DIR) + "/levels/level_01.tmj";
  Runner runner(o);
  std::string err;
  ASSERT_TRUE(runner.setup(err)) << err;
  GameManager* gm = nullptr;
  for (int i = 0; i < 300; ++i) {
    runner.stepFrame();
    // Fetched anew each frame, since the manager may not exist during the first ones.
    gm = GameManager::Instance.get();
    if (gm && gm->State == GameState::Playing && gm->Player && gm->Player->isPlaying) break;
  }
  ASSERT_TRUE(gm && gm->Player && gm->Player->isPlaying);
  // The controls stay hidden until play begins, so a check made at once could pass before any
  // button had the chance to appear.
  for (int i = 0; i < 5; ++i) runner.stepFrame();
  std::vector<TouchButton*> shown;
  runner.world().findObjectsOfType<TouchButton>(shown);
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(ControllerInput::useKeyboardInput);
}

}  // namespace
}  // namespace fq::testing
