// How the jump feels to a player: a press just after walking off a ledge, a press just before
// landing, the air jump's height and the short hop, on both shipped heroes; and the plain rules of
// a hero that leaves the feel fields at their class defaults.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "support/hero_scene.h"

namespace fq {
namespace {

using test::bottomOf;
using test::HeroScene;

// A floor whose top is y = 0 ending at x = 5 (a ledge), and a hero: the shipped template named
// `hero`, or (empty name) a hero built in code with every field at its class default.
struct Ledge : HeroScene {
  GameObject& floor = box({-50, -1, 55, 1});
  Player* p = nullptr;

  explicit Ledge(const std::string& hero, Vec2 feet = {0, 0}) {
    if (hero.empty()) {
      p = &this->hero(feet);
    } else {
      std::vector<std::string> errors;
      world.templates().loadFolder(FQ_CONTENT_DIR "/templates", errors);
      SpawnParams at;
      at.position = Vec3{feet.x, feet.y + 0.7f, 0};
      GameObject* o = world.instantiate(hero, at);
      if (!o) throw std::runtime_error("no template " + hero);
      p = o->getComponent<Player>();
      p->isPlaying = true;
      physics.syncTransforms();
    }
    frames(3);
  }
  float feet() const { return bottomOf(*p->controller); }
  // Frames until the hero stands (or `limit`); returns the highest feet seen on the way.
  float peakUntilLanding(int limit = 240) {
    float peak = feet();
    for (int i = 0; i < limit; ++i) {
      frames(1);
      peak = std::max(peak, feet());
      if (p->isGrounded()) break;
    }
    return peak;
  }
  // Walks right off the ledge; returns once the first move has left the ground.
  void walkOff() {
    p->transform().setPosition(Vec2{4.2f, p->transform().position2().y});
    for (int i = 0; i < 120 && p->isGrounded(); ++i) {
      p->MoveRight();
      frames(1);
    }
  }
};

const char* const kShippedHeroes[] = {"Player", "Player2"};

TEST(JumpFeel, APressJustAfterWalkingOffALedgeIsStillTheGroundJump) {
  struct Case {
    const char* hero;
    int framesOff;  // frames since the hero left the ground
    bool groundJump;
  };
  std::vector<Case> cases;
  for (const char* h : kShippedHeroes) {
    cases.push_back({h, 1, true});
    cases.push_back({h, 6, true});
    cases.push_back({h, 9, false});  // past the grace: the air jump
  }
  cases.push_back({"", 1, false});  // class defaults: no grace
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.hero) + " after " + std::to_string(k.framesOff) + " frames");
    Ledge s(k.hero);
    s.walkOff();
    ASSERT_FALSE(s.p->isGrounded());
    for (int i = 1; i < k.framesOff; ++i) {
      s.p->MoveRight();
      s.frames(1);
    }
    s.p->Jump();
    if (k.groundJump) {
      EXPECT_FLOAT_EQ(s.p->velocity.y, s.p->maxJumpVelocity);
      EXPECT_EQ(s.p->numberOfJumpLeft, s.p->numberOfJumpMax) << "the air jump is still to come";
    } else {
      EXPECT_FLOAT_EQ(s.p->velocity.y, s.p->airJumpVelocity);
    }
  }
}

TEST(JumpFeel, APressJustBeforeLandingJumpsOnLandingAndSpendsNoAirJump) {
  for (const char* hero : kShippedHeroes) {
    // How many frames a drop from 2.5 units takes, without any press.
    int landing = 0;
    {
      Ledge s(hero, {0, 2.5f});
      s.p->transform().setPosition(Vec2{0, 3.2f});
      s.p->velocity = Vec3{};
      while (!s.p->isGrounded() && landing < 240) s.frames(1), ++landing;
    }
    for (int before = 1; before <= 6; ++before) {
      SCOPED_TRACE(std::string(hero) + ", pressed " + std::to_string(before) + " frames before landing");
      Ledge s(hero, {0, 2.5f});
      s.p->transform().setPosition(Vec2{0, 3.2f});
      s.p->velocity = Vec3{};
      s.frames(landing - before);
      ASSERT_FALSE(s.p->isGrounded());
      s.p->Jump();  // held
      EXPECT_LE(s.p->velocity.y, 0) << "no air jump at the press";
      float lowest = s.feet();
      for (int i = 0; i < before; ++i) s.frames(1), lowest = std::min(lowest, s.feet());
      EXPECT_NEAR(lowest, 0, 0.05f) << "it touched the ground";
      EXPECT_FLOAT_EQ(s.p->velocity.y, s.p->maxJumpVelocity);
      EXPECT_EQ(s.p->numberOfJumpLeft, s.p->numberOfJumpMax);
      EXPECT_NEAR(s.peakUntilLanding(), s.p->maxJumpHeight, 0.2f);
    }
  }
  // Class defaults: the same press is the air jump, as the plain rules say.
  Ledge s("", {0, 2.5f});
  s.p->transform().setPosition(Vec2{0, 3.0f});
  s.p->velocity = Vec3{};
  while (s.feet() > 0.3f) s.frames(1);
  s.p->Jump();
  EXPECT_FLOAT_EQ(s.p->velocity.y, s.p->minJumpVelocity);
  EXPECT_EQ(s.p->numberOfJumpLeft, s.p->numberOfJumpMax - 1);
}

TEST(JumpFeel, TheAirJumpIsWorthTwoThirdsOfAFullJumpAndTheHopStaysAboutOneUnit) {
  struct Case {
    const char* hero;
    float minRatio, maxRatio;  // the air jump's own rise against a full jump's
  };
  // Class defaults: the air jump is the short hop, a third of the full jump.
  for (Case k : {Case{"Player", 0.667f, 1.0f}, Case{"Player2", 0.667f, 1.0f}, Case{"", 0.3f, 0.37f}}) {
    SCOPED_TRACE(k.hero);
    float full = 0;
    {
      Ledge s(k.hero);
      s.p->Jump();
      full = s.peakUntilLanding() - 0;
    }
    float hop = 0;
    {
      Ledge s(k.hero);
      s.p->Jump();
      s.p->JumpOff();  // a tap
      hop = s.peakUntilLanding();
    }
    EXPECT_NEAR(hop, 1, 0.2f);
    // The air jump at the top of a full jump, tapped: it keeps its height.
    Ledge s(k.hero);
    s.p->Jump();
    while (s.p->velocity.y > 0) s.frames(1);
    const float from = s.feet();
    s.p->Jump();
    s.p->JumpOff();
    const float rise = s.peakUntilLanding() - from;
    EXPECT_GE(rise / full, k.minRatio) << "full " << full << ", air jump " << rise;
    EXPECT_LE(rise / full, k.maxRatio) << "full " << full << ", air jump " << rise;
  }
}

// Air steering: the shipped heroes steer quickly in the air, yet speed above the run speed (a
// cannon shot, a wall leap) bleeds off at the class default rate unless the player steers against
// it, so launches laid out for that rate still land where they did.
TEST(JumpFeel, QuickAirSteeringLeavesLaunchesTheirReach) {
  auto airborne = [](const char* hero) {
    auto s = std::make_unique<Ledge>(hero, Vec2{0, 30});
    s->p->transform().setPosition(Vec2{-40, 31});  // high over the floor, far from its end
    return s;
  };
  // Launched at `vx`, steered (-1 against, 0 not, 1 along) for `n` frames; the speed after.
  auto fly = [](Ledge& s, float vx, int steer, int n) {
    s.p->velocity = Vec3{vx, 8, 0};
    for (int i = 0; i < n; ++i) {
      if (steer > 0) s.p->MoveRight();
      if (steer < 0) s.p->MoveLeft();
      s.frames(1);
      EXPECT_FALSE(s.p->isGrounded());
    }
    return s.p->velocity.x;
  };
  for (const char* hero : kShippedHeroes) {
    SCOPED_TRACE(hero);
    for (int steer : {0, 1}) {
      SCOPED_TRACE(steer ? "steered along" : "hands off");
      auto shipped = airborne(hero);
      auto plain = airborne("");
      plain->p->moveSpeed = shipped->p->moveSpeed;  // the same walking speed to steer to
      EXPECT_NEAR(fly(*shipped, 15, steer, 10), fly(*plain, 15, steer, 10), 0.01f);
    }
    {
      // Steering against a launch brakes it at the quick rate.
      auto shipped = airborne(hero);
      auto plain = airborne("");
      EXPECT_LT(fly(*shipped, 15, -1, 10), fly(*plain, 15, -1, 10) - 2);
    }
    // From a standstill in the air to 90 % of the walking speed in a handful of frames.
    auto s = airborne(hero);
    s->p->velocity = Vec3{0, 8, 0};
    int reach = 0;
    while (s->p->velocity.x < 0.9f * s->p->moveSpeed && reach < 60) s->p->MoveRight(), s->frames(1), ++reach;
    EXPECT_LE(reach, 12) << "the class default takes about 18";
  }
}

// A launch that a wall stops is spent, or the hero would shoot sideways the moment it rose past
// the wall's top; speed the player walks up against a wall is left alone.
TEST(JumpFeel, AWallStopsALaunchOutright) {
  for (const char* hero : kShippedHeroes) {
    SCOPED_TRACE(hero);
    Ledge s(hero, Vec2{0, 30});
    s.box({-36, 20, 1, 12});  // a wall whose top is y = 32, left of the hero
    s.p->transform().setPosition(Vec2{-33, 31});
    s.p->velocity = Vec3{-29, 14, 0};  // up past the top
    int n = 0;
    while (!s.p->controller->collisions.left && n < 30) s.frames(1), ++n;
    ASSERT_TRUE(s.p->controller->collisions.left);
    EXPECT_EQ(s.p->velocity.x, 0);
    s.frames(40);
    EXPECT_GT(s.p->transform().position2().x, -36.5f) << "it did not fly off past the wall's top";

    Ledge w(hero);
    w.box({-3, 0, 1, 4});
    for (int i = 0; i < 60; ++i) w.p->MoveLeft(), w.frames(1);
    ASSERT_TRUE(w.p->controller->collisions.left);
    w.p->MoveLeft();
    w.frames(1);
    EXPECT_LT(w.p->velocity.x, -0.5f * w.p->moveSpeed) << "walking into a wall keeps pressing";
  }
}

}  // namespace
}  // namespace fq
