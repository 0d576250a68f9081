/*
 * Checks how physics components turn shapes and bodies into trigger, collision and query results
 * for game objects. Most tests build a small scene, step it frame by frame and compare the exact
 * list of events that listening components wrote into one shared log. The order of the lines is
 * therefore part of what is tested, as is the moment of delivery: inside a call, during a frame or
 * at its end. Other tests read the physics space directly to see that component fields arrived
 * there. The last one covers which layers a listener hears and whether a trigger pair is made at
 * all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/trigger_hearing.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"

namespace fq {

// Writes what its object hears into a shared log.
class ContactLog : public Component {
  FQ_COMPONENT(ContactLog, Component)

 public:
  // Not owned. While it is null nothing is recorded; once set, the vector must outlive the
  // component, which may still report exits during teardown.
  std::vector<std::string>* out = nullptr;
  std::function<void(ContactLog&, Collider2D&)> onEnter;
  void onTriggerEnter(Collider2D& c) override {
    note("enter", c);
    // Runs after the note, so the log shows the enter before anything that the callback sets off.
    if (onEnter) onEnter(*this, c);
  }
  void onTriggerStay(Collider2D& c) override { note("stay", c); }
  void onTriggerExit(Collider2D& c) override { note("exit", c); }
  void onCollisionEnter(const Collision2D& c) override { note("hit", *c.collider); }
  void onCollisionExit(const Collision2D& c) override { note("unhit", *c.collider); }

 private:
  // Lines read as receiver, event, other object: "water enter hero" is what the water heard.
  void note(const char* what, Collider2D& c) {
    if (out) out->push_back(gameObject().name() + " " + what + " " + c.gameObject().name());
  }
};
FQ_REGISTER(ContactLog) {}

// Listeners that hear only some layers, one that names a layer the table lacks, and a subclass
// that declares nothing of its own.
class HeroOnlyLog : public ContactLog {
  FQ_COMPONENT(HeroOnlyLog, ContactLog)
};
FQ_REGISTER(HeroOnlyLog) {}
// The declaration is made while statics are initialised, before any test runs. The constant exists
// for that side effect and is never read, hence the attribute.
[[maybe_unused]] static const bool kHeroOnlyHears = declareTriggerHearing(HeroOnlyLog::staticType(), {"Player"});

class MisnamedLog : public ContactLog {
  FQ_COMPONENT(MisnamedLog, ContactLog)
};
FQ_REGISTER(MisnamedLog) {}
// With a name missing from the layer table the listener is treated as hearing all layers, so a
// typing error costs extra events instead of losing them. The table of cases in the last test
// shows this.
[[maybe_unused]] static const bool kMisnamedHears = declareTriggerHearing(MisnamedLog::staticType(), {"Nowhere"});

// What the parent declared is not inherited: this class hears an enemy although HeroOnlyLog does
// not.
class HeroOnlyChild : public HeroOnlyLog {
  FQ_COMPONENT(HeroOnlyChild, HeroOnlyLog)
};
FQ_REGISTER(HeroOnlyChild) {}

namespace {

constexpr float kStep = 0.02f;  // one frame = one physics step

// Members are destroyed in reverse order, and physics is made from world, so the order log, world,
// physics must stay.
struct Scene {
  std::vector<std::string> log;  // first: the world's teardown still reports exits into it
  World world;
  PhysicsWorld& physics = PhysicsWorld::install(world);

  // A trigger without a body. For the pairs in these tests the body comes from the hero.
  GameObject& zone(std::string name, Vec2 at, Vec2 size) {
    GameObject& o = world.createObject(std::move(name));
    o.transform().setPosition(at);
    auto& box = o.addComponent<BoxCollider2D>();
    box.size = size;
    box.setTrigger(true);
    o.addComponent<ContactLog>().out = &log;
    return o;
  }
  GameObject& hero(Vec2 at) {
    GameObject& o = world.createObject("hero");
    o.setLayer(LayerMask::nameToLayer("Player"));
    o.transform().setPosition(at);
    // Kinematic, so gravity leaves the hero where a test puts it.
    o.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    o.addComponent<BoxCollider2D>();
    o.addComponent<ContactLog>().out = &log;
    return o;
  }
  std::vector<std::string> frame() {
    // Emptied before the step, so the result holds the events of this frame alone. It is returned
    // as a copy because the next call empties the log again.
    log.clear();
    world.step(kStep);
    return log;
  }
};

using Log = std::vector<std::string>;

TEST(PhysicsComponents, HeroWalksThroughAZone) {
  Scene s;
  // The zone reaches from -1 to 1 on both axes, so a hero at x = 5 is outside and one at 0.5 is
  // inside.
  s.zone("water", {0, 0}, {2, 2});
  GameObject& hero = s.hero({5, 0});
  EXPECT_EQ(s.frame(), Log{});
  hero.transform().setPosition(Vec2{0.5f, 0});  // moved by its own mover, not by physics
  EXPECT_EQ(s.frame(), (Log{"water enter hero", "hero enter water"}));
  EXPECT_EQ(s.frame(), (Log{"water stay hero", "hero stay water"}));
  hero.transform().setPosition(Vec2{5, 0});
  EXPECT_EQ(s.frame(), (Log{"water exit hero", "hero exit water"}));
  EXPECT_EQ(s.frame(), Log{});
}

TEST(PhysicsComponents, ExitWhenEitherSideGoes) {
  struct Case {
    const char* name;
    std::function<void(Scene&, GameObject& hero, GameObject& zone)> remove;
    Log expect;  // delivered inside the removing call
  } cases[] = {
      {"hero deactivated", [](Scene&, GameObject& h, GameObject&) { h.setActive(false); }, {"water exit hero"}},
      {"zone deactivated", [](Scene&, GameObject&, GameObject& z) { z.setActive(false); }, {"hero exit water"}},
      {"hero collider disabled",
       [](Scene&, GameObject& h, GameObject&) { h.getComponent<BoxCollider2D>()->setEnabled(false); },
       {"water exit hero", "hero exit water"}},
  };
  // An inactive object hears nothing, so switching one off leaves a single line, from the other
  // side. Disabling just the collider keeps both objects active, and both hear the exit.
  for (const Case& c : cases) {
    Scene s;
    GameObject& zone = s.zone("water", {0, 0}, {2, 2});
    GameObject& hero = s.hero({0, 0});
    // Makes the pair. Its enter lines are then cleared, so what follows is the work of the
    // removing call.
    s.frame();
    s.log.clear();
    c.remove(s, hero, zone);
    EXPECT_EQ(s.log, c.expect) << c.name;
    // The exit was delivered already, and the next step must not report it again.
    EXPECT_EQ(s.frame(), Log{}) << c.name;
  }
}

TEST(PhysicsComponents, DeferredDestroyExitsAtTheEndOfTheFrame) {
  Scene s;
  s.zone("coin", {0, 0}, {1, 1});
  GameObject& hero = s.hero({0, 0});
  s.frame();
  s.world.destroy(&hero);
  Log seen = s.frame();  // this frame's stay still arrives, then the exit as the hero goes
  EXPECT_EQ(seen, (Log{"coin stay hero", "hero stay coin", "coin exit hero"}));
  EXPECT_EQ(s.frame(), Log{});
}

TEST(PhysicsComponents, DeactivatedDuringDispatchHearsNoMore) {
  Scene s;
  // The pick-up is created before the spikes and its pair is reported first. The expected log
  // depends on that order.
  GameObject& a = s.zone("pickup", {0, 0}, {2, 2});
  s.zone("spikes", {0.2f, 0}, {2, 2});
  GameObject& hero = s.hero({0, 0});
  // The pick-up switches the hero off when touched: the hero hears neither zone, and the pick-up
  // hears it leave at once.
  a.getComponent<ContactLog>()->onEnter = [&](ContactLog&, Collider2D&) { hero.setActive(false); };
  EXPECT_EQ(s.frame(), (Log{"pickup enter hero", "pickup exit hero"}));
}

TEST(PhysicsComponents, ChildColliderReportsToItsOwnObject) {
  Scene s;
  GameObject& enemy = s.world.createObject("enemy");
  enemy.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  enemy.addComponent<ContactLog>().out = &s.log;
  // The child has a collider but no body of its own, so its shape belongs to the enemy's body
  // while its events go to the child.
  GameObject& sight = s.world.createObject("sight", &enemy);
  sight.transform().setLocalPosition(Vec2{3, 0});
  auto& eye = sight.addComponent<CircleCollider2D>();
  eye.radius = 1;
  eye.setTrigger(true);
  sight.addComponent<ContactLog>().out = &s.log;
  GameObject& post = s.world.createObject("post");
  // The eye sits at x = 3 with radius 1, so the centre of the post at 3.5 lies inside it. The post
  // has no listener, which is why one line is expected and not two.
  post.transform().setPosition(Vec2{3.5f, 0});
  post.addComponent<BoxCollider2D>();
  EXPECT_EQ(s.frame(), (Log{"sight enter post"}));  // the body's own object hears nothing
  EXPECT_EQ(eye.attachedRigidbody(), enemy.getComponent<Rigidbody2D>());
}

TEST(PhysicsComponents, DynamicBodyFallsAndLands) {
  Scene s;
  // Given as x, y, width, height: the top of the ground is at y = 0, so a rock of radius 0.5 comes
  // to rest with its centre at 0.5.
  const Rect ground[] = {{-10, -1, 20, 1}};
  GameObject& level = s.physics.createStaticBoxes("Ground", "Untagged", ground, "Level");
  GameObject& rock = s.world.createObject("rock");
  rock.transform().setPosition(Vec2{0, 3});
  auto& rb = rock.addComponent<Rigidbody2D>();
  rock.addComponent<CircleCollider2D>().radius = 0.5f;
  rock.addComponent<ContactLog>().out = &s.log;
  Log all;
  for (int i = 0; i < 100; ++i)
    for (auto& l : s.frame()) all.push_back(l);
  // A single hit and no "unhit" over 100 frames: the rock must not bounce off and land again.
  EXPECT_EQ(all, (Log{"rock hit Level"}));
  EXPECT_NEAR(rock.transform().position2().y, 0.5f, 0.02f);  // written back from the body
  EXPECT_NEAR(rb.velocity().y, 0, 0.05f);

  // Game code sets the field, the next step uses it.
  rb.gravityScale = -1;
  // Gravity now pulls upwards. The rock, at rest before, has to rise by more than 1 within 30
  // frames, or 0.6 s.
  for (int i = 0; i < 30; ++i) s.frame();
  EXPECT_GT(rock.transform().position2().y, 1.5f);
  EXPECT_GT(rb.velocity().y, 0);
  (void)level;
}

TEST(PhysicsComponents, TeleportingADynamicBodyByTransform) {
  Scene s;
  // Without gravity the velocity set below is the sole cause of motion, which makes the position
  // exact.
  s.physics.setGravity({0, 0});
  GameObject& box = s.world.createObject("crate");
  auto& rb = box.addComponent<Rigidbody2D>();
  box.addComponent<BoxCollider2D>();
  rb.setVelocity({1, 0});
  s.frame();
  box.transform().setPosition(Vec2{10, 10});
  s.frame();
  // The new position is taken over before the step moves the body: 10 + 1 * 0.02 = 10.02.
  EXPECT_NEAR(box.transform().position2().x, 10.02f, 1e-4f);
  EXPECT_NEAR(box.transform().position2().y, 10, 1e-4f);
  EXPECT_NEAR(rb.velocity().x, 1, 1e-5f);  // a teleport keeps the velocity
}

TEST(PhysicsComponents, LevelGeometryInBulkAndLiveLayers) {
  Scene s;
  const Rect rects[] = {{0, 0, 4, 1}, {4, 0, 4, 1}, {10, 0, 2, 3}};
  GameObject& ledges = s.physics.createStaticBoxes("Platform", "Through", rects, "Ledges");
  auto* shapes = ledges.getComponent<StaticShapes2D>();
  ASSERT_NE(shapes, nullptr);
  EXPECT_EQ(s.physics.space().shapeCount(shapes->id()), 3);
  // The bounds enclose all three boxes: the last one ends at x = 10 + 2 = 12 and is 3 high.
  EXPECT_EQ(shapes->bounds(), (Rect{0, 0, 12, 3}));

  // At x = 5 the ray meets the second box, whose top is at y = 1, so from y = 5 it travels 4.
  RayHit down = s.physics.raycast({5, 5}, {0, -1}, 10, LayerMask::getMask({"Platform"}));
  ASSERT_TRUE(down.hit);
  EXPECT_EQ(down.object, &ledges);
  EXPECT_TRUE(down.object->compareTag("Through"));
  EXPECT_NEAR(down.distance, 4, 1e-4f);

  // A layer change is seen by the next query, before any physics step.
  ledges.setLayer(LayerMask::nameToLayer("Ground"));
  EXPECT_FALSE(s.physics.raycast({5, 5}, {0, -1}, 10, LayerMask::getMask({"Platform"})).hit);
  EXPECT_TRUE(s.physics.raycast({5, 5}, {0, -1}, 10, LayerMask::getMask({"Ground"})).hit);

  const Vec2 slope[] = {{20, 0}, {30, 0}, {30, 5}};
  s.physics.createStaticPolygon("Ground", "Untagged", slope);
  const Vec2 rail[] = {{40, 0}, {50, 0}};
  s.physics.createStaticChain("Ground", "Untagged", rail, false);
  // The slope covers x from 20 to 30 and the rail 40 to 50, so each ray can meet just one of the
  // two new shapes.
  EXPECT_TRUE(s.physics.raycast({25, 10}, {0, -1}, 20, LayerMask::all()).hit);
  EXPECT_TRUE(s.physics.raycast({45, 10}, {0, -1}, 20, LayerMask::all()).hit);
}

TEST(PhysicsComponents, FacingFlipMirrorsTheShapeAndBoundsWorkWhileDisabled) {
  Scene s;
  GameObject& hero = s.world.createObject("hero");
  auto& box = hero.addComponent<BoxCollider2D>();
  box.size = {1, 2};
  // The box covers x from 0.5 to 1.5. A scale of -1 mirrors the offset too and moves it to -1.5 to
  // -0.5, so the two probe points swap their results.
  box.offset = {1, 0};
  s.frame();
  EXPECT_TRUE(s.physics.overlapPoint({1, 0}, LayerMask::all()).hit);
  hero.transform().setLocalScale(Vec2{-1, 1});
  s.frame();
  EXPECT_FALSE(s.physics.overlapPoint({1, 0}, LayerMask::all()).hit);
  EXPECT_TRUE(s.physics.overlapPoint({-1, 0}, LayerMask::all()).hit);

  box.setEnabled(false);
  hero.transform().setPosition(Vec2{10, 0});
  box.setSize({2, 2});
  // Worked out with no step in between and while the collider is disabled, so it must follow the
  // present transform and size, not a shape left in the physics space.
  Rect b = box.bounds();
  EXPECT_NEAR(b.x, 8, 1e-5f);  // centre 10 - 1, width 2
  EXPECT_NEAR(b.w, 2, 1e-5f);
  // The probe is where the mirrored box stood. Disabling took the shape out at once, without
  // waiting for a step.
  EXPECT_FALSE(s.physics.overlapPoint({-1, 0}, LayerMask::all()).hit);
}

TEST(PhysicsComponents, SpringJointHangsAMonsterUntilDisabled) {
  Scene s;
  GameObject& monster = s.world.createObject("monster");
  monster.transform().setPosition(Vec2{0, -2});
  monster.addComponent<Rigidbody2D>();
  monster.addComponent<CircleCollider2D>().radius = 0.3f;
  auto& spring = monster.addComponent<SpringJoint2D>();
  // The spring's other end is fixed at the origin. The monster was placed at y = -2, which gives
  // the distance of 2 checked below.
  spring.connectedAnchor = {0, 0};
  spring.frequency = 3;
  spring.dampingRatio = 1;
  for (int i = 0; i < 100; ++i) s.frame();
  EXPECT_TRUE(spring.isActive());
  EXPECT_NEAR(spring.distance, 2, 1e-4f);  // configured from where it was made
  // The weight stretches the spring a little, but the monster must hang less than 0.5 below where
  // it started.
  EXPECT_GT(monster.transform().position2().y, -2.5f);
  spring.setEnabled(false);
  // One second without the spring is enough to fall below -4.
  for (int i = 0; i < 50; ++i) s.frame();
  EXPECT_LT(monster.transform().position2().y, -4);
}

TEST(PhysicsComponents, TemplatesSetReflectedFields) {
  Scene s;
  std::string error;
  auto def = parseTemplate(Json::parse(R"({
      "name": "Grenade", "layer": "Enemy",
      "components": [
        { "type": "Rigidbody2D", "gravityScale": -1, "mass": 2, "bodyType": 0 },
        { "type": "CircleCollider2D", "radius": 0.25, "isTrigger": true }
      ] })"),
                           "grenade.json", error);
  ASSERT_TRUE(def) << error;
  GameObject* g = s.world.instantiate(*def, {}, &error);
  ASSERT_NE(g, nullptr) << error;
  // The layer is given by name in the template and ends up as an index: "Enemy" is 10 in the layer
  // table.
  EXPECT_EQ(g->layer(), 10);
  auto* rb = g->getComponent<Rigidbody2D>();
  ASSERT_NE(rb, nullptr);
  // Asked of the physics space, not of the component, so it shows that the fields were set in time
  // to shape the body itself.
  EXPECT_FLOAT_EQ(s.physics.space().mass(rb->id()), 2);
  EXPECT_FLOAT_EQ(s.physics.space().gravityScale(rb->id()), -1);
  auto* c = g->getComponent<CircleCollider2D>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(s.physics.space().isTrigger(c->id()));
  EXPECT_EQ(s.physics.space().body(c->id()), rb->id());
}

// A trigger pair is made only when one side's components hear the other side's layer; once made,
// it reports to both sides as before.
TEST(PhysicsComponents, TriggerPairsOnlyWhereOneSideHearsTheOther) {
  enum class Listener { None, All, HeroOnly, Misnamed, HeroOnlyChild };
  struct Case {
    const char* name;
    Listener zone, mover;
    const char* moverLayer;
    Log expect;
  } cases[] = {
      {"nobody listens", Listener::None, Listener::None, "Player", {}},
      {"a listener of every layer", Listener::All, Listener::None, "Enemy", {"zone enter mover"}},
      {"hero-only hears the hero", Listener::HeroOnly, Listener::None, "Player", {"zone enter mover"}},
      {"hero-only ignores an enemy", Listener::HeroOnly, Listener::None, "Enemy", {}},
      {"the mover hears the zone",
       Listener::HeroOnly,
       Listener::All,
       "Enemy",
       {"zone enter mover", "mover enter zone"}},
      {"a subclass declares nothing", Listener::HeroOnlyChild, Listener::None, "Enemy", {"zone enter mover"}},
      {"an unknown layer name", Listener::Misnamed, Listener::None, "Enemy", {"zone enter mover"}},
  };
  for (const Case& c : cases) {
    Scene s;
    // Adds the component that matches the listener kind. For None the object gets none, so nothing
    // on it can hear a trigger.
    auto listen = [&](GameObject& o, Listener l) {
      switch (l) {
        case Listener::None:
          break;
        case Listener::All:
          o.addComponent<ContactLog>().out = &s.log;
          break;
        case Listener::HeroOnly:
          o.addComponent<HeroOnlyLog>().out = &s.log;
          break;
        case Listener::Misnamed:
          o.addComponent<MisnamedLog>().out = &s.log;
          break;
        case Listener::HeroOnlyChild:
          o.addComponent<HeroOnlyChild>().out = &s.log;
          break;
      }
    };
    GameObject& zone = s.world.createObject("zone");
    auto& box = zone.addComponent<BoxCollider2D>();
    box.size = {2, 2};
    box.setTrigger(true);
    listen(zone, c.zone);
    GameObject& mover = s.world.createObject("mover");
    mover.setLayer(LayerMask::nameToLayer(c.moverLayer));
    mover.transform().setPosition(Vec2{0.5f, 0});
    mover.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    mover.addComponent<BoxCollider2D>();
    listen(mover, c.mover);
    // The mover stands inside the zone from the start, so the first frame already brings the
    // enter.
    EXPECT_EQ(s.frame(), c.expect) << c.name;
    // An empty log alone could also mean a pair that was made and not reported. The count shows
    // that it was not made.
    EXPECT_EQ(s.physics.space().triggerPairCount(), c.expect.empty() ? 0u : 1u) << c.name;
    // Stays go only to a side that hears the other's layer.
    if (c.zone == Listener::HeroOnly && c.mover == Listener::All) {
      // The pair exists because the mover hears the zone. The zone was told of the enter, yet gets
      // no stay from an enemy.
      EXPECT_EQ(s.frame(), Log{"mover stay zone"}) << c.name;
    }
    // A listener added later is heard from the next step on, though nothing else changed.
    if (c.zone == Listener::None && c.mover == Listener::None) {
      listen(zone, Listener::All);
      EXPECT_EQ(s.frame(), Log{"zone enter mover"}) << c.name;
    }
    // The hearing follows the live layer: an ignored enemy turned hero is heard from then on.
    if (c.zone == Listener::HeroOnly && c.expect.empty()) {
      // Just one case gets here: the hero-only zone with an enemy. No object moves, so the layer
      // change alone must create the pair.
      mover.setLayer(LayerMask::nameToLayer("Player"));
      EXPECT_EQ(s.frame(), Log{"zone enter mover"}) << c.name;
      mover.setLayer(LayerMask::nameToLayer("Enemy"));
      // The exit still reaches the zone, although the mover is by then on a layer that the zone
      // does not hear. Otherwise the zone would go on believing the hero was inside.
      EXPECT_EQ(s.frame(), Log{"zone exit mover"}) << c.name;
    }
  }
}

}  // namespace
}  // namespace fq
