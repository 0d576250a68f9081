// A gamepad on the input router in keyboard mode: which button does what, and how the stick and
// the D-pad share the walk with the arrow keys.
#include "flow/support/level_fixture.h"
#include "game/input/controller_input.h"
#include "game/input/default_value_keyboard.h"
#include "game/persistence/global_value.h"

namespace fq::testing {
namespace {

// The hero, with a grenade to throw: a throw leaves its time in lastTimeThrowGrenade.
class HeroProbe : public Player {
  FQ_COMPONENT(HeroProbe, Player)
};

class MenuProbe : public Component, public IInLevelMenu {
  FQ_COMPONENT(MenuProbe, Component)
 public:
  int pauses = 0;
  void HideController() override {}
  void ShowController() override {}
  void GameOver() override {}
  void Gamefinish() override {}
  void Continues() override {}
  void Pause() override { ++pauses; }
};

// Stands in for the push/pull button: counts the grips the router passes on.
class GripProbe : public Component, public IPushPullButton {
  FQ_COMPONENT(GripProbe, Component)
 public:
  int drags = 0, stops = 0;
  bool IsDragable() const override { return true; }
  void Drag() override { ++drags; }
  void Stop() override { ++stops; }
};

FQ_REGISTER(HeroProbe) {}
FQ_REGISTER(MenuProbe) {}
FQ_REGISTER(GripProbe) {}

class PadTest : public ::testing::Test {
 public:
  Level lv;
  GameManager* gm = nullptr;
  ControllerInput* router = nullptr;
  HeroProbe* hero = nullptr;
  MenuProbe* menu = nullptr;
  Input& in = lv.input.input;

  void SetUp() override {
    ControllerInput::SetInputMethod(true);
    {
      World::ActivationBatch batch(lv.world);
      lv.makeGround();
      GameObject& h = lv.world.createObject("Hero");
      h.transform().setPosition(Vec2{0, 0.2f});
      auto& box = h.addComponent<BoxCollider2D>();
      box.size = {0.8f, 1.2f};
      h.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
      auto& mover = h.addComponent<Controller2D>();
      mover.collisionMask = mover.collisionMaskHorizontal = LayerMask::getMask({"Ground"});
      hero = &h.addComponent<HeroProbe>();
      // A template the test world lacks: the throw still counts, nothing is spawned.
      hero->_Grenade = TemplateRef{"TestGrenade"};
      GlobalValue::grenade(3);
      gm = &lv.makeManager();
      menu = &lv.world.createObject("Menu").addComponent<MenuProbe>();
      lv.world.createObject("Keys").addComponent<DefaultValueKeyboard>();
      router = &lv.world.createObject("Router").addComponent<ControllerInput>();
    }
    lv.frames(2);
    gm->StartGame();
    lv.frames(20);  // on the ground
  }
  void TearDown() override { ControllerInput::SetInputMethod(true); }
  bool threw() const { return hero->lastTimeThrowGrenade > -99; }
};

TEST_F(PadTest, ButtonsReachTheirActions) {
  struct Case {
    GamepadButton button;
    bool keyboardMode;
    std::function<bool(PadTest&)> pressedDid;   // true once the press has acted
    std::function<bool(PadTest&)> releasedDid;  // null: the release does nothing of note
  };
  const Case cases[] = {
      {GamepadButton::A, true, [](PadTest& t) { return t.hero->isHoldJump && t.hero->velocity.y > 0; },
       [](PadTest& t) { return !t.hero->isHoldJump; }},
      {GamepadButton::A, false, [](PadTest& t) { return t.hero->isHoldJump && t.hero->velocity.y > 0; },
       [](PadTest& t) { return !t.hero->isHoldJump; }},
      {GamepadButton::Y, true, [](PadTest& t) { return t.threw(); }, nullptr},
      {GamepadButton::Start, true, [](PadTest& t) { return t.menu->pauses == 1; }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(gamepadButtonName(c.button)) + (c.keyboardMode ? " keyboard mode" : " touch mode"));
    ControllerInput::SetInputMethod(c.keyboardMode);
    hero->lastTimeThrowGrenade = -99;
    menu->pauses = 0;
    ASSERT_FALSE(c.pressedDid(*this)) << "acted before the press";
    in.setScriptedButton(c.button, true);
    lv.frames(1);
    EXPECT_TRUE(c.pressedDid(*this));
    in.setScriptedButton(c.button, false);
    lv.frames(1);
    if (c.releasedDid) {
      EXPECT_TRUE(c.releasedDid(*this));
    }
    lv.frames(60);  // landed again for the next row
  }
}

// The actions with no face button: the left shoulder dashes, the right trigger holds the jetpack
// on, the left trigger holds a grip on a box. A trigger counts only past half way.
TEST_F(PadTest, ShoulderAndTriggersReachTheDashJetpackAndGrip) {
  GripProbe& grip = lv.world.createObject("Grip").addComponent<GripProbe>();
  router->pushPull = Handle<IPushPullButton>(&grip);
  hero->motion.jetpackEnegry = 100;

  in.setScriptedButton(GamepadButton::LeftShoulder, true);
  lv.frames(1);
  EXPECT_TRUE(hero->isDogging());
  in.setScriptedButton(GamepadButton::LeftShoulder, false);
  lv.frames(60);

  in.setScriptedAxis(Axis::RightTrigger, 0.3f);
  lv.frames(2);
  EXPECT_FALSE(hero->isUsingJetpack()) << "a trigger resting a little down";
  in.setScriptedAxis(Axis::RightTrigger, 0.9f);
  lv.frames(2);
  EXPECT_TRUE(hero->isUsingJetpack());
  in.setScriptedAxis(Axis::RightTrigger, 0);
  lv.frames(1);
  EXPECT_FALSE(hero->isUsingJetpack());
  lv.frames(60);

  in.setScriptedAxis(Axis::LeftTrigger, 1);
  lv.frames(3);
  EXPECT_EQ(grip.drags, 1) << "held: one grip, not one a frame";
  in.setScriptedAxis(Axis::LeftTrigger, 0);
  lv.frames(1);
  EXPECT_EQ(grip.stops, 1);
}

// The right shoulder runs a walking hero, and slides a running one.
TEST_F(PadTest, RightShoulderRunsThenSlides) {
  in.setKey(Key::Right, true);
  lv.frames(10);
  in.setScriptedButton(GamepadButton::RightShoulder, true);
  lv.frames(1);
  in.setScriptedButton(GamepadButton::RightShoulder, false);
  lv.frames(1);
  ASSERT_TRUE(hero->isRunning);
  in.setScriptedButton(GamepadButton::RightShoulder, true);
  lv.frames(1);
  EXPECT_TRUE(hero->isSliding());
}

// The stick, the D-pad and the arrow keys share the walk: each change acts once, and letting go
// of one never stops what another still holds.
TEST_F(PadTest, StickAndKeysDoNotFight) {
  enum Src { Stick, DPadLeft, DPadRight, KeyLeft, KeyRight };
  struct Step {
    const char* what;
    Src src;
    float value;  // stick: -1/0/+1; buttons and keys: 1 down, 0 up
    bool wantLeft, wantRight;
  };
  const Step steps[] = {
      {"key right", KeyRight, 1, false, true},
      {"stick right too", Stick, 1, false, true},
      {"stick let go, key still right", Stick, 0, false, true},
      {"key let go", KeyRight, 0, false, false},
      {"stick left", Stick, -1, true, false},
      {"key right pressed: the newest wins", KeyRight, 1, false, true},
      {"key let go, stick still left", KeyRight, 0, true, false},
      {"stick let go", Stick, 0, false, false},
      {"d-pad right", DPadRight, 1, false, true},
      {"key left pressed", KeyLeft, 1, true, false},
      {"d-pad let go, key still left", DPadRight, 0, true, false},
      {"key let go", KeyLeft, 0, false, false},
      {"d-pad left", DPadLeft, 1, true, false},
      {"d-pad right as well: they cancel", DPadRight, 1, false, false},
      {"d-pad left let go", DPadLeft, 0, false, true},
      {"d-pad right let go", DPadRight, 0, false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    switch (s.src) {
      case Stick:
        in.setScriptedAxis(Axis::Horizontal, s.value);
        break;
      case DPadLeft:
        in.setScriptedButton(GamepadButton::DPadLeft, s.value != 0);
        break;
      case DPadRight:
        in.setScriptedButton(GamepadButton::DPadRight, s.value != 0);
        break;
      case KeyLeft:
        in.setKey(Key::Left, s.value != 0);
        break;
      case KeyRight:
        in.setKey(Key::Right, s.value != 0);
        break;
    }
    lv.frames(1);
    EXPECT_EQ(router->isMoveLeft, s.wantLeft);
    EXPECT_EQ(router->isMoveRight, s.wantRight);
    lv.frames(12);
    // What the router holds, the hero does.
    const float vx = hero->velocity.x;
    if (s.wantRight) {
      EXPECT_GT(vx, 0.5f);
    } else if (s.wantLeft) {
      EXPECT_LT(vx, -0.5f);
    } else {
      EXPECT_EQ(hero->input.x, 0);
    }
    EXPECT_EQ(router->isMoveLeft, s.wantLeft) << "held across frames";
    EXPECT_EQ(router->isMoveRight, s.wantRight) << "held across frames";
  }
}

// A stick held through a pause, and let go during it, is taken as it really is on the way back.
TEST_F(PadTest, StickLetGoDuringThePauseStopsTheHero) {
  in.setScriptedAxis(Axis::Horizontal, 1);
  lv.frames(10);
  ASSERT_TRUE(router->isMoveRight);
  gm->State = GameState::Pause;
  lv.frames(2);
  in.setScriptedAxis(Axis::Horizontal, 0);
  lv.frames(2);
  gm->State = GameState::Playing;
  lv.frames(30);
  EXPECT_FALSE(router->isMoveRight);
  EXPECT_NEAR(hero->velocity.x, 0, 0.05f);
  in.setScriptedAxis(Axis::Horizontal, 1);
  lv.frames(2);
  EXPECT_TRUE(router->isMoveRight) << "the next push walks again";
}

}  // namespace
}  // namespace fq::testing
