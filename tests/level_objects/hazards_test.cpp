#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/level_objects/deal_damage.h"
#include "game/level_objects/falling_projectile_bullet.h"
#include "game/level_objects/kill_player_on_touch.h"
#include "game/level_objects/laser_bullet_up_down.h"
#include "game/level_objects/smart_damage_object.h"
#include "level_objects/support/kit_scene.h"

namespace fq {
namespace {

using test::DamageProbe;
using test::KitScene;

// A hero standing in (or walking into) spikes of each kind, visible or hidden.
TEST(Hazards, SpikesKillZonesAndHiding) {
  // The flags combine into one rule: a hidden hero is spared by plain spikes and by spikes that
  // ignore shields, but not by a kill zone. A paused level spares the hero as well.
  struct Case {
    const char* name;
    bool killZone, ignoreShield, killAnything;
    bool hidden;
    bool paused;  // the contact happens while the level is not being played
    bool dies;
  };
  const Case cases[] = {
      {"spikes", false, false, false, false, false, true},
      {"spikes, hidden hero", false, false, false, true, false, false},
      {"kill zone, hidden hero", true, false, false, true, false, true},
      {"spikes that ignore shields", false, true, false, false, false, true},
      {"spikes that ignore shields, hidden hero", false, true, false, true, false, false},
      {"kills anything", false, false, true, false, false, true},
      {"spikes while paused", false, false, false, false, true, false},
  };
  for (const Case& k : cases) {
    KitScene s;
    s.ground();
    Player& hero = s.hero({0, 0});
    s.play();
    // Being hidden is a matter of the object's layer, so no hiding zone is needed here.
    if (k.hidden) hero.gameObject().setLayer(LayerMask::nameToLayer("HidingZone"));
    if (k.paused) GameManager::Instance->State = GameState::Pause;
    // The spikes come after the hiding and the pause are set, so the first contact already happens
    // under the conditions of the case.
    auto& spikes = s.zone({0, 0.5f}, {1, 1}, "Spikes").addComponent<KillPlayerOnTouch>();
    spikes.thisIsKillZone = k.killZone;
    spikes.ignoreShield = k.ignoreShield;
    spikes.killAnything = k.killAnything;
    s.frames(3);
    // Comparing two booleans checks both directions: a survivor must not have died, and a victim
    // must have.
    EXPECT_EQ(hero.Health() == 0, k.dies) << k.name;
    EXPECT_EQ(s.state() == GameState::GameOver, k.dies) << k.name;
    // A dead hero stays in the scene so that the respawn can replace it.
    EXPECT_TRUE(hero.gameObject().activeInHierarchy()) << k.name;
  }
}

TEST(Hazards, KillAnythingRemovesOtherObjectsAndKillEnemiesHurtsThem) {
  KitScene s;
  s.ground();
  s.hero({-20, 0});
  s.play();
  auto& crate = s.solid({0, 0.5f}, {0.5f, 0.5f}, "Enemy", "Crate");
  // Kinematic keeps the crate inside the zone, unaffected by gravity. It has no component that
  // takes damage, so killAnything must remove it without one.
  crate.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  auto& enemy = s.solid({5, 0.5f}, {0.5f, 0.5f}, "Enemy", "Enemy");
  enemy.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  auto& probe = enemy.addComponent<DamageProbe>();
  s.zone({0, 0.5f}, {1, 1}).addComponent<KillPlayerOnTouch>().killAnything = true;
  GameObject& pit = s.zone({5, 0.5f}, {1, 1}, "Pit");
  pit.addComponent<KillPlayerOnTouch>().killEnemies = true;
  s.frames(3);
  EXPECT_FALSE(crate.activeInHierarchy());
  // One blow after three frames of overlap shows that contact counts once rather than on each
  // frame. The instigator below ties it to the pit and not to the other zone, which lies five
  // units away.
  ASSERT_EQ(probe.blows.size(), 1u);
  EXPECT_EQ(probe.blows[0].damage, kLethalDamage);
  EXPECT_EQ(probe.blows[0].instigator, &pit);
}

// Lethal damage kills whatever the hero's health, and a small blow never does.
TEST(Hazards, LethalDamageKillsAtAnyHealth) {
  for (int health : {1, 999, 1000}) {
    EXPECT_EQ(Player::healthAfterDamage(health, kLethalDamage), 0) << health;
    // Damage equal to the health must land exactly on 0, the edge between dying and surviving.
    EXPECT_EQ(Player::healthAfterDamage(health, static_cast<float>(health)), 0) << health;
  }
  EXPECT_EQ(Player::healthAfterDamage(1000, 30), 970);
}

TEST(Hazards, ADamageZoneHurtsOnEntryThenAtItsRateAndAtOnceOnReentry) {
  KitScene s;
  s.ground();
  Player& hero = s.hero({0, 0});
  hero.blinking = 0.2f;  // short enough not to swallow the next blow
  // Knockback could push the hero out of the zone and break the timing of the later blows.
  hero.knockBackBeHit = false;
  s.play();
  auto& fire = s.zone({0, 1}, {6, 3}, "Fire").addComponent<DealDamageZone>();
  // The rate is the number of seconds between blows, so a larger value hurts less often.
  fire.damageRate = 2;
  const int start = hero.Health();
  const int each = static_cast<int>(fire.dealDamage);
  struct Check {
    double at;  // seconds after the hero stood in it
    int blows;
  };
  double t = 0;
  // Blows fall at about 0, 2 and 4 s. The samples sit 0.1 s either side of the second and third,
  // so an early or a late blow both show up.
  for (Check c : {Check{0.1, 1}, Check{1.9, 1}, Check{2.1, 2}, Check{3.9, 2}, Check{4.1, 3}}) {
    // Only the time since the previous sample is stepped: from 0.1 to 1.9 that is 1.8 s.
    s.seconds(c.at - t);
    t = c.at;
    EXPECT_EQ(start - hero.Health(), c.blows * each) << "at " << c.at << " s";
  }
  // The zone spans x -3 to 3, so 20 is well outside. The hero is back soon after 4.1 s, long
  // before the next regular blow at 6 s, so a fourth blow can only come from the entry itself.
  s.place({20, 0});
  s.frames(3);
  s.place({0, 0});
  s.frames(3);
  EXPECT_EQ(start - hero.Health(), 4 * each) << "re-entry hurts at once";
}

TEST(Hazards, ASmartHazardBreaksUnderHitsAndHurtsTheHero) {
  KitScene s;
  s.ground();
  Player& hero = s.hero({-10, 0});
  s.play();
  GameObject& o = s.zone({0, 0.5f}, {1, 1}, "Thorns");
  auto& thorns = o.addComponent<SmartDamageObject>();
  thorns.damageType = SmartDamageObject::DamageType::DAMAGE;
  thorns.damage = 40;
  thorns.health = 50;
  // A frame runs first so that the component has started up before it is hit.
  s.frames(1);
  thorns.TakeDamage(30, {}, nullptr, {});
  EXPECT_FALSE(thorns.isDead);
  // NaN would spread through a subtraction, and a NaN health never compares as zero or less, so
  // the thorns could no longer be broken. The health must stay at 50 - 30 = 20.
  thorns.TakeDamage(std::numeric_limits<float>::quiet_NaN(), {}, nullptr, {});
  EXPECT_FLOAT_EQ(thorns.currentHealth, 20) << "NaN leaves the health alone";
  s.place({0, 0});
  s.frames(3);
  EXPECT_EQ(hero.Health(), hero.maxHealth - 40);
  Handle<GameObject> thornsObject(&o);  // taken while it lives: `o` is freed by the destroy
  // The remaining 20 cannot absorb 30. isDead changes at once, while the object itself is gone
  // only after the next frame.
  thorns.TakeDamage(30, {}, nullptr, {});
  EXPECT_TRUE(thorns.isDead);
  s.frames(1);
  EXPECT_FALSE(thornsObject) << "destroyed";
}

TEST(Hazards, TheFallingRowHitsWhereItStrikesFromTheRowAndNeverItself) {
  KitScene s;
  s.ground(-20);
  s.hero({-30, -20});
  s.play();
  // The bullets are on the Enemy layer and also target it, so neighbours in a row could strike
  // each other unless the row prevents it.
  s.addTemplate(R"({"name": "RowBullet", "layer": "Enemy", "components": [
      {"type": "BoxCollider2D", "isTrigger": true, "size": [0.4, 0.4]},
      {"type": "Rigidbody2D", "bodyType": 1},
      {"type": "FallingProjectileBulletBullet", "targetLayer": ["Enemy"], "damageToGive": 100}]})");
  GameObject& rowObject = s.world.createObject("Row", nullptr, false);
  rowObject.transform().setPosition(Vec2{0, 5});
  auto& row = rowObject.addComponent<FallingProjectileBullet>();
  row.bullet.name = "RowBullet";
  // Three bullets spaced 1.5 apart and centred on x 0 hang at -1.5, 0 and 1.5.
  row.Init(3, 0.5f, 10, 1.5f);
  rowObject.setActive(true);
  // The target spans x 1 to 2, so it lies under the third bullet alone; the middle one, 0.4 wide
  // at x 0, falls past it.
  auto& target = s.solid({1.5f, 0}, {1, 1}, "Enemy", "Target");
  target.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  auto& probe = target.addComponent<DamageProbe>();
  s.frames(2);
  ASSERT_EQ(row.bullets.size(), 3u);
  EXPECT_NEAR(row.bullets[0]->transform().position().x, -1.5f, 1e-4f) << "centred on where it was placed";
  s.seconds(0.3);
  EXPECT_TRUE(probe.blows.empty()) << "hangs first";
  s.seconds(1);
  ASSERT_EQ(probe.blows.size(), 1u) << "only the one above it falls on it";
  // The blow is credited to the row, although a bullet delivered it.
  EXPECT_EQ(probe.blows[0].instigator, &rowObject);
  EXPECT_NEAR(probe.blows[0].hitPoint.x, 1.5f, 1e-3f);
  EXPECT_GT(probe.blows[0].hitPoint.y, 0.0f) << "where it struck, not the world origin";
  EXPECT_FALSE(row.bullets[2]) << "the one that struck is gone";
  EXPECT_TRUE(row.bullets[0] && row.bullets[1]) << "its neighbours passed through each other";
  row.RemoveAllBullets();
  s.frames(1);
}

TEST(Hazards, ALaserSpawnerReleasesOneShotPerPointAtLeastOne) {
  struct Case {
    int points, numberBullet, shots;
  };
  // The count is numberBullet raised to at least 1 and capped by the number of points: 5 becomes
  // 3, 0 becomes 1, and without points nothing is fired.
  for (Case k : {Case{3, 5, 3}, Case{3, 0, 1}, Case{3, 2, 2}, Case{0, 3, 0}}) {
    KitScene s;
    s.hero({-30, 0});
    s.play();
    // The long lifetime keeps each shot alive until they are counted, and one second is ample for
    // three spawns 0.1 s apart.
    s.addTemplate(R"({"name": "Laser", "components": [{"type": "LaserBulletUpDown", "timeToLive": 100}]})");
    GameObject& o = s.world.createObject("Lasers", nullptr, false);
    auto& m = o.addComponent<LaserBulletupDownManager>();
    m.laserBullet.name = "Laser";
    m.numberBullet = k.numberBullet;
    m.delaySpawn = 0.1f;
    for (int i = 0; i < k.points; ++i) {
      GameObject& p = s.world.createObject("Point");
      p.transform().setPosition(Vec2{float(i), 3});
      m.Points.emplace_back(&p);
    }
    o.setActive(true);
    s.seconds(1);
    std::vector<LaserBulletUpDown*> shots;
    s.world.findObjectsOfType(shots);
    EXPECT_EQ(static_cast<int>(shots.size()), k.shots) << k.points << " points, numberBullet " << k.numberBullet;
  }
}

TEST(Hazards, LaserShotsGlideToTheirPointThenFlyOffAtTheSlantTheyWereGiven) {
  struct Case {
    Vec2 directAttack;
    float angle;
  };
  // The signs of directAttack choose the quadrant, and the slant stays 20 degrees off the
  // horizontal: (-1, 1) gives 180 - 20 = 160, a direction of about (-0.94, 0.34). Using the vector
  // itself would give 45 degrees.
  for (Case k : {Case{{1, 1}, 20}, Case{{1, -1}, -20}, Case{{-1, 1}, 160}, Case{{-1, -1}, -160}}) {
    KitScene s;
    s.hero({-30, 0});
    s.play();
    GameObject& point = s.world.createObject("Point");
    point.transform().setPosition(Vec2{1, 0});
    GameObject& o = s.world.createObject("Shot");
    auto& shot = o.addComponent<LaserBulletUpDown>();
    s.frames(1);
    shot.MoveToFirstTarget(&point, 1, k.directAttack);
    // The shot has a delay of 1 s: at 0.9 s it has arrived and is waiting, and at 1.1 s it has set
    // off with its final direction.
    s.seconds(0.9);
    EXPECT_NEAR(o.transform().position().x, 1, 1e-3f) << "waits at its point";
    s.seconds(0.2);
    const float a = k.angle * kDeg2Rad;
    EXPECT_NEAR(shot.direction.x, std::cos(a), 1e-4f) << k.angle;
    EXPECT_NEAR(shot.direction.y, std::sin(a), 1e-4f) << k.angle;
  }
}

TEST(Hazards, ABlastHurtsEverythingInItsBoxOrOnlyTheFirst) {
  for (bool multi : {true, false}) {
    KitScene s;
    s.hero({-30, 0});
    s.play();
    std::vector<DamageProbe*> probes;
    for (float x : {-1.0f, 1.0f}) {
      auto& e = s.solid({x, 0}, {0.5f, 0.5f}, "Enemy", "Enemy");
      probes.push_back(&e.addComponent<DamageProbe>());
    }
    GameObject& o = s.world.createObject("Blast", nullptr, false);
    auto& blast = o.addComponent<DealDamage>();
    // The box spans x -2 to 2, so both targets at -1 and 1 lie inside it.
    blast.attackZone = {4, 2};
    blast.CollisionMask = LayerMask::getMask({"Enemy"});
    blast.multiDamage = multi;
    o.setActive(true);
    s.frames(1);
    // The blows are summed because the single-target case does not say which of the two is hit
    // first.
    const size_t hurt = probes[0]->blows.size() + probes[1]->blows.size();
    EXPECT_EQ(hurt, multi ? 2u : 1u);
    for (auto* p : probes)
      for (auto& b : p->blows) EXPECT_EQ(b.force, (Vec2{5, 1}));
  }
}

}  // namespace
}  // namespace fq
