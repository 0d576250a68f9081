// The shipped crawler as a player meets it: stomped from above it dies at once and leaves the
// level, walked into from the side it bites and throws the hero back.
#include <gtest/gtest.h>

#include "enemies/support/enemy_scene.h"
#include "engine/physics/colliders.h"
#include "game/player/controller2d.h"

namespace fq::enemytest {
namespace {

// A fresh level per case: the shipped templates, the hero at its real size with its vertical rays
// landing on enemies, as in play.
struct CrawlerRun {
  CrawlerRun() {
    std::vector<std::string> errors;
    EXPECT_TRUE(s.world().templates().loadFolder(std::string(FQ_CONTENT_DIR) + "/templates", errors));
    s.hero().getComponent<BoxCollider2D>()->size = {0.7f, 1.4f};
    auto* mover = s.hero().getComponent<Controller2D>();
    mover->collisionMask = LayerMask::getMask({"Ground", "Enemy"});
    mover->collisionMaskHorizontal = LayerMask::getMask({"Ground", "Enemy"});
  }
  EnemyAI& crawler(float x, float moveSpeed) {
    SpawnParams sp;
    sp.position = Vec3{x, -0.5f, 0};  // on the ground top
    GameObject* o = s.world().instantiate("EnemyCrawler", sp);
    EXPECT_NE(o, nullptr);
    EnemyAI& e = *o->getComponent<EnemyAI>();
    e.moveSpeed = moveSpeed;
    return e;
  }
  EnemyScene s;
};

TEST(ShippedCrawler, OneStompFromAboveKillsItUnhurtAndItLeaves) {
  struct Case {
    const char* name;
    float moveSpeed;
    float dropFrom;  // the hero's feet above the crawler's
  };
  const Case cases[] = {
      {"standing, a short drop", 0, 1.2f},
      {"standing, from a jump's height", 0, 3.0f},
      {"walking towards the hero", 1.6f, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrawlerRun run;
    EnemyScene& s = run.s;
    EnemyAI& e = run.crawler(0, c.moveSpeed);
    s.frames(3);
    const float y = e.transform().position().y;
    EXPECT_NEAR(y, -0.5f, 0.05f) << "its origin is at its feet, on the ground";
    s.placeHero(Vec2{e.transform().position().x, y + c.dropFrom + 0.7f});
    s.hero().isBlinking = false;
    const int health = s.hero().Health();
    bool bounced = false;
    for (int i = 0; i < 90 && !e.isDead; ++i) {
      s.frames(1);
      bounced = bounced || s.hero().velocity.y > 5;
    }
    EXPECT_TRUE(e.isDead) << "one stomp finishes a crawler";
    EXPECT_TRUE(bounced);
    s.frames(10);
    EXPECT_EQ(s.hero().Health(), health) << "landing on its back costs nothing";
    s.seconds(1);
    EXPECT_EQ(s.count("EnemyCrawler"), 0) << "the dead crawler is taken out of the level";
  }
}

TEST(ShippedCrawler, WalkedIntoFromTheSideItBitesAndPushes) {
  struct Case {
    const char* name;
    float heroX;
    float pushSign;
  };
  const Case cases[] = {{"from the left", -0.9f, -1}, {"from the right", 0.9f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrawlerRun run;
    EnemyScene& s = run.s;
    EnemyAI& e = run.crawler(0, 0);
    s.frames(3);
    s.placeHero(Vec2{c.heroX, 0.2f});
    s.hero().isBlinking = false;
    const int health = s.hero().Health();
    float pushX = 0;
    for (int i = 0; i < 10 && s.hero().Health() == health; ++i) {
      s.frames(1);
      pushX = s.hero().velocity.x;
    }
    EXPECT_EQ(s.hero().Health(), health - 20);
    // The push of 10 or more, read a frame later through the hero's own smoothing.
    EXPECT_GT(pushX * c.pushSign, 8) << "thrown away from the crawler";
    s.frames(10);
    EXPECT_GT((s.hero().transform().position().x - c.heroX) * c.pushSign, 0.3f);
    EXPECT_FALSE(e.isDead);
  }
}

// A dead crawler that is brought back before its removal is due stays in the level.
TEST(ShippedCrawler, ResetBeforeItsRemovalKeepsIt) {
  CrawlerRun run;
  EnemyScene& s = run.s;
  EnemyAI& e = run.crawler(0, 0);
  s.frames(3);
  e.TakeDamage(1, Vec2{}, nullptr, Vec3{});
  s.frames(3);
  ASSERT_TRUE(e.isDead);
  e.OnPlayerRespawnInThisCheckPoint(nullptr, nullptr);
  s.seconds(1.5);
  EXPECT_EQ(s.count("EnemyCrawler"), 1);
}

}  // namespace
}  // namespace fq::enemytest
