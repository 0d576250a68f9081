// The follow camera: the focus box, the look-ahead, the limit rectangle, the idle zoom, a level
// without Bounds, and the bound slide that closes the area behind the hero.
#include "game/camera/camera_follow.h"

#include <vector>

#include "engine/render/camera.h"
#include "flow/support/level_fixture.h"
#include "game/camera/reset_bound_camera.h"

namespace fq::testing {
namespace {

TEST(FocusAreaTest, MovesOnlyByWhatTheHeroLeavesTheBox) {
  // Box from a hero of 1 x 1 at x -0.5..0.5 standing on y 0, focus size 2 x 3.
  const Rect start{-0.5f, 0, 1, 1};
  struct Case {
    Rect hero;
    Vec2 shift;
  };
  const Case cases[] = {
      {{-0.5f, 0.5f, 1, 1}, {0, 0}},     // inside: nothing moves
      {{0.5f, 0, 1, 1}, {0.5f, 0}},      // right edge out by 0.5
      {{-1.75f, 0, 1, 1}, {-0.75f, 0}},  // left edge out by 0.75
      {{-0.5f, 2.5f, 1, 1}, {0, 0.5f}},  // top out by 0.5
      {{-0.5f, -1, 1, 1}, {0, -1}},      // below the feet line
  };
  for (const Case& c : cases) {
    CameraFollow::FocusArea f(start, {2, 3});
    EXPECT_FLOAT_EQ(f.left, -1);
    EXPECT_FLOAT_EQ(f.bottom, 0);
    EXPECT_FLOAT_EQ(f.top, 3);
    f.Update(c.hero);
    EXPECT_EQ(f.velocity, c.shift);
    EXPECT_FLOAT_EQ(f.centre.x, c.shift.x);
    EXPECT_FLOAT_EQ(f.centre.y, 1.5f + c.shift.y);
  }
}

struct CameraRig {
  Level lv;
  GameManager* gm = nullptr;
  CameraFollow* follow = nullptr;
  Camera* cam = nullptr;

  // Limits as a box, or none. A frozen hero stays where the test puts it.
  explicit CameraRig(std::optional<Rect> limits, Vec2 heroAt = {0, 0}, bool frozen = true) {
    World::ActivationBatch batch(lv.world);
    lv.makeHero(heroAt).getComponent<Player>()->isFrozen = frozen;
    gm = &lv.makeManager();
    GameObject& co = lv.world.createObject("Camera");
    co.setTag("MainCamera");
    cam = &co.addComponent<Camera>();
    cam->orthographicSize = 5;
    follow = &co.addComponent<CameraFollow>();
    follow->focusAreaSize = {2, 3};
    follow->lookAheadDstX = 4;
    follow->lookSmoothTimeX = 0.5f;
    follow->verticalSmoothTime = 0.2f;
    if (limits) {
      GameObject& b = lv.world.createObject("Bounds");
      b.transform().setPosition(limits->center());
      auto& box = b.addComponent<BoxCollider2D>();
      box.isTrigger = true;
      box.size = limits->size();
      follow->Bounds = &box;
    }
  }
  Player& hero() { return *lv.hero(); }
  Vec3 camPos() const { return cam->transform().position(); }
};

constexpr float kHalfWidth = 5 * 16.0f / 9.0f;  // headless views are 640 x 360

TEST(CameraFollowTest, ClampsToTheLimitsWithTheLowerLimitWinning) {
  struct Case {
    const char* name;
    Rect limits;
    Vec2 hero;
    float wantX, wantY;
  };
  const Case cases[] = {
      {"inside: on the focus box", {-100, -100, 200, 200}, {10, 20}, 10, 20 - 0.6f + 1.5f},  // hero box 1.2 high
      {"far left and low: at the corner", {-20, -10, 200, 100}, {-30, -40}, -20 + kHalfWidth, -10 + 5},
      {"narrower than the view: lower limits win", {0, 0, 4, 4}, {1, 1}, kHalfWidth, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CameraRig r(c.limits, c.hero);
    r.lv.frames(240);
    EXPECT_NEAR(r.camPos().x, c.wantX, 1e-2f);
    EXPECT_NEAR(r.camPos().y, c.wantY, 1e-2f);
    EXPECT_EQ(r.camPos().z, -10);
    EXPECT_EQ(r.follow->_min, c.limits.min());
    EXPECT_EQ(r.follow->_max, c.limits.max());
  }
}

TEST(CameraFollowTest, LookAheadIsFullWithInputAndAQuarterWithout) {
  for (bool withInput : {true, false}) {
    SCOPED_TRACE(withInput ? "running right" : "pushed right");
    CameraRig r(Rect{-100, -100, 200, 200});
    r.lv.frames(2);
    r.hero().controller->playerInput = {withInput ? 1.0f : 0.0f, 0};
    r.hero().transform().translate({2, 0});
    r.lv.frames(1);
    EXPECT_FLOAT_EQ(r.follow->lookAheadDirX, 1);
    EXPECT_FLOAT_EQ(r.follow->targetLookAheadX, withInput ? 4.0f : 1.0f);
    // A further push without input does not move the aim again.
    r.hero().transform().translate({2, 0});
    r.lv.frames(1);
    EXPECT_FLOAT_EQ(r.follow->targetLookAheadX, withInput ? 4.0f : 1.0f);
  }
}

TEST(CameraFollowTest, IdleZoomShrinksAfterTheDelayAndGrowsBackFasterOnInput) {
  CameraRig r(Rect{-100, -100, 200, 200});
  r.follow->allowZoomInZoomOut = true;
  r.lv.frames(2);
  r.lv.seconds(2.9);
  EXPECT_FLOAT_EQ(r.cam->orthographicSize, 5) << "not before timeDelay";
  r.lv.seconds(3);
  EXPECT_NEAR(r.cam->orthographicSize, 4, 1e-3f) << "80% of the starting size";
  r.lv.input.input.setKey(Key::A, true);
  r.lv.frames(1);
  EXPECT_FLOAT_EQ(r.follow->timeCounting, 0);
  r.lv.seconds(0.2);
  EXPECT_NEAR(r.cam->orthographicSize, 5, 1e-3f);

  // Paused: the idle timer does not run.
  r.lv.input.input.setKey(Key::A, false);
  r.gm->State = GameState::Pause;
  r.lv.seconds(5);
  EXPECT_FLOAT_EQ(r.cam->orthographicSize, 5);
}

TEST(CameraFollowTest, EasedIdleZoomClosesInSmoothlyAndOpensOutEasedWithoutBreathing) {
  CameraRig r(Rect{-100, -100, 200, 200});
  r.follow->allowZoomInZoomOut = true;
  r.follow->timeDelay = 6;
  r.follow->idleEaseInTime = 2;
  r.follow->idleEaseOutTime = 0.5f;
  r.lv.frames(2);
  // A stop shorter than the delay changes nothing.
  r.lv.seconds(5.5);
  EXPECT_FLOAT_EQ(r.cam->orthographicSize, 5);
  // Closing in: never a jump, always towards the idle size, the slowest at both ends.
  r.lv.seconds(0.6);
  std::vector<float> sizes;
  for (int i = 0; i < 150; ++i) {
    r.lv.frames(1);
    sizes.push_back(r.cam->orthographicSize);
  }
  float firstStep = sizes[1] - sizes[0], biggest = 0;
  for (size_t i = 1; i < sizes.size(); ++i) {
    const float step = sizes[i] - sizes[i - 1];
    EXPECT_LE(step, 1e-4f) << "the view only closes in at frame " << i;
    biggest = std::min(biggest, step);
  }
  EXPECT_LT(biggest, firstStep * 2) << "it speeds up after the start";
  EXPECT_NEAR(sizes.back(), 4, 0.02f);
  // Input opens it out again, eased over its own time, not at once.
  r.lv.input.input.setKey(Key::A, true);
  r.lv.frames(6);
  EXPECT_LT(r.cam->orthographicSize, 4.9f);
  EXPECT_GT(r.cam->orthographicSize, 4.0f);
  r.lv.seconds(0.6);
  EXPECT_NEAR(r.cam->orthographicSize, 5, 1e-2f);
}

TEST(CameraFollowTest, WithoutBoundsTheErrorIsLoggedAndThePlayfieldIsUnbounded) {
  CameraRig r(std::nullopt, {30, 2}, /*frozen*/ false);
  r.lv.frames(2);
  r.gm->StartGame();
  EXPECT_TRUE(log::contains(log::Level::Error, "Add the Bounds object (BoxCollider2D) to limit the camera"));
  EXPECT_LT(r.follow->_min.x, -1e6f);
  EXPECT_GT(r.follow->_max.y, 1e6f);
  r.lv.seconds(1.5);  // the hero falls below y = 0, far right of x = 0
  EXPECT_LT(r.hero().transform().position().y, 0);
  EXPECT_NE(r.gm->State, GameState::GameOver) << "not killed by a limit of zero";
  r.hero().controller->playerInput = {1, 0};
  r.hero().MoveRight();
  r.lv.frames(10);
  EXPECT_GT(r.hero().transform().position().x, 30) << "not pinned at x = 0";
  EXPECT_NEAR(r.camPos().x, r.follow->focusArea.centre.x + r.follow->currentLookAheadX, 1e-3f) << "still follows";
}

TEST(ResetBoundCameraTest, SlidesToTheWindowAndGivesControlBack) {
  struct Case {
    const char* name;
    float heroX;
    float wantLeft, wantRight;
  };
  // Trigger at x = 50: from the left the window is [48, 65], from the right [35, 52].
  for (const Case& c : {Case{"from the left", 45, 48, 65}, Case{"from the right", 55, 35, 52}}) {
    SCOPED_TRACE(c.name);
    CameraRig r(Rect{-200, -100, 400, 200}, {c.heroX, 0});
    GameObject& t = r.lv.world.createObject("ResetBound");
    t.transform().setPosition(Vec2{50, 0});
    ResetBoundCamera& rb = t.addComponent<ResetBoundCamera>();
    r.lv.frames(60);
    r.hero().isPlaying = true;
    Collider2D& heroBox = *r.hero().boxCollider();
    rb.onTriggerEnter(heroBox);
    rb.onTriggerExit(heroBox);
    r.lv.frames(1);
    EXPECT_FALSE(r.hero().isPlaying) << "no control while the limits slide";
    r.lv.seconds(10);
    EXPECT_FLOAT_EQ(r.follow->_min.x, c.wantLeft);
    EXPECT_FLOAT_EQ(r.follow->_max.x, c.wantRight);
    EXPECT_TRUE(r.hero().isPlaying) << "control comes back when the slide ends";
    EXPECT_EQ(t.getComponent<ResetBoundCamera>(), nullptr) << "it removed itself";
  }
}

}  // namespace
}  // namespace fq::testing
