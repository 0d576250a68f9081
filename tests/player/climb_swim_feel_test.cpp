// How swimming and ladders feel with the shipped heroes: how many strokes bring a hero up from the
// bottom of a pool, where beside a ladder Up takes hold, and a held Up carrying the hero over a
// ladder's top; and the plain rules of heroes left at the class defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "game/player/player_check_ladder_zone.h"
#include "support/hero_scene.h"

namespace fq {
namespace {

using test::bottomOf;
using test::HeroScene;

// A scene with a floor whose top is y = 0 and a hero: the shipped template named `name`, or
// (empty name) a hero built in code with every field at its class default and a ladder checker.
struct FeelScene : HeroScene {
  GameObject& floor = box({-20, -1, 40, 1});
  Player* p = nullptr;

  Player& spawn(const std::string& name, Vec2 feet) {
    if (name.empty()) {
      GameObject& o = world.createObject("Hero", nullptr, false);
      o.setLayer(LayerMask::nameToLayer("Player"));
      o.transform().setPosition(Vec2{feet.x, feet.y + 0.5f});
      o.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
      o.addComponent<BoxCollider2D>().size = {0.6f, 1.0f};
      o.addComponent<Controller2D>().collisionMask = groundMask();
      o.addComponent<PlayerCheckLadderZone>();
      p = &o.addComponent<Player>();
      o.setActive(true);
    } else {
      std::vector<std::string> errors;
      world.templates().loadFolder(FQ_CONTENT_DIR "/templates", errors);
      SpawnParams at;
      at.position = Vec3{feet.x, feet.y + 0.7f, 0};
      GameObject* o = world.instantiate(name, at);
      if (!o) throw std::runtime_error("no template " + name);
      p = o->getComponent<Player>();
    }
    p->isPlaying = true;
    physics.syncTransforms();
    return *p;
  }
  // A trigger zone by its lower-left corner and size.
  GameObject& zone(Rect r, const char* layer, const char* tag) {
    GameObject& o = world.createObject(tag, nullptr, false);
    o.setLayer(LayerMask::nameToLayer(layer));
    o.setTag(tag);
    o.transform().setPosition(Vec2{r.x + r.w / 2, r.y + r.h / 2});
    BoxCollider2D& b = o.addComponent<BoxCollider2D>();
    b.size = {r.w, r.h};
    b.isTrigger = true;
    o.setActive(true);
    physics.syncTransforms();
    return o;
  }
  float feet() const { return bottomOf(*p->controller); }
  PlayerCheckLadderZone& ladder() { return *p->getComponent<PlayerCheckLadderZone>(); }
};

const char* const kShippedHeroes[] = {"Player", "Player2"};

TEST(SwimFeel, StrokesFromTheBottomOfAFourDeepPoolToTheSurface) {
  struct Case {
    std::string hero;
    float oldTuning;  // > 0: the water's minimum jump height set to it, as the heroes once shipped
    int most;         // strokes that may be needed at most
    int least;        // and at least
  };
  std::vector<Case> cases;
  for (const char* h : kShippedHeroes) cases.push_back({h, 0, 4, 2});
  cases.push_back({"Player", 0.5f, 40, 7});  // half a unit a stroke: a long slog
  for (const Case& k : cases) {
    SCOPED_TRACE(k.hero + (k.oldTuning > 0 ? " with the old water tuning" : ""));
    FeelScene s;
    s.zone({-10, 0, 20, 4}, "Water", "Water");
    Player& p = s.spawn(k.hero, {0, 0});
    if (k.oldTuning > 0) p.WaterZoneParameter.minJumpHeight = k.oldTuning;
    s.frames(60);
    ASSERT_EQ(p.PlayerState, PlayerState::Water);
    ASSERT_NEAR(s.feet(), 0, 0.05f) << "resting on the bottom";
    // A tap every 0.35 s, an easy swimming pace, until the hero is out of the water.
    int strokes = 0;
    while (p.PlayerState == PlayerState::Water && strokes < 60) {
      p.Jump();
      ++strokes;
      EXPECT_FLOAT_EQ(p.velocity.y, p.minJumpVelocity) << "every stroke is the water's short jump";
      s.frames(6);
      p.JumpOff();
      s.frames(15);
    }
    EXPECT_EQ(p.PlayerState, PlayerState::Ground);
    EXPECT_GE(strokes, k.least);
    EXPECT_LE(strokes, k.most);
  }
}

// A ladder 1.2 wide (as Level 5's) standing on the floor at x = 0, four high; the hero stands on
// the floor beside its middle.
TEST(LadderFeel, UpTakesHoldWhereverTheHeroStandsOnTheRails) {
  struct Case {
    std::string hero;
    float offCentre;
    bool grabs;
  };
  std::vector<Case> cases;
  for (const char* h : kShippedHeroes) {
    cases.push_back({h, 0.3f, true});
    cases.push_back({h, -0.7f, true});  // the box on the rail, the middle past the ladder's edge
    cases.push_back({h, 0.8f, true});
    cases.push_back({h, 1.0f, false});  // beside the ladder, not on it
  }
  cases.push_back({"", 0.3f, true});
  cases.push_back({"", 0.7f, false});  // the class default looks straight up from the hero's x
  for (const Case& k : cases) {
    SCOPED_TRACE(k.hero + " at " + std::to_string(k.offCentre));
    FeelScene s;
    s.zone({-0.6f, 0, 1.2f, 4}, "Ladder", "Untagged");
    Player& p = s.spawn(k.hero, {k.offCentre, 0});
    s.frames(3);
    ASSERT_TRUE(p.isGrounded());
    p.MoveUp();
    s.frames(1);
    EXPECT_EQ(p.isClimbing(), k.grabs);
    if (k.grabs) {
      EXPECT_FLOAT_EQ(p.transform().position().x, 0) << "on the ladder's middle";
    }
  }
}

// A ladder from the floor up past a one-way landing whose top is y = 6: one press of Up, held (the
// router calls the hero's Up once, on the press), carries the hero over the top onto the landing.
TEST(LadderFeel, AHeldUpClimbsOverTheTopOntoTheLanding) {
  struct Case {
    const char* hero;
    float ladderAbove;  // how far the ladder reaches above the landing's top
    bool rightHeld;     // walking into the ladder as it climbs
  };
  std::vector<Case> cases;
  for (const char* h : kShippedHeroes)
    for (float above : {0.0f, 0.2f, 0.6f, 1.2f})
      for (bool right : {false, true}) cases.push_back({h, above, right});
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.hero) + ", ladder " + std::to_string(k.ladderAbove) + " above" +
                 (k.rightHeld ? ", right held" : ""));
    FeelScene s;
    s.box({-0.6f, 5.8f, 3.2f, 0.2f}, "Platform", "Through");
    s.zone({-0.6f, 0, 1.2f, 6 + k.ladderAbove}, "Ladder", "Untagged");
    Player& p = s.spawn(k.hero, {0, 0});
    s.frames(3);
    p.MoveUp();
    int n = 0;
    for (; n < 300 && !(p.isGrounded() && s.feet() > 5.9f); ++n) {
      if (k.rightHeld) p.MoveRight();
      s.frames(1);
    }
    EXPECT_LT(n, 300) << "stuck at feet " << s.feet() << (p.isClimbing() ? ", climbing" : "");
    EXPECT_NEAR(s.feet(), 6, 0.05f);
  }
}

}  // namespace
}  // namespace fq
