#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace fq {
namespace {

// Stands in for the sprite renderer: remembers every sprite it was given and its colour.
class FakeSprite : public Component, public SpriteTarget {
  FQ_COMPONENT(FakeSprite, Component)
 public:
  std::vector<std::string> shown;
  Color tint = Color::white();
  void setSprite(const std::string& name) override { shown.push_back(name); }
  Color color() const override { return tint; }
  void setColor(Color c) override { tint = c; }
};
FQ_REGISTER(FakeSprite) {}

// Receives animation events through the reflected method table.
class StepSounds : public Component {
  FQ_COMPONENT(StepSounds, Component)
 public:
  std::vector<int> steps;
  std::vector<std::string> shouts;
  void Footstep(int foot) { steps.push_back(foot); }
  void Shout(std::string what) { shouts.push_back(what); }
};
FQ_REGISTER(StepSounds) {
  b.method("Footstep", &StepSounds::Footstep);
  b.method("Shout", &StepSounds::Shout);
}

// A hero cut into parts: root (sprite), Body, Body/Arm.
struct Hero {
  World world;
  GameObject* root;
  GameObject* body;
  GameObject* arm;
  FakeSprite* sprite;
  StepSounds* sounds;
  Animator* animator;

  Hero() {
    log::setEcho(false);
    root = &world.createObject("Hero");
    body = &world.createObject("Body", root);
    arm = &world.createObject("Arm", body);
    sprite = &root->addComponent<FakeSprite>();
    sounds = &root->addComponent<StepSounds>();
    animator = &root->addComponent<Animator>();
    animator->controllerPath = FQ_TEST_DIR "/anim/fixtures/hero.controller.json";
    animator->awake();  // the field is set after adding, as a template load would before waking
  }
};

TEST(Animator, CurvesOnChildPathsAndSpriteSwaps) {
  Hero h;
  ASSERT_NE(h.animator->controller(), nullptr);
  EXPECT_EQ(h.animator->getCurrentState(), "Idle");
  EXPECT_EQ(h.sprite->shown, (std::vector<std::string>{"hero_idle_0"}));
  struct Sample {
    float dt;
    float bodyY, armRotation;
    const char* sprite;
  };
  // idle: Body y 0 -> 0.1 -> 0 over 1 s, Arm rotation 0 -> 90, sprite swaps at 0.5; looping.
  const Sample samples[] = {
      {0.25f, 0.05f, 22.5f, "hero_idle_0"},
      {0.25f, 0.1f, 45.0f, "hero_idle_1"},
      {0.25f, 0.05f, 67.5f, "hero_idle_1"},
      {0.5f, 0.05f, 22.5f, "hero_idle_0"},  // 1.25: wrapped into the second loop
  };
  for (const auto& s : samples) {
    h.animator->advance(s.dt);
    EXPECT_NEAR(h.body->transform().localPosition().y, s.bodyY, 1e-5f);
    EXPECT_NEAR(h.arm->transform().localRotation(), s.armRotation, 1e-4f);
    EXPECT_EQ(h.sprite->shown.back(), s.sprite);
  }
  // A sprite is only set when it changes.
  EXPECT_EQ(h.sprite->shown, (std::vector<std::string>{"hero_idle_0", "hero_idle_1", "hero_idle_0"}));
  // Channels no clip animates are left alone.
  EXPECT_EQ(h.body->transform().localPosition().x, 0.0f);
  EXPECT_EQ(h.arm->transform().localScale().x, 1.0f);
}

TEST(Animator, CrossFadeBlendsCurvesThenTheNewClipAlone) {
  Hero h;
  h.animator->advance(0.5f);  // idle: Body y at 0.1
  h.animator->setFloat("Speed", 1);
  h.animator->advance(0.0f);  // Idle -> Run, 0.1 s fade starts; nothing has moved yet
  ASSERT_EQ(h.animator->getCurrentState(), "Run");
  EXPECT_NEAR(h.body->transform().localPosition().y, 0.1f, 1e-5f);
  EXPECT_EQ(h.sprite->shown.back(), "hero_run_0");  // sprites switch at once
  h.animator->advance(0.05f);                       // half way: idle ~0.1 (at 0.55 s: 0.09), run 1
  EXPECT_NEAR(h.body->transform().localPosition().y, 0.5f * 0.09f + 0.5f * 1.0f, 1e-4f);
  EXPECT_NEAR(h.sprite->tint.a, 0.5f, 1e-5f);  // only run animates alpha: no blend
  h.animator->advance(0.1f);                   // the fade is over; run is 0.3 s into its clip
  EXPECT_FALSE(h.animator->stateMachine().fading());
  EXPECT_NEAR(h.body->transform().localPosition().y, 1.0f, 1e-5f);
  EXPECT_EQ(h.arm->transform().localScale().x, -1.0f);  // run's constant curve: -1 from 0.25 s of clip
}

TEST(Animator, EventsCallRegisteredMethodsWithArguments) {
  Hero h;
  h.animator->setFloat("Speed", 1);
  ASSERT_TRUE(h.animator->play("Run"));
  // run at speed 2: events at 0.1 (Footstep 1), 0.2 (Shout "hey"), 0.35 (Footstep 2) of a 0.5 s loop.
  for (int i = 0; i < 30; ++i) h.animator->advance(1.0f / 60);  // 0.5 s of play = two loops
  EXPECT_EQ(h.sounds->steps, (std::vector<int>{1, 2, 1, 2}));
  EXPECT_EQ(h.sounds->shouts, (std::vector<std::string>{"hey", "hey"}));
}

TEST(Animator, SpeedDisableAndTheWorldsFrame) {
  Hero h;
  h.animator->speed = 2;
  h.animator->advance(0.25f);
  EXPECT_NEAR(h.arm->transform().localRotation(), 45.0f, 1e-4f);
  // Disabled, the world no longer runs it; enabled again it goes on from where it was.
  h.animator->speed = 1;
  h.animator->setEnabled(false);
  for (int i = 0; i < 6; ++i) h.world.step();
  EXPECT_NEAR(h.arm->transform().localRotation(), 45.0f, 1e-4f);
  h.animator->setEnabled(true);
  for (int i = 0; i < 6; ++i) h.world.step();
  EXPECT_NEAR(h.arm->transform().localRotation(), 45.0f + 90.0f * 6 / 60, 0.01f);
}

TEST(Animator, MissingTargetsAndReceiversWarnOnce) {
  log::setEcho(false);
  log::clearRecent();
  World world;
  GameObject& o = world.createObject("Bare");
  auto& a = o.addComponent<Animator>();
  std::string err;
  auto c = AnimatorController::load(FQ_TEST_DIR "/anim/fixtures/hero.controller.json", err);
  ASSERT_TRUE(c) << err;
  a.setController(c);
  EXPECT_EQ(log::count("no child \"Body\""), 1u);
  EXPECT_EQ(log::count("no child \"Body/Arm\""), 1u);
  EXPECT_TRUE(log::contains("swaps sprites on \"Bare\", which has no sprite"));
  a.setFloat("Speed", 1);
  a.play("Run");
  for (int i = 0; i < 60; ++i) a.advance(1.0f / 60);
  EXPECT_EQ(log::count("animation event \"Footstep\" has no receiver"), 1u);
}

}  // namespace
}  // namespace fq
