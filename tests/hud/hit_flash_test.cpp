// The red overlay on a hit: full at the hit and faded out over a second, for every hit the hero
// survives and never for the fatal one, a heal, the level's start or the respawned hero; a hero
// that has the flash switched off never shows it.
#include <gtest/gtest.h>

#include "engine/ui/ui_system.h"
#include "hud/support/hud_level.h"

namespace fq::hudtest {
namespace {

float overlay(const HudLevel& h) {
  const UiCanvasGroup* g = h.bloodScreen ? h.bloodScreen->canvas.get() : nullptr;
  return g ? g->alpha : -1;
}

TEST(HurtFlash, FullAtTheHitFadingOutOverASecondAndNeverOnTheFatalHit) {
  HudLevel h;
  ASSERT_NE(h.bloodScreen, nullptr);
  ASSERT_EQ(BloodScreenUI::instance.get(), h.bloodScreen);
  h.startPlay();
  EXPECT_FLOAT_EQ(overlay(h), 0) << "clear at the start";

  h.hero()->TakeDamage(100, {0, 0}, nullptr, {});
  EXPECT_FLOAT_EQ(overlay(h), 1);
  h.lv.seconds(0.5);
  EXPECT_GT(overlay(h), 0.2f);
  EXPECT_LT(overlay(h), 0.8f);
  h.lv.seconds(0.55);
  EXPECT_FLOAT_EQ(overlay(h), 0) << "gone after a second";

  h.hero()->GiveHealth(100, nullptr);
  h.frames(2);
  EXPECT_EQ(h.bloodScreen->flashCount(), 1) << "a heal does not flash";

  // A second flash while one fades (the hero blinks through hits, so straight from the overlay).
  h.bloodScreen->Work();
  h.lv.seconds(0.5);
  h.bloodScreen->Work();
  EXPECT_FLOAT_EQ(overlay(h), 1) << "a new hit starts the fade over from full";
  h.lv.seconds(1.05);
  EXPECT_FLOAT_EQ(overlay(h), 0) << "one fade, not two stacked";

  h.lv.seconds(4);
  Player* first = h.hero();
  const int before = h.bloodScreen->flashCount();
  h.hero()->TakeDamage(kLethalDamage, {0, 0}, nullptr, {});
  EXPECT_EQ(h.bloodScreen->flashCount(), before) << "the fatal hit does not flash";
  h.lv.seconds(3);
  ASSERT_NE(h.hero(), first);
  EXPECT_EQ(h.bloodScreen->flashCount(), before) << "nor does the respawned hero";
  EXPECT_FLOAT_EQ(overlay(h), 0);
}

TEST(HurtFlash, AHeroWithTheFlashOffNeverShowsIt) {
  HudLevel h;
  h.startPlay();
  h.hero()->bloodScreenFXHit = false;
  h.hero()->TakeDamage(100, {0, 0}, nullptr, {});
  h.frames(1);
  EXPECT_EQ(h.bloodScreen->flashCount(), 0);
  EXPECT_FLOAT_EQ(overlay(h), 0);
}

TEST(HurtFlash, APauseRightAfterAHitClearsTheRed) {
  HudLevel h;
  h.gui->setActive(false);  // as the level begins: the start screen is up, the HUD hidden
  h.startPlay();
  h.gui->setActive(true);
  h.hero()->TakeDamage(100, {0, 0}, nullptr, {});
  h.frames(2);
  ASSERT_GT(overlay(h), 0.5f);
  h.gm->Gamepause();
  h.frames(2);
  EXPECT_FLOAT_EQ(overlay(h), 0) << "nothing red under the pause panel";
  h.gm->UnPause();
  h.frames(2);
  EXPECT_FLOAT_EQ(overlay(h), 0) << "and it does not come back on resume";
}

TEST(HurtFlash, APanelThatHidesTheDisplayMidFadeLeavesNoRedBehind) {
  HudLevel h;
  h.startPlay();
  h.hero()->TakeDamage(100, {0, 0}, nullptr, {});
  h.frames(10);
  ASSERT_GT(overlay(h), 0.5f);
  h.gui->setActive(false);
  h.frames(2);
  h.gui->setActive(true);
  h.lv.seconds(1.5);
  EXPECT_FLOAT_EQ(overlay(h), 0);
}

TEST(HurtFlash, AHitWhileTheDisplayIsHiddenLeavesNothingWhenItReturns) {
  HudLevel h;
  h.startPlay();
  h.gui->setActive(false);
  h.hero()->TakeDamage(100, {0, 0}, nullptr, {});
  h.frames(2);
  h.gui->setActive(true);
  h.frames(2);
  EXPECT_FLOAT_EQ(overlay(h), 0);
}

}  // namespace
}  // namespace fq::hudtest
