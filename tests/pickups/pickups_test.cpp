// Collecting: what each pick-up gives and that it gives it once, what survives into the save
// (coins, bullets, lives, grenades, scrolls), the big-star flags of a level run, and the HUD stars.
#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "engine/ui/ui_widgets.h"
#include "game/flow/level_manager.h"
#include "game/level_objects/big_star.h"
#include "game/level_objects/coin.h"
#include "game/level_objects/give_bullet.h"
#include "game/level_objects/give_health.h"
#include "game/level_objects/item_add_point.h"
#include "game/level_objects/item_collection.h"
#include "game/level_objects/scroll_item.h"
#include "game/menu/menu_gui.h"
#include "game/persistence/global_value.h"
#include "game/player/bullet_new.h"
#include "pickups/support/pickup_level.h"

namespace fq::pickuptest {
namespace {

// The hero walks right into whatever stands at x = -8 on the ground.
void walkIntoPickups(PickupLevel& lv) {
  // MoveRight is renewed before each frame and never stopped here. The hero starts at x = -10;
  // with both boxes 0.6 wide, it first touches one at -8 when its centre reaches -8.6.
  for (int i = 0; i < 90; ++i) {
    lv.hero().MoveRight();
    lv.frames(1);
  }
}

TEST(PickupsTest, CoinGivesPointsThenCoinsOnceAndComesBackOnRespawn) {
  // Declared before the level because the build lambda holds it by reference, and the level keeps
  // that lambda to build the scene again on a reload.
  Coin* coin = nullptr;
  PickupLevel lv({.build = [&](World& w) {
    coin = &pickupAt<Coin>(w, Vec2{-8, -0.6f}, "Coin");
    coin->sound = AudioClipRef("sounds/coin.sfx.json");
  }});
  lv.start();
  walkIntoPickups(lv);
  // Neither amount is set in this test, so 25 points and 1 coin are what an unconfigured Coin
  // gives.
  EXPECT_EQ(lv.gm().Point, 25);
  EXPECT_EQ(lv.gm().Coin, 1);
  EXPECT_FALSE(coin->gameObject().activeSelf());
  // Calling the handler directly bypasses physics, so the coin must refuse a second take by
  // itself, even though its object is already inactive.
  coin->OnTrigger();  // a second collider of the hero
  EXPECT_EQ(lv.gm().Coin, 1);
  EXPECT_EQ(lv.plays("sounds/coin.sfx.json"), 1u);
  // The respawn is called with null arguments, so it must work without them. It makes the coin
  // collectable again but takes nothing back: the total goes from 1 to 2.
  coin->OnPlayerRespawnInThisCheckPoint(nullptr, nullptr);
  EXPECT_TRUE(coin->gameObject().activeSelf());
  coin->OnTrigger();
  EXPECT_EQ(lv.gm().Coin, 2);
}

// A hero with several colliders: every one of them entering a pick-up's trigger reaches it.
TEST(PickupsTest, TouchPickupsAreTakenOnceByAHeroWithSeveralColliders) {
  // One row per pick-up: make builds it in the hero's path, and gained reads the one number it
  // raises, so the loop below can treat them all alike through Component.
  struct Case {
    const char* what;
    std::function<Component&(World&)> make;
    std::function<int(PickupLevel&)> gained;
  };
  const Case cases[] = {
      {"points gem",
       [](World& w) -> Component& {
         auto& g = pickupAt<ItemAddPoint>(w, Vec2{-8, -0.6f}, "Gem");
         g.pointToAdd = 50;
         return g;
       },
       [](PickupLevel& lv) { return lv.gm().Point; }},
      {"health heart",
       [](World& w) -> Component& {
         auto& h = pickupAt<GiveHealth>(w, Vec2{-8, -0.6f}, "Heart");
         h.healthToGive = 1;
         return h;
       },
       [](PickupLevel& lv) { return lv.hero().Health(); }},
      {"extra life",
       [](World& w) -> Component& {
         auto& c = pickupAt<ItemCollection>(w, Vec2{-8, -0.6f}, "Life");
         c.item = ItemCollection::ItemType::Live;
         return c;
       },
       [](PickupLevel&) { return GlobalValue::SavedLives(); }},
      {"grenade crate",
       [](World& w) -> Component& {
         // The item kind stays at its default, which has to be the grenade kind, since the row's
         // gain is read from the grenade count.
         auto& c = pickupAt<ItemCollection>(w, Vec2{-8, -0.6f}, "Grenades");
         c.amount = 3;
         return c;
       },
       [](PickupLevel&) { return GlobalValue::grenade(); }},
      {"special bullets",
       [](World& w) -> Component& {
         // Its gain is the points plus 1000 while the special-bullet flag is set. The flag alone
         // would read the same after a second take; the points let a repeated award show.
         return pickupAt<BulletNew>(w, Vec2{-8, -0.6f}, "Special");
       },
       [](PickupLevel& lv) { return lv.gm().Point + (lv.gm().isSpecialBullet ? 1000 : 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Component* item = nullptr;
    PickupLevel lv({.build = [&](World& w) { item = &c.make(w); }});
    lv.start();
    // The hero is hurt before the baseline is read, so only the heart's gain is measured. Losing 2
    // for a heart of 1 leaves room for a wrong second heal to show.
    if (std::string(c.what) == "health heart") lv.hero().TakeDamage(2, Vec2{}, nullptr, Vec3{});
    const int before = c.gained(lv);
    // A second box on the hero (as a hero with a body and a feet collider has).
    auto& feet = lv.hero().gameObject().addComponent<BoxCollider2D>();
    feet.size = {0.5f, 0.3f};
    feet.isTrigger = true;
    walkIntoPickups(lv);
    // Whatever the walk gave becomes the reference, as the amounts differ by row. The direct calls
    // below, one per hero collider, must not move it.
    const int once = c.gained(lv) - before;
    EXPECT_GT(once, 0) << "never collected";
    // The trigger pass may report both colliders in one dispatch.
    item->onTriggerEnter(feet);
    item->onTriggerEnter(*lv.hero().getComponent<BoxCollider2D>());
    EXPECT_EQ(c.gained(lv) - before, once);
  }
}

TEST(PickupsTest, CoinsBulletsLivesAndGrenadesPersistAcrossARestart) {
  PickupLevel lv({.build = [&](World& w) {
    // Four boxes 0.5 apart are met in one walk. The nearest begins at x = -9.3 and the hero ends
    // at -9.7, so nothing is touched before the hero moves.
    pickupAt<Coin>(w, Vec2{-9, -0.6f}, "Coin").coinToAdd = 5;
    pickupAt<GiveBullet>(w, Vec2{-8.5f, -0.6f}, "Bullets").bulletToAdd = 6;
    auto& life = pickupAt<ItemCollection>(w, Vec2{-8, -0.6f}, "Life");
    life.item = ItemCollection::ItemType::Live;
    life.amount = 2;
    pickupAt<ItemCollection>(w, Vec2{-7.5f, -0.6f}, "Grenades").amount = 4;
  }});
  // Baselines are read before play starts and the checks compare differences, so the test does not
  // depend on what the store holds at first.
  const int coins = GlobalValue::SavedCoins(), bullets = GlobalValue::normalBullet();
  const int lives = GlobalValue::SavedLives(), grenades = GlobalValue::grenade();
  lv.start();
  walkIntoPickups(lv);
  lv.gm().GameFinish();  // the run's coins are banked at the finish
  for (int i = 0; i < 120; ++i) lv.frames(1);
  lv.reload();  // a later play-through reads the store again
  lv.frames(2);
  EXPECT_EQ(GlobalValue::SavedCoins(), coins + 5);
  EXPECT_EQ(GlobalValue::normalBullet(), bullets + 6);
  EXPECT_EQ(GlobalValue::SavedLives(), lives + 2);
  EXPECT_EQ(GlobalValue::grenade(), grenades + 4);
}

TEST(PickupsTest, BigStarFlagsSurviveAStarCreatedMidLevelAndResetAtTheNextLevelStart) {
  PickupLevel lv;
  lv.start();
  // Placed at height 5, out of the hero's way, so the star is taken only by the direct OnTrigger
  // call. Its ID is left alone and must count as star 1.
  BigStar& first = pickupAt<BigStar>(lv.world(), Vec2{5, 5}, "BigStar1");
  lv.frames(1);
  first.OnTrigger();
  EXPECT_TRUE(GlobalValue::bigStar1);
  EXPECT_FALSE(first.gameObject().activeSelf());
  BigStar& later = pickupAt<BigStar>(lv.world(), Vec2{6, 5}, "BigStar3");
  later.ID = 3;
  // These frames let the new star go through its own startup before the check, which is when it
  // could clear flags already earned in this run.
  lv.frames(2);
  EXPECT_TRUE(GlobalValue::bigStar1) << "a star made mid-level wiped the collected one";
  later.OnTrigger();
  EXPECT_TRUE(GlobalValue::bigStar3);
  // Only a load and one frame, without start(): the flags must be cleared by the level coming up,
  // not by StartGame.
  lv.reload();
  lv.frames(1);
  EXPECT_FALSE(GlobalValue::bigStar1 || GlobalValue::bigStar2 || GlobalValue::bigStar3);
}

TEST(PickupsTest, ScrollLightsItsHudStarAndIsRememberedForTheLevel) {
  auto build = [](World& w) {
    auto& s = pickupAt<ScrollItem>(w, Vec2{-8, -0.6f}, "Scroll2");
    s.ID = 2;
  };
  PickupLevel lv({.build = build});
  lv.start();
  walkIntoPickups(lv);
  // Valid for this scene only. The reload below builds a new HUD, so the later checks go through
  // Instance again.
  Menu_GUI& hud = *Menu_GUI::Instance;
  EXPECT_TRUE(hud.isStar2Colltected);
  EXPECT_FALSE(hud.isStar1Collected || hud.isStar3Collected);
  EXPECT_EQ(hud.star2->color, Color::white());
  EXPECT_TRUE(GlobalValue::bigStar2);
  EXPECT_EQ(lv.gm().Coin, 100);
  // The arguments are the level, 1 as set by PickupLevel, and the scroll's ID. The run's flag is
  // set on touch, but the saved record waits for GameFinish.
  EXPECT_FALSE(GlobalValue::IsScrollLevelAte(1, 2)) << "saved before the finish";
  lv.gm().GameFinish();
  for (int i = 0; i < 120; ++i) lv.frames(1);
  EXPECT_TRUE(GlobalValue::IsScrollLevelAte(1, 2));
  EXPECT_FALSE(GlobalValue::IsScrollLevelAte(1, 1));

  // The next play-through: the saved scroll is gone when play starts and its star is lit.
  lv.reload();
  lv.start();
  lv.frames(1);
  EXPECT_EQ(lv.world().findObjectOfType<ScrollItem>(), nullptr);
  // No scroll was touched in this run, so the lit star can only come from the saved record.
  EXPECT_TRUE(Menu_GUI::Instance->isStar2Colltected);
  EXPECT_EQ(Menu_GUI::Instance->star2->color, Color::white());
}

TEST(PickupsTest, ScrollWithoutTheMenusGameModeRecordsNoStar) {
  ScrollItem* scroll = nullptr;
  PickupLevel lv({.withGameMode = false, .build = [&](World& w) {
                    scroll = &pickupAt<ScrollItem>(w, Vec2{5, 5}, "Scroll");
                  }});
  lv.start();
  // With no ID set this is scroll 1. Its HUD star still lights; only the run's flag depends on the
  // game mode.
  scroll->OnTrigger();
  EXPECT_FALSE(GlobalValue::bigStar1);
  EXPECT_TRUE(Menu_GUI::Instance->isStar1Collected);
}

}  // namespace
}  // namespace fq::pickuptest
