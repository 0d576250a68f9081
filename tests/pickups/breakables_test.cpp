// Things that break or release: crates that explode, treasure boxes, chests, the pop-out motion of
// released items and the debris of a broken block.
#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"
#include "game/level_objects/block_destroy_effect.h"
#include "game/level_objects/broken_treasure.h"
#include "game/level_objects/destroyable.h"
#include "game/level_objects/rewarded_chest.h"
#include "game/level_objects/spawn_item.h"
#include "game/player/controller2d.h"
#include "pickups/support/pickup_level.h"

namespace fq::pickuptest {
namespace {

TemplateDef named(const char* name) {
  TemplateDef t;
  t.name = name;
  return t;
}

// Gives the last match visited, or null. Objects already marked for destruction are skipped, so
// null means gone or on its way out, and a test must check for it before following an older
// pointer to that object.
GameObject* findNamed(World& w, const char* name) {
  GameObject* found = nullptr;
  w.forEachObject([&](GameObject& o) {
    if (o.name() == name && !o.destroying()) found = &o;
  });
  return found;
}

// The crate has 30 health: the first hit of 10 leaves 20 and must not set it off, the next of 25
// breaks it, and a further 25 on the broken crate must not damage the targets again.
TEST(BreakablesTest, ExplodingCrateDamagesEachTargetOnceAndOnlyTheFirstWithoutMultiDamage) {
  for (bool multi : {true, false}) {
    SCOPED_TRACE(multi ? "multiDamage" : "first target only");
    Destroyable* crate = nullptr;
    DamageRecorder *twoBoxes = nullptr, *other = nullptr;
    PickupLevel lv({.build = [&](World& w) {
      // The crate lies on the same layer that its own collisionLayer selects, so its own collider
      // matches the mask as well.
      GameObject& c = solid(w, Rect{4.5f, 4.5f, 1, 1}, "Enemy", "Crate");
      crate = &c.addComponent<Destroyable>();
      crate->health = 30;
      crate->makeDamageToOther = true;
      crate->multiDamage = multi;
      crate->collisionLayer = LayerMask::getMask({"Enemy"});
      // With multiDamage off this also proves that the rock does not use up the single hit: if it
      // did, the total below would be 0 instead of 1.
      solid(w, Rect{6, 5, 0.4f, 0.4f}, "Enemy", "Rock");  // no damage interface: passed over
      GameObject& a = solid(w, Rect{3, 5, 0.4f, 0.4f}, "Enemy", "TwoBoxes");
      // A second collider on the same object: a search by collider can find this target twice, yet
      // it must be damaged once.
      a.addComponent<BoxCollider2D>().size = {0.2f, 0.8f};
      twoBoxes = &a.addComponent<DamageRecorder>();
      other = &solid(w, Rect{5, 6.5f, 0.4f, 0.4f}, "Enemy", "Other").addComponent<DamageRecorder>();
    }});
    lv.start();
    crate->TakeDamage(10, Vec2{}, nullptr, Vec3{});
    EXPECT_FALSE(crate->explosioned);
    EXPECT_TRUE(twoBoxes->hits.empty() && other->hits.empty());
    crate->TakeDamage(25, Vec2{}, nullptr, Vec3{});
    crate->TakeDamage(25, Vec2{}, nullptr, Vec3{});  // broken already
    const size_t total = twoBoxes->hits.size() + other->hits.size();
    if (multi) {
      EXPECT_EQ(twoBoxes->hits.size(), 1u);
      EXPECT_EQ(other->hits.size(), 1u);
    } else {
      // Which of the two is hit first is left open, so just the sum is checked.
      EXPECT_EQ(total, 1u);
    }
    for (auto* r : {twoBoxes, other})
      for (auto& h : r->hits) {
        EXPECT_EQ(h.damage, 100.0f);
        // Read before the next frame runs, because the crate is gone after it and the pointer with
        // it.
        EXPECT_EQ(h.instigator, &crate->gameObject());
      }
    lv.frames(1);
    EXPECT_EQ(findNamed(lv.world(), "Crate"), nullptr);
  }
}

TEST(BreakablesTest, TreasureReleasesOneItemAndBecomesWhatItsKindSays) {
  struct Case {
    BrokenTreasure::BlockTyle kind;
    // Extra height above the spawn point at which the item appears.
    float itemLift;
  };
  for (const Case c : {Case{BrokenTreasure::BlockTyle::Rocky, 1.5f}, Case{BrokenTreasure::BlockTyle::Destroyable, 0}}) {
    const bool rocky = c.kind == BrokenTreasure::BlockTyle::Rocky;
    SCOPED_TRACE(rocky ? "rocky" : "destroyable");
    BrokenTreasure* box = nullptr;
    PickupLevel lv({.build = [&](World& w) {
      w.templates().add(named("Loot"));
      GameObject& o = solid(w, Rect{4, 4, 1, 1}, "Platform", "Treasure");
      o.addComponent<CanBeJumpOn>();
      auto& r = o.addComponent<SpriteRenderer>();
      r.sprite.path = "sprites/pickups/chest_closed.svg";
      GameObject& sp = w.createObject("SpawnPoint", &o);
      sp.transform().setLocalPosition(Vec2{0, 0.8f});
      box = &o.addComponent<BrokenTreasure>();
      box->blockTyle = c.kind;
      box->mainImage = &r;
      box->spawnPoint = &sp;
      box->randomItem = {TemplateRef{"Loot"}};
      box->imageBlockStatic.path = "sprites/pickups/block_used.svg";
    }});
    lv.start();
    // Taken while the component still exists: a used rocky box loses its BrokenTreasure, so from
    // the next frame on the checks go through the object and leave the box pointer alone.
    GameObject& obj = box->gameObject();
    box->TakeDamage(1, Vec2{}, nullptr, Vec3{});
    // A second hit with no frame in between must not release a second item.
    box->TakeDamage(1, Vec2{}, nullptr, Vec3{});
    lv.frames(1);
    GameObject* loot = findNamed(lv.world(), "Loot");
    ASSERT_NE(loot, nullptr);
    // The box's centre is at y 4.5 and the spawn point 0.8 above it, so the item is expected at
    // 5.3 for a destroyable box and at 6.8 for a rocky one.
    EXPECT_NEAR(loot->transform().position().y, 4.5f + 0.8f + c.itemLift, 1e-4);
    int items = 0;
    // Unlike findNamed, this also counts items being destroyed, so a surplus one cannot hide that
    // way.
    lv.world().forEachObject([&](GameObject& o) { items += o.name() == "Loot"; });
    EXPECT_EQ(items, 1);
    if (rocky) {
      EXPECT_TRUE(obj.activeSelf());
      EXPECT_TRUE(obj.getComponent<BoxCollider2D>()->enabled()) << "a used rocky box stays solid";
      EXPECT_EQ(obj.getComponent<SpriteRenderer>()->sprite.path, "sprites/pickups/block_used.svg");
      EXPECT_EQ(obj.getComponent<CanBeJumpOn>(), nullptr);
      EXPECT_EQ(obj.getComponent<BrokenTreasure>(), nullptr);
    } else {
      EXPECT_FALSE(obj.activeSelf());
    }
  }
}

TEST(BreakablesTest, ChestKeepsItsItemUnlessItBreaks) {
  for (bool breaks : {false, true}) {
    SCOPED_TRACE(breaks ? "breakable" : "stays open");
    RewardedChest* chest = nullptr;
    GameObject* spawn = nullptr;
    PickupLevel lv({.build = [&](World& w) {
      w.templates().add(named("Loot"));
      GameObject& o = w.createObject("Chest");
      o.transform().setPosition(Vec2{4, 4});
      o.addComponent<BoxCollider2D>();
      spawn = &w.createObject("SpawnPoint", &o);
      spawn->transform().setLocalPosition(Vec2{0, 1});
      chest = &o.addComponent<RewardedChest>();
      chest->canBeBroken = breaks;
      chest->spawnPoint = spawn;
      chest->randomItem = {TemplateRef{"Loot"}};
    }});
    lv.start();
    chest->TakeDamage(1, Vec2{}, nullptr, Vec3{});
    chest->TakeDamage(1, Vec2{}, nullptr, Vec3{});
    lv.frames(1);
    GameObject* loot = findNamed(lv.world(), "Loot");
    ASSERT_NE(loot, nullptr);
    // Chest at (4, 4) plus the spawn point's local (0, 1).
    EXPECT_EQ(loot->transform().position2(), (Vec2{4, 5}));
    EXPECT_FALSE(chest->getComponent<BoxCollider2D>()->enabled());
    EXPECT_EQ(chest->gameObject().activeSelf(), !breaks);
    // An item from a chest that stays is held under the spawn point; one from a chest that breaks
    // has no parent, so it does not hang on an object that was switched off.
    EXPECT_EQ(loot->parent(), breaks ? nullptr : spawn);
  }
}

TEST(BreakablesTest, ReleasedItemPopsUpLandsAndStaysUnlessItHasATimeToLive) {
  for (float ttl : {0.0f, 1.0f}) {
    SCOPED_TRACE(testing::Message() << "timeToLive " << ttl);
    SpawnItem* item = nullptr;
    PickupLevel lv({.build = [&](World& w) {
      GameObject& o = w.createObject("Popped");
      // Starts 0.05 above its resting height of -0.75, so the height reached later can come only
      // from the pop.
      o.transform().setPosition(Vec2{5, -0.7f});
      o.addComponent<BoxCollider2D>().size = {0.5f, 0.5f};
      o.addComponent<Controller2D>().collisionMask = LayerMask::getMask({"Ground"});
      item = &o.addComponent<SpawnItem>();
      item->timeToLive = ttl;
    }});
    lv.start();
    float highest = -10;
    for (int i = 0; i < 70; ++i) {  // past the one second of the short-lived one
      lv.frames(1);
      // The short-lived item disappears during this loop, so its pointer is followed only while
      // the object can still be found.
      if (findNamed(lv.world(), "Popped")) highest = std::max(highest, item->transform().position().y);
    }
    if (ttl > 0) {
      EXPECT_EQ(findNamed(lv.world(), "Popped"), nullptr);
      continue;
    }
    EXPECT_GT(highest, 0.3f) << "it never popped up";
    // Long enough to land, and to show that a timeToLive of 0 means no limit rather than instant
    // removal.
    lv.frames(300);
    ASSERT_NE(findNamed(lv.world(), "Popped"), nullptr);
    EXPECT_NEAR(item->transform().position().y, -0.75f, 0.05f) << "resting on the ground";
    // Exactly zero: a resting item must not keep gathering fall speed.
    EXPECT_EQ(item->velocity.y, 0.0f);
  }
}

TEST(BreakablesTest, DebrisFadesAfterItsTimeAndIsRemoved) {
  BlockDestroyEffect* piece = nullptr;
  PickupLevel lv({.build = [&](World& w) {
    GameObject& o = w.createObject("Piece");
    o.transform().setPosition(Vec2{0, 8});
    o.addComponent<Rigidbody2D>();
    o.addComponent<SpriteRenderer>().color = Color{0.8f, 0.3f, 0.2f, 1};
    piece = &o.addComponent<BlockDestroyEffect>();
    // Equal minimum and maximum leave no spread in the launch force, so the sideways check below
    // gives the same result on each run.
    piece->forceMin = {2, 5};
    piece->forceMax = {2, 5};
    piece->timeToLive = 0.5f;
  }});
  lv.frames(10);
  EXPECT_GT(piece->transform().position().x, 0.1f) << "launched sideways";
  EXPECT_EQ(piece->alpha, 1.0f);
  // 40 frames in, past the half second but before removal, so the piece can still be read while
  // partly faded.
  lv.frames(30);
  EXPECT_LT(piece->alpha, 1.0f);
  // The fade goes into the sprite's alpha alone; the red set above must come through unchanged.
  EXPECT_EQ(piece->getComponent<SpriteRenderer>()->color.a, piece->alpha);
  EXPECT_EQ(piece->getComponent<SpriteRenderer>()->color.r, 0.8f);
  lv.frames(90);
  EXPECT_EQ(findNamed(lv.world(), "Piece"), nullptr);
}

}  // namespace
}  // namespace fq::pickuptest
