// The shipped monsters as a player meets them: a stomp from above hits those that can be jumped
// on and costs the hero nothing; a lurking shark stays put until the hero enters its zone.
#include <gtest/gtest.h>

#include "enemies/support/enemy_scene.h"
#include "engine/physics/colliders.h"
#include "game/enemies/fish_ai.h"
#include "game/enemies/monster_snail.h"
#include "game/enemies/simple_flying_enemy.h"
#include "game/player/controller2d.h"

namespace fq::enemytest {
namespace {

TEST(ShippedMonsters, StompFromAboveHitsThemUnhurt) {
  struct Case {
    const char* name;
    float y;              // where it stands or flies
    const char* outcome;  // "shell", "dead" or "alive" (one of several hits)
  };
  const Case cases[] = {
      {"Snail", -0.5f, "shell"},
      {"Skeleton", -0.5f, "alive"},
      {"Bird", -0.5f, "dead"},
      {"Bat", 0.2f, "dead"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyScene s;
    std::vector<std::string> errors;
    ASSERT_TRUE(s.world().templates().loadFolder(std::string(FQ_CONTENT_DIR) + "/templates", errors));
    s.hero().getComponent<BoxCollider2D>()->size = {0.7f, 1.4f};
    auto* mover = s.hero().getComponent<Controller2D>();
    mover->collisionMask = mover->collisionMaskHorizontal = LayerMask::getMask({"Ground", "Enemy"});
    SpawnParams sp;
    sp.position = Vec3{0, c.y, 0};
    GameObject* o = s.world().instantiate(c.name, sp);
    ASSERT_NE(o, nullptr);
    Handle<GameObject> monster(o);
    if (auto* f = o->getComponent<SimpleFlyingEnemy>()) f->speedX = f->speedY = 0;
    if (auto* e = o->getComponent<EnemyAI>()) e->moveSpeed = 0;
    s.frames(3);
    s.placeHero(Vec2{o->transform().position().x, o->transform().position().y + 2.5f});
    s.hero().isBlinking = false;
    const int health = s.hero().Health();
    bool bounced = false;
    for (int i = 0; i < 60 && !bounced; ++i) {
      s.frames(1);
      bounced = s.hero().velocity.y > 5;
    }
    EXPECT_TRUE(bounced);
    s.frames(5);
    EXPECT_EQ(s.hero().Health(), health);
    const std::string outcome = c.outcome;
    if (outcome == "shell") {
      ASSERT_TRUE(monster);
      EXPECT_TRUE(monster->getComponent<MonsterSnail>()->inShell());
    } else if (outcome == "alive") {
      ASSERT_TRUE(monster);
      EnemyAI* e = monster->getComponent<EnemyAI>();
      EXPECT_FALSE(e->isDead);
      EXPECT_EQ(e->currentHitLeft, e->maxHitToKill - 1);
    } else {
      s.seconds(1.5);
      EXPECT_FALSE(monster);
    }
  }
}

TEST(ShippedMonsters, ALurkingSharkLungesOnlyOnceTheHeroEntersItsZone) {
  EnemyScene s;
  std::vector<std::string> errors;
  ASSERT_TRUE(s.world().templates().loadFolder(std::string(FQ_CONTENT_DIR) + "/templates", errors));
  s.placeHero(Vec2{-8, 0});
  SpawnParams sp;
  sp.position = Vec3{0, -1, 0};
  GameObject* lurk = s.world().instantiate("SharkLurk", sp);
  ASSERT_NE(lurk, nullptr);
  MonsterFish* shark = lurk->getComponentInChildren<MonsterFish>();
  ASSERT_NE(shark, nullptr);
  const float waiting = shark->transform().position().x;
  EXPECT_GT(waiting, 8.0f);  // far enough into the pool to be seen coming
  s.seconds(1.5);
  EXPECT_FLOAT_EQ(shark->transform().position().x, waiting);
  s.placeHero(Vec2{0, 0.5f});
  s.seconds(1.5);
  EXPECT_LT(shark->transform().position().x, waiting - 2.0f);
}

}  // namespace
}  // namespace fq::enemytest
