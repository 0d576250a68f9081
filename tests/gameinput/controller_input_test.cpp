// The input router: keyboard edges, held directions across a pause or a disable, the gamepad
// path, and two fingers on two on-screen buttons.
#include "game/input/controller_input.h"

#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "flow/support/level_fixture.h"
#include "game/input/default_value_keyboard.h"
#include "game/input/touch_button.h"

namespace fq::testing {
namespace {

// Builds ground, hero, manager, keys and router in one world and drives them through the input
// system: a test changes a key, axis or touch, runs frames, then reads the router's flags and the
// hero's motion.
class RouterTest : public ::testing::Test {
 protected:
  Level lv;
  GameManager* gm = nullptr;
  ControllerInput* router = nullptr;
  // Bound to a member of lv, so it has to be declared after lv.
  Input& in = lv.input.input;

  void SetUp() override {
    ControllerInput::SetInputMethod(true);
    {
      World::ActivationBatch batch(lv.world);
      lv.makeGround();
      // The ground's top is at -0.5 and the hero's box is 1.2 high, so from 0.2 its bottom starts
      // at -0.4, just 0.1 above the ground.
      lv.makeHero({0, 0.2f});
      gm = &lv.makeManager();
      lv.world.createObject("Keys").addComponent<DefaultValueKeyboard>();
      router = &lv.world.createObject("Router").addComponent<ControllerInput>();
    }
    lv.frames(2);
    // The router refuses moves and jumps outside Playing, so the tests need the game started
    // first.
    gm->StartGame();
  }
  // Some tests turn the static input method to false, so it is put back for whatever suite runs
  // next.
  void TearDown() override { ControllerInput::SetInputMethod(true); }
  void key(Key k, bool down) { in.setKey(k, down); }
  float heroX() const { return lv.hero()->transform().position().x; }
};

TEST_F(RouterTest, HoldingRightWalksAndReleasingStops) {
  key(Key::Right, true);
  lv.frames(20);
  EXPECT_TRUE(router->isMoveRight);
  EXPECT_GT(heroX(), 0.3f);
  key(Key::Right, false);
  lv.frames(40);
  EXPECT_EQ(lv.hero()->input.x, 0);
  EXPECT_NEAR(lv.hero()->velocity.x, 0, 0.05f);
}

// A direction let go while the router could not see it must not keep the hero walking. Waiting is
// the boss introduction: it holds the hero, then hands back Playing without a broadcast.
TEST_F(RouterTest, ReleaseWhileUnseenDoesNotKeepTheHeroWalking) {
  // Two gaps change State directly, one goes through the manager's pause calls, and one switches
  // off the router while the game stays in Playing.
  enum class Gap { PauseToggle, PauseBroadcast, RouterDisabled, Waiting };
  for (Gap gap : {Gap::PauseToggle, Gap::PauseBroadcast, Gap::RouterDisabled, Gap::Waiting}) {
    SCOPED_TRACE(static_cast<int>(gap));
    key(Key::Right, true);
    lv.frames(15);
    ASSERT_TRUE(router->isMoveRight);
    switch (gap) {
      case Gap::PauseToggle:
        gm->State = GameState::Pause;
        break;
      case Gap::PauseBroadcast:
        gm->Gamepause();
        break;
      case Gap::RouterDisabled:
        router->setEnabled(false);
        break;
      case Gap::Waiting:
        gm->State = GameState::Waiting;
        break;
    }
    // The key is let go inside the gap, with three more frames to follow, so the release edge is
    // past when the router resumes. It can't wait for that edge and has to notice that the key is
    // no longer down.
    lv.frames(2);
    key(Key::Right, false);
    lv.frames(3);
    switch (gap) {
      case Gap::PauseToggle:
        gm->State = GameState::Playing;
        break;
      case Gap::PauseBroadcast:
        gm->UnPause();
        break;
      case Gap::RouterDisabled:
        router->setEnabled(true);
        break;
      case Gap::Waiting:
        gm->State = GameState::Playing;
        break;
    }
    // Also brings the hero to rest, so the next gap starts with a fresh press in the same world.
    lv.frames(40);
    EXPECT_FALSE(router->isMoveRight);
    EXPECT_EQ(lv.hero()->input.x, 0);
    EXPECT_NEAR(lv.hero()->velocity.x, 0, 0.05f) << "the hero stands still";
  }
}

TEST_F(RouterTest, DirectionStillHeldAfterThePauseKeepsWalking) {
  for (GameState gap : {GameState::Pause, GameState::Waiting}) {
    SCOPED_TRACE(static_cast<int>(gap));
    // Measured anew each pass, since the hero has already walked left in the one before.
    const float from = heroX();
    key(Key::Left, true);
    lv.frames(5);
    gm->State = gap;
    lv.frames(5);
    gm->State = GameState::Playing;
    lv.frames(20);
    EXPECT_TRUE(router->isMoveLeft);
    EXPECT_LT(heroX(), from - 0.3f);
    key(Key::Left, false);
    lv.frames(40);
  }
}

// Only one left/right event a frame: left pressed, right pressed, left released, right released.
TEST_F(RouterTest, OneLeftRightEventPerFrameInOrder) {
  struct Case {
    const char* name;
    bool leftBefore, rightBefore;  // held going in
    bool leftNow, rightNow;        // this frame
    bool wantLeft, wantRight;
  };
  // In the last row right was already down, so it makes no new press, and letting go of left
  // doesn't turn the hero around.
  const Case cases[] = {
      {"both pressed: left wins", false, false, true, true, true, false},
      {"right pressed as left is let go: the press wins", true, false, false, true, false, true},
      {"both let go: left release only", true, true, false, false, false, false},
      {"left let go while right held: stops", true, true, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    key(Key::Left, false);
    key(Key::Right, false);
    lv.frames(3);
    router->isMoveLeft = router->isMoveRight = false;
    key(Key::Left, c.leftBefore);
    key(Key::Right, c.rightBefore);
    lv.frames(1);
    // The frame above has used up the earlier presses; the flags are then forced to a known start,
    // with left winning when both are held. The third row starts as left true, right false, and
    // the left release alone ends the walk.
    router->isMoveLeft = c.leftBefore;
    router->isMoveRight = c.rightBefore && !c.leftBefore;
    key(Key::Left, c.leftNow);
    key(Key::Right, c.rightNow);
    lv.frames(1);
    EXPECT_EQ(router->isMoveLeft, c.wantLeft);
    EXPECT_EQ(router->isMoveRight, c.wantRight);
  }
}

TEST_F(RouterTest, ActionsRefusedOutsidePlaying) {
  gm->State = GameState::Pause;
  router->MoveRight(false);
  router->Jump();
  EXPECT_FALSE(router->isMoveRight);
  EXPECT_FALSE(lv.hero()->isHoldJump);
  gm->State = GameState::Playing;
  router->Jump();
  EXPECT_TRUE(lv.hero()->isHoldJump);
  // State is Playing again here, so the dialogue flag alone has to block the move.
  gm->isInDialogue = true;
  router->MoveLeft(false);
  EXPECT_FALSE(router->isMoveLeft) << "no walking during a dialogue";
}

TEST_F(RouterTest, GamepadStickEdges) {
  ControllerInput::SetInputMethod(false);
  struct Step {
    float axis;
    bool wantLeft, wantRight;
  };
  // The second 1 checks that a steady stick keeps the walk; going from -1 straight to 1 checks
  // that left drops and right starts in one frame, with no centre reading between.
  const Step steps[] = {{1, false, true},  {1, false, true}, {0, false, false},
                        {-1, true, false}, {1, false, true}, {0, false, false}};
  for (const Step& s : steps) {
    in.setScriptedAxis(Axis::Horizontal, s.axis);
    lv.frames(1);
    EXPECT_EQ(router->isMoveLeft, s.wantLeft) << "axis " << s.axis;
    EXPECT_EQ(router->isMoveRight, s.wantRight) << "axis " << s.axis;
    EXPECT_EQ(router->preX, s.axis);
  }
}

TEST_F(RouterTest, RespawnClearsHeldDirections) {
  key(Key::Right, true);
  lv.frames(3);
  // Set by hand so that a holding flag is up too. No frame runs after the respawn call, so the key
  // still down can't start the walk again before the check.
  router->isHoldingLeft = true;
  router->IOnRespawn();
  EXPECT_FALSE(router->isMoveRight || router->isMoveLeft || router->isHoldingLeft || router->isHoldingRight);
}

// Two fingers at once: one holds the right arrow, the other taps jump.
TEST_F(RouterTest, TwoFingersWalkAndJumpTogether) {
  ControllerInput::SetInputMethod(false);
  RenderSystem& rs = lv.world.addSubsystem(std::make_unique<RenderSystem>());
  UiSystem& ui = lv.world.addSubsystem(std::make_unique<UiSystem>());
  ui.setInput(&in);
  ui.attachToRenderer(rs);
  ui.setScreenSize({1280, 720});
  in.setWindowSize(1280, 720);
  GameObject& canvas = lv.world.createObject("Canvas");
  canvas.addComponent<Canvas>();
  auto button = [&](const char* name, Vec2 centre, TouchButton::Action a) {
    GameObject& o = lv.world.createObject(name, &canvas);
    auto& r = o.addComponent<UiRect>();
    r.offsetMin = centre - Vec2{80, 80};
    r.offsetMax = centre + Vec2{80, 80};
    o.addComponent<UiImage>();
    o.addComponent<UiButton>();
    o.addComponent<TouchButton>().action = a;
  };
  button("Right", {-400, -200}, TouchButton::Action::Right);
  button("Jump", {400, -200}, TouchButton::Action::Jump);
  lv.frames(30);  // settle on the ground
  // Turns a canvas point, measured from the centre with y up, into window fractions from the top
  // left: {-400, -200} becomes 240/1280 and 560/720, about 0.19 and 0.78.
  auto at = [](Vec2 c) { return Vec2{(640 + c.x) / 1280, (360 - c.y) / 720}; };

  const float y0 = lv.hero()->transform().position().y;
  in.touch(1, TouchAction::Down, at({-400, -200}));
  lv.frames(2);
  in.touch(2, TouchAction::Down, at({400, -200}));
  lv.frames(10);
  EXPECT_TRUE(router->isMoveRight);
  EXPECT_GT(lv.hero()->transform().position().y, y0 + 0.5f) << "jumped while walking";
  in.touch(2, TouchAction::Up, at({400, -200}));
  lv.frames(20);
  EXPECT_TRUE(router->isMoveRight) << "lifting the jump finger keeps the walk";
  EXPECT_GT(heroX(), 1.0f);
  in.touch(1, TouchAction::Up, at({-400, -200}));
  lv.frames(2);
  EXPECT_FALSE(router->isMoveRight);
}

}  // namespace
}  // namespace fq::testing
