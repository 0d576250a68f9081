// The red flash on a hit: only when the current hero loses health, never for a heal, the level's
// start or the respawned hero; short and translucent.
#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "engine/render/overlays.h"
#include "engine/render/render_system.h"
#include "hud/support/hud_level.h"

namespace fq::hudtest {
namespace {

ScreenFlash* screenFlash(const HudLevel& h) { return h.hitFlash ? h.hitFlash->flash.get() : nullptr; }

// The red the renderer put over the world in the last frame (0 when nothing covers it).
float drawnRed(const HudLevel& h) {
  const RenderSystem* rs = h.lv.world.subsystem<RenderSystem>();
  float a = 0;
  for (const DrawList* list : {&rs->worldList(), &rs->screenList()})
    for (const DrawItem& d : list->items())
      if (d.kind == DrawKind::FillScreen && d.color.r > 0.5f && d.color.g < 0.2f) a = std::max(a, d.color.a);
  return a;
}

TEST(HitFlash, FlashesRedForAHitAndNotForHealStartOrRespawn) {
  HudLevel h;
  ASSERT_NE(screenFlash(h), nullptr);
  h.startPlay();
  EXPECT_EQ(h.hitFlash->flashCount(), 0) << "no flash at level start";
  EXPECT_FLOAT_EQ(screenFlash(h)->alpha(), 0);
  EXPECT_FLOAT_EQ(drawnRed(h), 0);

  h.hero()->TakeDamage(100, {0, 0}, nullptr, {});
  h.frames(1);
  EXPECT_EQ(h.hitFlash->flashCount(), 1);
  EXPECT_GT(screenFlash(h)->alpha(), 0.5f);
  h.frames(1);
  EXPECT_GT(drawnRed(h), 0.1f) << "the screen is drawn red";
  h.lv.seconds(0.5);
  EXPECT_FLOAT_EQ(screenFlash(h)->alpha(), 0) << "gone within half a second";
  EXPECT_FLOAT_EQ(drawnRed(h), 0);

  h.hero()->GiveHealth(100, nullptr);
  h.frames(2);
  EXPECT_EQ(h.hitFlash->flashCount(), 1) << "a heal does not flash";

  h.lv.seconds(4);  // past the blinking that ignores hits
  Player* first = h.hero();
  h.hero()->TakeDamage(kLethalDamage, {0, 0}, nullptr, {});
  h.frames(1);
  EXPECT_EQ(h.hitFlash->flashCount(), 2) << "the lethal hit flashes";
  h.lv.seconds(3);
  ASSERT_NE(h.hero(), first);
  EXPECT_EQ(h.hero()->Health(), h.hero()->maxHealth);
  EXPECT_EQ(h.hitFlash->flashCount(), 2) << "the respawned hero at full health does not flash";
}

TEST(HitFlash, HitsWhileTheDisplayIsHiddenDoNotFlashWhenItReturns) {
  HudLevel h;
  h.startPlay();
  h.gui->setActive(false);
  h.hero()->TakeDamage(100, {0, 0}, nullptr, {});
  h.frames(2);
  h.gui->setActive(true);
  h.frames(2);
  EXPECT_EQ(h.hitFlash->flashCount(), 0);
}

TEST(HitFlash, IsShortRedAndNotBlinding) {
  HudLevel h;
  const ScreenFlash* f = screenFlash(h);
  ASSERT_NE(f, nullptr);
  EXPECT_GE(h.hitFlash->duration, 0.15f);
  EXPECT_LE(h.hitFlash->duration, 0.25f);
  EXPECT_GT(f->color.r, 0.6f);
  EXPECT_LT(f->color.g, 0.2f);
  EXPECT_LE(f->color.a, 0.5f);
  EXPECT_TRUE(f->useRealTime) << "a pause right after a hit must not freeze the screen red";
}

}  // namespace
}  // namespace fq::hudtest
