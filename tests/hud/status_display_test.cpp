// The status display as a player reads it: padded counters, lives or "MAX", the health bar, the
// indicators, the portrait, hiding during dialogue, the countdown group, the scroll stars, and the
// HUD template's layout at desktop and phone sizes.
#include <gtest/gtest.h>

#include "game/input/black_screen_ui.h"
#include "game/localization/localization.h"
#include "game/persistence/global_value.h"
#include "hud/support/hud_level.h"

namespace fq::hudtest {
namespace {

// Paths are looked up from the HUD object's own transform by HudLevel::child(), so they start
// below the HUD root and must match the object names in HUD.json.
constexpr const char* kScore = "Counters/Score";
constexpr const char* kCoins = "Counters/Coins";
constexpr const char* kTimer = "Timer/Text";
constexpr const char* kLives = "PlayerPanel/Lives/Text";
constexpr const char* kFill = "PlayerPanel/HealthBar/Fill";

// The widths are minimums, not limits. 7 points read as "00007", but 123456 keeps all six digits,
// and 1005 seconds keep four where the timer pads to three.
TEST(StatusDisplay, CountersArePaddedToTheirWidths) {
  struct Case {
    int points, coins, seconds;
    const char *score, *coin, *timer;
  };
  const Case cases[] = {
      {7, 3, 45, "00007", "03", "045"},
      {123456, 0, 300, "123456", "00", "300"},
      {250, 120, 1005, "00250", "120", "1005"},
      {0, 0, 0, "00000", "00", "000"},
  };
  HudLevel h;
  h.frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    // The values go straight into the managers, and a single frame follows, so the display has to
    // pick up a change in the very next frame.
    h.gm->Point = c.points;
    h.gm->Coin = c.coins;
    h.lm->currentTimer = c.seconds;
    h.frames(1);
    EXPECT_EQ(h.text(kScore)->text, c.score);
    EXPECT_EQ(h.text(kCoins)->text, c.coin);
    EXPECT_EQ(h.text(kTimer)->text, c.timer);
  }
}

TEST(StatusDisplay, LivesShowMaxForALevelOpenedWithoutTheSelect) {
  struct Case {
    const char* lang;
    int levelPlaying;
    int lives;
    const char* want;
  };
  // The first three rows share 5 lives, so only levelPlaying can turn the number into the word.
  // The word follows the language, the digits do not.
  const Case cases[] = {
      {"en", -1, 5, "MAX"},
      {"ru", -1, 5, "МАКС"},
      {"en", 2, 5, "5"},
      {"ru", 2, 12, "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " " + c.want);
    // A new level for each case also means a new RunStateScope, so levelPlaying and the saved
    // lives of one case do not reach the next.
    HudLevel h;
    Localization::InitTranslations(c.lang);
    h.frames(1);  // the level manager sets levelPlaying from the scene when it wakes
    GlobalValue::levelPlaying = c.levelPlaying;
    GlobalValue::SavedLives(c.lives);
    h.frames(1);
    EXPECT_EQ(h.text(kLives)->text, c.want);
  }
}

TEST(StatusDisplay, HealthBarShrinksTowardsItsLeftEnd) {
  struct Case {
    int maxHealth;
    float damage;
    float fraction;
  };
  // The fraction is what remains: 250 damage out of 1000 leaves 750 / 1000 = 0.75, the same bar as
  // 1 out of 4.
  const Case cases[] = {
      {4, 0, 1.0f}, {4, 1, 0.75f}, {1000, 250, 0.75f}, {4, 4, 0.0f},  // dead: the bar is empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.damage << " of " << c.maxHealth);
    HudLevel h({.maxHealth = c.maxHealth});
    // The hit must come after the start phase, because the hero takes hits only once the state is
    // Playing.
    h.startPlay();
    if (c.damage > 0) h.hero()->TakeDamage(c.damage, {0, 0}, nullptr, {});
    h.frames(1);
    GameObject* fill = h.child(kFill);
    ASSERT_NE(fill, nullptr);
    // The object's x scale and the image's fill amount both carry the fraction. The y scale stays
    // 1, so the bar loses length but no height.
    EXPECT_FLOAT_EQ(fill->transform().localScale().x, c.fraction);
    EXPECT_FLOAT_EQ(fill->transform().localScale().y, 1);
    const UiImage* img = fill->getComponent<UiImage>();
    EXPECT_EQ(img->fillMethod, FillMethod::Horizontal);
    EXPECT_FALSE(img->fillFromRight) << "the bar keeps its left end";
    EXPECT_FLOAT_EQ(img->fillAmount, c.fraction);
  }
}

// A maximum of zero or less gives 0 instead of a division by it, and health above the maximum is
// clamped: 7 of 4 gives 1, not 1.75.
TEST(StatusDisplay, HealthFractionIsSafeForAnyMaximum) {
  EXPECT_FLOAT_EQ(Menu_GUI::HealthFraction(3, 4), 0.75f);
  EXPECT_FLOAT_EQ(Menu_GUI::HealthFraction(5, 0), 0);
  EXPECT_FLOAT_EQ(Menu_GUI::HealthFraction(5, -3), 0);
  EXPECT_FLOAT_EQ(Menu_GUI::HealthFraction(7, 4), 1);
}

TEST(StatusDisplay, DialogueHidesTheWholeDisplayAndItComesBack) {
  HudLevel h;
  h.startPlay();
  EXPECT_FLOAT_EQ(h.alpha(), 1);
  h.gm->isInDialogue = true;
  h.frames(2);  // the layout at the start of a frame takes the alpha set in the frame before
  EXPECT_FLOAT_EQ(h.alpha(), 0);
  // Nothing of it is drawn: the UI multiplies every graphic by its group's alpha.
  const auto& nodes = h.ui.nodes();
  // These are the laid-out nodes, whose alpha already includes the group's, so this looks past the
  // group's own field to what a child is drawn with.
  for (const auto& n : nodes) {
    if (n.object == h.child(kScore)) {
      EXPECT_FLOAT_EQ(n.alpha, 0);
    }
  }
  h.gm->isInDialogue = false;
  // One frame is enough here because alpha() reads the canvas group itself, not the nodes that the
  // next layout fills in.
  h.frames(1);
  EXPECT_FLOAT_EQ(h.alpha(), 1);
}

TEST(StatusDisplay, IndicatorsAndPortraitFollowTheRun) {
  HudLevel h;
  h.startPlay();
  // Both objects are fetched once and kept. Hiding only deactivates them, so the pointers stay
  // good through the test.
  GameObject* key = h.child("Items/Key");
  GameObject* jet = h.child("Items/Jetpack");
  EXPECT_FALSE(key->activeSelf());
  EXPECT_FALSE(jet->activeSelf());
  h.gm->isHasKey = true;
  h.hero()->motion.isJetPackAvailable = true;
  h.frames(1);
  EXPECT_TRUE(key->activeSelf());
  EXPECT_TRUE(jet->activeSelf());
  // Only the key is taken away. The jetpack icon has to stay, which shows that each indicator
  // follows its own flag.
  h.gm->isHasKey = false;
  h.frames(1);
  EXPECT_FALSE(key->activeSelf());
  EXPECT_TRUE(jet->activeSelf());

  UiImage* portrait = h.image("PlayerPanel/PortraitFrame/Portrait");
  // The path is changed on the living hero, so the display has to follow headImage from frame to
  // frame rather than read it once at the start.
  h.hero()->headImage.path = "sprites/characters/wren/portrait.svg";
  h.frames(1);
  EXPECT_EQ(portrait->sprite.path, "sprites/characters/wren/portrait.svg");
  EXPECT_TRUE(portrait->gameObject().activeSelf());
  h.hero()->headImage.path.clear();
  h.frames(1);
  EXPECT_FALSE(portrait->gameObject().activeSelf()) << "no blank box for a hero without a portrait";
  // A new path after an empty one must bring the object back, so the display has to keep updating
  // a portrait it has hidden.
  h.hero()->headImage.path = "sprites/characters/flint/portrait.svg";
  h.frames(1);
  EXPECT_TRUE(portrait->gameObject().activeSelf());
}

TEST(StatusDisplay, CountdownGroupOnlyOnLevelsWithATimer) {
  for (bool useTimer : {true, false}) {
    SCOPED_TRACE(useTimer);
    HudLevel h({.useTimer = useTimer});
    h.frames(2);
    EXPECT_EQ(h.child("Timer")->activeSelf(), useTimer);
  }
}

TEST(StatusDisplay, KeepsGoingWithoutManagersOrHero) {
  // The world is put together by hand because HudLevel always makes a hero and both managers, and
  // this test needs a HUD with none of them.
  World w;
  log::setEcho(false);
  w.addSubsystem(std::make_unique<UiSystem>());
  std::string err;
  ASSERT_TRUE(w.templates().loadFile(std::string(FQ_CONTENT_DIR) + "/templates/HUD.json", err)) << err;
  GameObject& canvas = w.createObject("Canvas");
  canvas.addComponent<Canvas>();
  SpawnParams at;
  at.parent = &canvas;
  GameObject* hud = w.instantiate("HUD", at, &err);
  ASSERT_NE(hud, nullptr) << err;
  // Several steps are run so that the regular updates meet the empty world too, not just the
  // display's start.
  for (int i = 0; i < 5; ++i) w.step();
  EXPECT_FALSE(hud->transform().find("Timer")->gameObject().activeSelf()) << "no level manager, no countdown";
  EXPECT_EQ(Menu_GUI::Instance.get(), hud->getComponent<Menu_GUI>());
}

// ---- scroll stars ----------------------------------------------------------------------------

const Color kLit{1, 1, 1, 1};
// A star's state is shown by tint alone: white leaves the sprite's colours as they are, black
// turns it into a silhouette.
const Color kDark{0, 0, 0, 1};

// Checks each star twice, by the tint the player sees and by the flag the display keeps, so the
// two cannot drift apart unnoticed.
void expectStars(const HudLevel& h, bool s1, bool s2, bool s3) {
  EXPECT_EQ(h.image("Stars/Star1")->color, s1 ? kLit : kDark);
  EXPECT_EQ(h.image("Stars/Star2")->color, s2 ? kLit : kDark);
  EXPECT_EQ(h.image("Stars/Star3")->color, s3 ? kLit : kDark);
  EXPECT_EQ(h.display->isStar1Collected, s1);
  EXPECT_EQ(h.display->isStar2Colltected, s2);
  EXPECT_EQ(h.display->isStar3Collected, s3);
}

TEST(ScrollStars, LightByIdAndStayLitThroughHidingAndRespawn) {
  HudLevel h;
  h.startPlay();
  expectStars(h, false, false, false);
  // Ids run from 1 to 3. The values just outside that range and a negative one must change
  // nothing.
  for (int bad : {0, 4, -1}) h.display->ScrollCollectAnim(bad);
  expectStars(h, false, false, false);
  // Star 3 is lit before star 1 and star 2 is left out. A display that merely counted scrolls
  // would light 1 and 2 and fail here.
  h.display->ScrollCollectAnim(3);
  h.display->ScrollCollectAnim(1);
  expectStars(h, true, false, true);

  // The in-level menu hides the panel around game over and shows it again.
  h.gui->setActive(false);
  h.frames(3);
  h.gui->setActive(true);
  h.frames(1);
  expectStars(h, true, false, true);

  // Kept only to compare addresses after the respawn; the old hero is not used through it again.
  Player* first = h.hero();
  h.hero()->TakeDamage(kLethalDamage, {0, 0}, nullptr, {});
  h.lv.seconds(3);
  ASSERT_NE(h.hero(), first) << "a fresh hero came back";
  expectStars(h, true, false, true);
}

TEST(ScrollStars, AStarLitBeforeTheDisplayStartsStaysLit) {
  HudLevel h;
  // No frame has run since the constructor. If the display's start reset the flags or painted all
  // the stars dark, star 2 would be lost here.
  h.display->ScrollCollectAnim(2);  // a pick-up that runs before the display's start
  h.frames(2);
  expectStars(h, false, true, false);
}

TEST(ScrollStars, BossLevelsHideTheStarGroup) {
  struct Case {
    const char* name;
    std::optional<LevelMapType::LEVELTYPE> type;
    bool visible;
  };
  // The empty type leaves LevelMapType out of the scene altogether, and the stars must then show
  // as on a normal level.
  const Case cases[] = {
      {"no level type", std::nullopt, true},
      {"normal level", LevelMapType::LEVELTYPE::Normal, true},
      {"boss fight", LevelMapType::LEVELTYPE::BossFight, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HudLevel h({.levelType = c.type});
    h.startPlay();
    // A scroll is collected before the check, so lighting a star must not bring the hidden group
    // back on a boss level.
    h.display->ScrollCollectAnim(1);
    h.frames(1);
    EXPECT_EQ(h.child("Stars")->activeInHierarchy(), c.visible);
  }
}

// ---- layout ------------------------------------------------------------------------------------

TEST(HudLayout, ReadsOnADesktopAndAPhoneShapedWindow) {
  // The three sizes have the shapes 16:9, 20:9 and 4:3, so the anchors are tried on both wider and
  // narrower windows than the first.
  for (Vec2 screen : {Vec2{1280, 720}, Vec2{2400, 1080}, Vec2{1024, 768}}) {
    SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y);
    HudLevel h({.screen = screen});
    GlobalValue::storeGod(1);  // the item buttons take their places too
    GlobalValue::storeShield(1);
    h.frames(2);
    // Screen rectangles are in pixels and the margins below in canvas units, so each margin is
    // multiplied by this scale. At a scale of 1.5, for example, 40 units are 60 pixels.
    const float s = h.hud->transform().parent()->gameObject().getComponentInParent<Canvas>()->scaleFactor();
    auto rectOf = [&](const char* path) { return h.child(path)->getComponent<UiRect>()->screenRect(); };

    Rect panel = rectOf("PlayerPanel");
    EXPECT_LT(panel.x, 40 * s);
    EXPECT_LT(panel.y, 40 * s);
    Rect counters = rectOf("Counters");
    EXPECT_NEAR(counters.x + counters.w / 2, screen.x / 2, 1);
    EXPECT_LT(counters.y, 40 * s);
    EXPECT_GT(counters.x, panel.x + panel.w) << "the counters never cover the hero's panel";

    // Every part of the display is on screen, and the top-right corner stays free for the pause
    // button.
    const Rect freeCorner{screen.x - 200 * s, 0, 200 * s, 160 * s};
    for (const auto& n : h.ui.nodes()) {
      // The node list covers the entire canvas, so nodes without a rectangle, the HUD root itself
      // and whatever lies outside the HUD are passed over.
      if (!n.rect || n.object == h.hud || !n.object->transform().isChildOf(h.hud->transform())) continue;
      if (!n.object->activeInHierarchy()) continue;
      // The hurt overlay and the white flash cover the whole view on purpose; they are clear
      // between flashes and take no clicks. Groups that draw nothing themselves are not checked.
      if (n.object->getComponent<BloodScreenUI>() || n.object->getComponent<BlackScreenUI>() || !n.graphic) continue;
      SCOPED_TRACE(n.object->name());
      EXPECT_GE(n.screen.x, 0);
      EXPECT_GE(n.screen.y, 0);
      EXPECT_LE(n.screen.x + n.screen.w, screen.x);
      // Two rectangles overlap only if they cross on both axes. The comparisons are strict, so a
      // part that just touches the corner's edge is allowed.
      const bool overlaps = n.screen.x < freeCorner.x + freeCorner.w && n.screen.x + n.screen.w > freeCorner.x &&
                            n.screen.y < freeCorner.y + freeCorner.h && n.screen.y + n.screen.h > freeCorner.y;
      EXPECT_FALSE(overlaps);
    }
    // Text big enough to read: 30 canvas units or more.
    for (const char* t : {kScore, kCoins, kTimer, kLives}) EXPECT_GE(h.text(t)->fontSize, 30) << t;
  }
}

}  // namespace
}  // namespace fq::hudtest
