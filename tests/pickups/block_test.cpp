// Blocks bumped from below: one counted hit per frame however many head rays touch the block, the
// hit budget and what a used-up block becomes, enemies standing on a bumped block, and the restore.
#include "game/level_objects/block.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/enemy_ai.h"
#include "game/player/controller2d.h"
#include "pickups/support/pickup_level.h"

namespace fq::pickuptest {
namespace {

TemplateDef itemTemplate(const char* name) {
  TemplateDef t;
  t.name = name;
  return t;
}

// A block of layer Platform whose lower-left corner is `at`, 1.2 x 0.5, with its spawn point on top.
Block& makeBlock(World& w, Vec2 at, int maxHit, Block::BlockTyle type) {
  GameObject& o = solid(w, Rect{at.x, at.y, 1.2f, 0.5f}, "Platform", "QuestionBlock");
  o.addComponent<SpriteRenderer>().sprite.path = "sprites/level/block_question.svg";
  GameObject& sp = w.createObject("SpawnPoint", &o);
  sp.transform().setLocalPosition(Vec2{0, 0.6f});
  Block& b = o.addComponent<Block>();
  b.maxHit = maxHit;
  b.blockTyle = type;
  b.spawnPoint = &sp;
  b.enemiesLayer = LayerMask::getMask({"Enemy"});
  b.imageBlockStatic.path = "sprites/level/block_used.svg";
  return b;
}

int countNamed(World& w, const char* name) {
  int n = 0;
  w.forEachObject([&](GameObject& o) {
    if (o.name() == name && !o.destroying()) ++n;
  });
  return n;
}

TEST(BlockTest, HeroJumpingIntoABlockCountsOneHitForItsThreeHeadRays) {
  Block* block = nullptr;
  PickupLevel lv({.build = [&](World& w) {
    w.templates().add(itemTemplate("Loot"));
    // Wider than the hero: the left, centre and right rays all touch it.
    block = &makeBlock(w, Vec2{-10.6f, 0.4f}, 3, Block::BlockTyle::Destroyable);
    block->Treasure = {TemplateRef{"Loot"}};
  }});
  lv.start();
  lv.frames(10);
  lv.hero().Jump();
  int bumpedOnFrame = -1;
  for (int i = 0; i < 40 && bumpedOnFrame < 0; ++i) {
    lv.frames(1);
    if (block->currentHitLeft != 3) bumpedOnFrame = i;
  }
  ASSERT_GE(bumpedOnFrame, 0) << "the hero never bumped the block";
  EXPECT_EQ(block->currentHitLeft, 2);
  EXPECT_EQ(countNamed(lv.world(), "Loot"), 1);
  lv.frames(30);  // falling back down: no further hit
  EXPECT_EQ(block->currentHitLeft, 2);
}

TEST(BlockTest, HitsInOneFrameCountOnceAndTheBudgetDecidesWhatIsLeft) {
  struct Case {
    int maxHit;
    Block::BlockTyle type;
    int hitsToBreak;
  };
  const Case cases[] = {
      {0, Block::BlockTyle::Destroyable, 1}, {1, Block::BlockTyle::Destroyable, 1},
      {3, Block::BlockTyle::Destroyable, 3}, {0, Block::BlockTyle::Rocky, 1},
      {3, Block::BlockTyle::Rocky, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "maxHit " << c.maxHit << " rocky " << (c.type == Block::BlockTyle::Rocky));
    Block* block = nullptr;
    PickupLevel lv({.build = [&](World& w) {
      w.templates().add(itemTemplate("Loot"));
      block = &makeBlock(w, Vec2{4, 2}, c.maxHit, c.type);
      block->Treasure = {TemplateRef{"Loot"}};
    }});
    lv.start();
    GameObject& obj = block->gameObject();
    for (int hit = 1; hit <= c.hitsToBreak + 1; ++hit) {
      block->BoxHit();
      block->BoxHit();  // a second ray in the same frame
      lv.frames(1);
      const bool used = hit >= c.hitsToBreak;
      EXPECT_EQ(countNamed(lv.world(), "Loot"), std::min(hit, c.hitsToBreak)) << "after hit " << hit;
      if (c.type == Block::BlockTyle::Destroyable) {
        EXPECT_EQ(obj.activeSelf(), !used) << "after hit " << hit;
      } else {
        EXPECT_TRUE(obj.activeSelf());
        EXPECT_TRUE(obj.getComponent<BoxCollider2D>()->enabled());
        EXPECT_EQ(obj.getComponent<SpriteRenderer>()->sprite.path,
                  used ? "sprites/level/block_used.svg" : "sprites/level/block_question.svg");
      }
      if (!obj.activeSelf()) break;
    }
    // A respawn makes it whole again.
    block->OnPlayerRespawnInThisCheckPoint(nullptr, nullptr);
    EXPECT_TRUE(obj.activeSelf());
    EXPECT_EQ(block->currentHitLeft, c.maxHit < 2 ? 1 : c.maxHit);
    EXPECT_EQ(obj.getComponent<SpriteRenderer>()->sprite.path, "sprites/level/block_question.svg");
  }
}

TEST(BlockTest, ABumpedBlockKillsTheEnemyStandingOnItAndNoOther) {
  struct Case {
    const char* what;
    Vec2 enemyAt;  // centre of a 0.4 x 0.4 enemy box, relative to the block's spawn point
    const char* layer;
    bool hurt;
  };
  const Case cases[] = {
      {"standing on it", {0, 0.1f}, "Enemy", true},
      {"beside it", {2, 0.1f}, "Enemy", false},
      {"on it but not on the enemy layers", {0, 0.1f}, "Default", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Block* block = nullptr;
    DamageRecorder* enemy = nullptr;
    PickupLevel lv({.build = [&](World& w) {
      block = &makeBlock(w, Vec2{4, 2}, 1, Block::BlockTyle::Rocky);
      block->pushEnemyUp = 7;
      const Vec2 sp = block->spawnPoint->transform().position2();
      GameObject& e =
          solid(w, Rect{sp.x + c.enemyAt.x - 0.2f, sp.y + c.enemyAt.y - 0.2f, 0.4f, 0.4f}, c.layer, "Soldier");
      enemy = &e.addComponent<DamageRecorder>();
    }});
    lv.start();
    block->BoxHit();
    lv.frames(1);
    if (!c.hurt) {
      EXPECT_TRUE(enemy->hits.empty());
      continue;
    }
    ASSERT_EQ(enemy->hits.size(), 1u);
    EXPECT_EQ(enemy->hits[0].damage, 10000.0f);
    EXPECT_EQ(enemy->hits[0].force, (Vec2{0, 7}));
    EXPECT_EQ(enemy->hits[0].instigator, &block->gameObject());
    EXPECT_TRUE(log::contains("Soldier"));
  }
}

// The real enemy base: a hit-counting enemy that needs three hits still dies to one bump.
TEST(BlockTest, AnEnemyWalkingOnABumpedBlockDiesAndIsThrownUp) {
  Block* block = nullptr;
  EnemyAI* enemy = nullptr;
  PickupLevel lv({.build = [&](World& w) {
    block = &makeBlock(w, Vec2{4, 2}, 1, Block::BlockTyle::Rocky);
    GameObject& e = w.createObject("Walker");
    e.setLayer(LayerMask::nameToLayer("Enemy"));
    auto& box = e.addComponent<BoxCollider2D>();
    box.size = {0.8f, 1.0f};
    box.isTrigger = true;
    e.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    auto& mover = e.addComponent<Controller2D>();
    mover.collisionMask = mover.collisionMaskHorizontal = LayerMask::getMask({"Ground", "Platform"});
    e.transform().setPosition(Vec2{4.6f, 3.0f});  // standing on the block's top (y = 2.5)
    enemy = &e.addComponent<EnemyAI>();
    enemy->maxHitToKill = 3;
    enemy->usePatrol = false;
    enemy->moveSpeed = 0;
  }});
  lv.start();
  lv.frames(5);
  block->BoxHit();
  lv.frames(1);
  EXPECT_TRUE(enemy->isDead);
  EXPECT_EQ(enemy->pushForce, (Vec2{0, block->pushEnemyUp}));
}

}  // namespace
}  // namespace fq::pickuptest

namespace fq::pickuptest {
namespace {

// The shipped "?" block's coin pops up and falls back through the block (and any plank) to the
// ground under it, where the hero who bumped it stands: walking back under the block picks it up.
// Left on top of the block it would need a climb the player cannot see. (A chest's coin stays on
// the plank the chest stands on: that one is the plain pop-out coin.)
TEST(BlockTest, TheShippedBlocksCoinComesDownWithinTheHerosReach) {
  PickupLevel lv({.build = [&](World& w) {
    std::vector<std::string> errors;
    w.templates().loadFolder(FQ_CONTENT_DIR "/templates", errors);
    SpawnParams at;
    at.position = Vec3{-10, 2.0f, 0};  // its bottom 2.5 units above the ground, the hero's head 1
    w.instantiate("QuestionBlock", at);
  }});
  lv.start();
  lv.frames(10);
  const int coins0 = lv.gm().Coin;
  lv.hero().Jump();
  lv.frames(40);
  // Step aside at once, as a player does to see what came out.
  for (int i = 0; i < 30; ++i) lv.hero().MoveRight(), lv.frames(1);
  lv.hero().StopMove();
  lv.frames(90);
  GameObject* coin = nullptr;
  lv.world().forEachObject([&](GameObject& o) {
    if (o.name() == "BlockCoinPop" && o.activeInHierarchy()) coin = &o;
  });
  if (coin) {
    EXPECT_LT(coin->transform().position().y, 0) << "it lies on the ground, not on the block";
    for (int i = 0; i < 60 && lv.gm().Coin == coins0; ++i) lv.hero().MoveLeft(), lv.frames(1);
  }
  EXPECT_GT(lv.gm().Coin, coins0) << "the coin was picked up";
}

}  // namespace
}  // namespace fq::pickuptest
