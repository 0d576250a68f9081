// What the status display adds for keyboard and pad players and for levels on the clock: the
// ammunition in store, the countdown's warning stretch and the "time up" message.
#include <gtest/gtest.h>

#include "engine/scene/runner.h"
#include "game/localization/localization.h"
#include "game/persistence/global_value.h"
#include "hud/support/hud_level.h"

namespace fq::hudtest {
namespace {

TEST(HudAmmo, BulletsAndGrenadesShowWithoutTouchButtonsAndFollowTheStore) {
  HudLevel h;
  h.startPlay();
  GlobalValue::normalBullet(7);
  GlobalValue::grenade(3);
  h.frames(1);
  EXPECT_TRUE(h.child("Ammo")->activeInHierarchy()) << "keyboard mode shows the ammunition";
  EXPECT_EQ(h.text("Ammo/Bullets")->text, "7");
  EXPECT_EQ(h.text("Ammo/Grenades")->text, "3");
  GlobalValue::normalBullet(0);
  h.frames(1);
  EXPECT_EQ(h.text("Ammo/Bullets")->text, "0");
  // The touch buttons carry the counts themselves.
  h.lv.input.input.setTouchModeOverride(true);
  h.frames(1);
  EXPECT_FALSE(h.child("Ammo")->activeInHierarchy());
}

TEST(HudTimer, TurnsRedInItsWarningStretchAndSaysTimeUpWhenItRunsOut) {
  struct Case {
    int left;
    bool red;
  };
  const Case cases[] = {{60, false}, {21, false}, {20, true}, {1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    HudLevel h;
    h.lm->alarmTimeLess = 20;
    h.startPlay();
    const Color normal = h.text("Timer/Text")->color;
    h.lm->currentTimer = c.left;
    h.frames(1);
    EXPECT_EQ(h.display->timerWarning(), c.red);
    const Color now = h.text("Timer/Text")->color;
    EXPECT_EQ(now.r == normal.r && now.g == normal.g && now.b == normal.b, !c.red);
    EXPECT_FALSE(h.child("TimeUp")->activeSelf());
  }
  HudLevel h;
  h.lm->alarmTimeLess = 20;
  h.startPlay();
  h.lm->currentTimer = 1;
  h.frames(1);
  // The beat: the warning text changes size within a second and comes back to its own.
  float smallest = 1e9f, largest = 0;
  for (int i = 0; i < 60; ++i) {
    h.frames(1);
    smallest = std::min(smallest, h.text("Timer/Text")->fontSize);
    largest = std::max(largest, h.text("Timer/Text")->fontSize);
  }
  EXPECT_GT(largest, smallest);
  h.lm->currentTimer = 0;
  h.frames(1);
  ASSERT_TRUE(h.child("TimeUp")->activeSelf());
  EXPECT_EQ(h.text("TimeUp")->text, Localization::GetText("TIMEUP"));
  EXPECT_FALSE(h.text("TimeUp")->text.empty());
  h.lm->currentTimer = 86;  // the respawn sets the countdown going again
  h.frames(1);
  EXPECT_FALSE(h.child("TimeUp")->activeSelf());
}

}  // namespace
}  // namespace fq::hudtest
