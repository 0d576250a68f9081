// The item buttons: god mode and shield from stored items with their cool-downs, the stop-moving
// freeze, and the shield button on the shared bullet count.
#include <cmath>
#include <limits>

#include "common/temp_folder.h"
#include "flow/support/level_fixture.h"
#include "game/input/item_action_ui.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "game/persistence/persistence_subsystem.h"

namespace fq::testing {
namespace {

// Each Items test starts from a blank save record in a temporary folder and a level already in
// play. It sets a stored count through GlobalValue, calls a button's method directly and reads the
// count back. The recorder stands in for an enemy and counts the freeze and release calls it
// receives as an IListener. The fill test needs no level and feeds numbers straight to
// coolDownFill.
class FreezeRecorder : public Component, public IListener {
  FQ_COMPONENT(FreezeRecorder, Component)
 public:
  int on = 0, off = 0;
  void IOnStopMovingOn() override { ++on; }
  void IOnStopMovingOff() override { ++off; }
};
FQ_REGISTER(FreezeRecorder) {}

struct Items : ::testing::Test {
  test::TempFolder folder;
  Level lv;
  GameManager* gm = nullptr;
  ItemActionUI* items = nullptr;
  void SetUp() override {
    // The save record is shared by the whole process, so without this reset one test's item counts
    // would reach the next.
    GameBridge::savesData = SaveRecord{};
    PersistenceSubsystem::install(lv.world, folder.path());
    lv.makeGround();
    gm = &lv.build();
    items = &lv.world.createObject("Items").addComponent<ItemActionUI>();
    lv.frames(2);
    gm->StartGame();
    lv.frames(2);
  }
};

TEST(CoolDownFill, RisesFromZeroToOneAndNeverDividesByZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    // Expected fill is 1 - counter / coolDown held to 0..1: 1.5 of 3 left gives 0.5, -2 is held at
    // 1 and 5 at 0. A zero, negative or NaN cool-down counts as finished and gives 1.
    float coolDown, counter, fill;
  } cases[] = {{3, 3, 0}, {3, 1.5f, 0.5f}, {3, 0, 1}, {3, -2, 1}, {3, 5, 0}, {0, 0, 1}, {-1, 0, 1}, {nan, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.coolDown) + " " + ::testing::PrintToString(c.counter));
    const float f = coolDownFill(c.coolDown, c.counter);
    EXPECT_FALSE(std::isnan(f));
    EXPECT_FLOAT_EQ(f, c.fill);
  }
}

TEST_F(Items, TheGodButtonDuringGodModeKeepsTheItem) {
  GlobalValue::storeGod(2);
  items->ActiveGod();
  ASSERT_TRUE(lv.hero()->GodMode);
  EXPECT_EQ(GlobalValue::storeGod(), 1);
  items->ActiveGod();
  EXPECT_EQ(GlobalValue::storeGod(), 1);
  // No frame has run since the first press, so the counter still stands at its full value.
  EXPECT_FLOAT_EQ(items->godCoolDownCounter, items->godCoolDown);
}

TEST_F(Items, AShieldItemWithoutAShieldTemplateIsNotSpent) {
  GlobalValue::storeShield(2);
  log::clearRecent();
  items->ActiveShield();
  EXPECT_EQ(GlobalValue::storeShield(), 2);
  EXPECT_LE(items->shieldCoolDownCounter, 0) << "no cool-down for a shield that was never made";
  EXPECT_TRUE(log::contains(log::Level::Error, "Place the Shield inItems"));
}

TEST_F(Items, AGameOverDuringTheFreezeReleasesEveryFrozenObject) {
  FreezeRecorder& frozen = lv.world.createObject("Enemy").addComponent<FreezeRecorder>();
  items->StopMovingEnemyOn();
  EXPECT_EQ(frozen.on, 1);
  EXPECT_TRUE(gm->isStopTimerActivating);
  // No frame runs after the freeze starts, so the release has to come from GameOver and not from
  // the freeze timing out.
  gm->GameOver();
  EXPECT_EQ(frozen.off, 1);
  EXPECT_FALSE(items->freezeActive());
  EXPECT_FALSE(gm->isStopTimerActivating);
}

TEST_F(Items, TheShieldButtonSharesTheBulletCountAndSpendsNothingWithoutAShield) {
  GlobalValue::normalBullet(5);
  ShieldUI& ui = lv.world.createObject("ShieldButton").addComponent<ShieldUI>();
  // 5 in store and 3 added make 8; the 7 does not enter the bullet count.
  ui.AddAmount(3, 7, 3, false, TemplateRef{});
  EXPECT_EQ(GlobalValue::normalBullet(), 8);
  EXPECT_EQ(GameBridge::savesData.normalBullet, 8) << "written through to the save record, so a restart keeps it";
  ui.UseShield();
  EXPECT_EQ(GlobalValue::normalBullet(), 8) << "no shield template: nothing is spent";
}

}  // namespace
}  // namespace fq::testing
