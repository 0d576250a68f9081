// Handles, transforms, queries, events, reflection, templates and clones.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace fq {
namespace {

// A plain interface that is not a Component, used to check that handles and type queries also work
// through a second base class.
struct IListener {
  virtual ~IListener() = default;
  virtual void IPlay() = 0;
};

class Listener : public Component, public IListener {
  FQ_COMPONENT(Listener, Component)
 public:
  int plays = 0;
  void IPlay() override { ++plays; }
};
FQ_REGISTER(Listener) {}

enum class Mode { Walk = 0, Fly = 1 };

// Carries one field of each kind the loader, the reflection and the clone tests exercise. The
// initial values matter: the reflection test expects 2.5 for speed and [1, 2] for offset as
// defaults.
class Tunable : public Component {
  FQ_COMPONENT(Tunable, Component)
 public:
  float speed = 2.5f;
  int count = 3;
  bool flag = false;
  std::string label = "x";
  Vec2 offset{1, 2};
  Color tint = Color::white();
  Mode mode = Mode::Walk;
  std::vector<Vec2> points;
  Handle<GameObject> target;
  Handle<Tunable> buddy;
  SceneEvent onHit;
  int hits = 0;
  void Hit(int n) { hits += n; }
};
// The order of these calls is the order in which allFields lists them. `hits` is left out, so it
// does not count among the reflected fields.
FQ_REGISTER(Tunable) {
  b.field("speed", &Tunable::speed);
  b.field("count", &Tunable::count);
  b.field("flag", &Tunable::flag);
  b.field("label", &Tunable::label);
  b.field("offset", &Tunable::offset);
  b.field("tint", &Tunable::tint);
  b.field("mode", &Tunable::mode);
  b.field("points", &Tunable::points);
  b.field("target", &Tunable::target);
  b.field("buddy", &Tunable::buddy);
  b.field("onHit", &Tunable::onHit);
  // Registering the method by name is what lets a SceneEvent in a template or in code call it as
  // "Hit".
  b.method("Hit", &Tunable::Hit);
}

class Derived : public Tunable {
  FQ_COMPONENT(Derived, Tunable)
 public:
  float extra = 7;
};
FQ_REGISTER(Derived) { b.field("extra", &Derived::extra); }

// Makes a helper component in awake, the way a sound source is made at run time.
class MakesSource : public Component {
  FQ_COMPONENT(MakesSource, Component)
 public:
  // Runs again for every copy, which is why a clone must not also copy the Listener made here.
  void awake() override { gameObject().addComponent<Listener>(); }
};
FQ_REGISTER(MakesSource) {}

struct ObjectsTest : ::testing::Test {
  void SetUp() override { log::setEcho(false); }
  World world;
};

TEST_F(ObjectsTest, TransformComposesParentsAndRightUpIgnoreScale) {
  auto& parent = world.createObject("p");
  auto& child = world.createObject("c", &parent);
  parent.transform().setPosition(Vec2{10, 0});
  parent.transform().setLocalRotation(90);
  parent.transform().setLocalScale(Vec2{-2, 1});
  child.transform().setLocalPosition(Vec2{1, 0});
  Vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, -2, 1e-5);  // (1,0) scaled to (-2,0), turned 90 degrees to (0,-2)
  Vec2 r = parent.transform().right();
  EXPECT_NEAR(r.x, 0, 1e-6);
  EXPECT_NEAR(r.y, 1, 1e-6) << "right() follows rotation, not the negative scale";
  // Setting a world position has to undo the parent's pose. (3,4) less (10,0) is (-7,4), turned
  // back 90 degrees it is (4,7), and divided by the scale (-2,1) the local position becomes
  // (-2,7).
  child.transform().setPosition(Vec2{3, 4});
  EXPECT_NEAR(child.transform().position().x, 3, 1e-5);
  EXPECT_NEAR(child.transform().position().y, 4, 1e-5);
  EXPECT_FLOAT_EQ(child.transform().lossyScale().x, -2);
  // Re-parenting keeps the world position.
  child.transform().setParent(nullptr);
  // With no parent, local and world position are the same, so the local y has to go from 7 to 4
  // for the object to stay put.
  EXPECT_NEAR(child.transform().position().x, 3, 1e-5);
  EXPECT_NEAR(child.transform().localPosition().y, 4, 1e-5);
}

// Colliders and bodies keep the world pose they last read until the pose stamp changes: every way
// of moving a transform, or one of its parents, must change it, and nothing else may.
TEST_F(ObjectsTest, ThePoseStampChangesWithEveryMoveOfTheTransformOrItsParents) {
  // The moves are lambdas without captures, so they fit a plain function pointer. A new way to
  // move a transform needs a row here.
  struct Case {
    const char* name;
    void (*move)(Transform& grand, Transform& parent, Transform& self);
  } cases[] = {
      {"local position",
       [](Transform&, Transform&, Transform& t) {
         t.setLocalPosition(Vec2{1, 2});
       }},
      {"world position",
       [](Transform&, Transform&, Transform& t) {
         t.setPosition(Vec2{1, 2});
       }},
      {"local rotation", [](Transform&, Transform&, Transform& t) { t.setLocalRotation(30); }},
      {"world rotation", [](Transform&, Transform&, Transform& t) { t.setRotation(30); }},
      {"rotate", [](Transform&, Transform&, Transform& t) { t.rotate(5); }},
      {"local scale",
       [](Transform&, Transform&, Transform& t) {
         t.setLocalScale(Vec2{-1, 1});
       }},
      {"re-parented", [](Transform& g, Transform&, Transform& t) { t.setParent(&g); }},
      {"unparented", [](Transform&, Transform&, Transform& t) { t.setParent(nullptr); }},
      {"parent moved",
       [](Transform&, Transform& p, Transform&) {
         p.setLocalPosition(Vec2{3, 0});
       }},
      {"grandparent turned", [](Transform& g, Transform&, Transform&) { g.setLocalRotation(90); }},
  };
  for (const Case& c : cases) {
    // Each case builds its own chain of three, so an earlier move cannot affect the stamp under
    // test.
    auto& grand = world.createObject("g");
    auto& parent = world.createObject("p", &grand);
    auto& self = world.createObject("s", &parent);
    const uint64_t before = self.transform().poseStamp();
    EXPECT_EQ(self.transform().poseStamp(), before) << c.name << ": reading changes nothing";
    // Guards against a stamp that simply counts every move in the world, which would make
    // unrelated colliders read their pose again.
    world.createObject("elsewhere").transform().setLocalPosition(Vec2{9, 9});
    EXPECT_EQ(self.transform().poseStamp(), before) << c.name << ": another object moved";
    c.move(grand.transform(), parent.transform(), self.transform());
    EXPECT_NE(self.transform().poseStamp(), before) << c.name;
  }
}

TEST_F(ObjectsTest, ListenerListWithADestroyedObjectIsSafe) {
  std::vector<Handle<IListener>> listeners;
  for (int i = 0; i < 3; ++i) listeners.emplace_back(&world.createObject("l").addComponent<Listener>());
  // The cast goes from the interface back to the component and adjusts the pointer, since
  // IListener is a second base and not at the same address as the Component part.
  Listener* first = static_cast<Listener*>(listeners[0].get());
  world.destroy(&static_cast<Listener*>(listeners[1].get())->gameObject());
  // Destruction waits for the end of the frame, so the handle in the middle reads null only after
  // this step.
  world.step();
  int called = 0;
  for (auto& h : listeners)
    if (IListener* l = h.get()) {
      l->IPlay();
      ++called;
    }
  EXPECT_EQ(called, 2);
  EXPECT_EQ(first->plays, 1);
}

TEST_F(ObjectsTest, FindByTypeAndInterfaceOverActiveObjectsInCreationOrder) {
  auto& a = world.createObject("a");
  auto& la = a.addComponent<Listener>();
  auto& b = world.createObject("b", nullptr, false);
  b.addComponent<Listener>();
  auto& c = world.createObject("c");
  auto& lc = c.addComponent<Listener>();
  std::vector<IListener*> found;
  world.findObjectsOfType<IListener>(found);
  // `b` was created inactive, so its listener is skipped here and found only when the second
  // argument is true.
  EXPECT_EQ(found, (std::vector<IListener*>{&la, &lc}));
  found.clear();
  world.findObjectsOfType<IListener>(found, true);
  EXPECT_EQ(found.size(), 3u);
  EXPECT_EQ(world.findObjectOfType<Listener>(), &la);
}

TEST_F(ObjectsTest, StaticEventSkipsDestroyedSubscribersAndDefersNewcomers) {
  Event<int> ev;
  std::vector<std::string> calls;
  auto& a = world.createObject("a");
  auto& b = world.createObject("b");
  ev.subscribe(&a, [&](int v) {
    calls.push_back("a" + std::to_string(v));
    // Subscribes while the event is being invoked, so the list grows under the running loop. The
    // newcomer belongs to `b`, so destroying `a` later does not remove it.
    ev.subscribe(&b, [&](int w) { calls.push_back("late" + std::to_string(w)); });
  });
  ev.subscribe(&b, [&](int v) { calls.push_back("b" + std::to_string(v)); });
  ev.invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"})) << "a newcomer is not called for the event in flight";
  world.destroyImmediate(&a);
  calls.clear();
  ev.invoke(2);
  // Two calls, not three or more: `a` is gone, so its handler neither reports nor subscribes
  // another newcomer. The rest run in the order they subscribed.
  EXPECT_EQ(calls, (std::vector<std::string>{"b2", "late2"}));
}

TEST_F(ObjectsTest, ReflectedFieldsKnowNamesTypesAndDefaults) {
  const ComponentType* t = ComponentRegistry::get().find("Derived");
  ASSERT_NE(t, nullptr);
  std::vector<const FieldInfo*> fields;
  t->allFields(fields);
  // The 11 fields of Tunable come first and the one of Derived last, so a new field in either
  // class changes this count.
  ASSERT_EQ(fields.size(), 12u);
  EXPECT_EQ(fields[0]->name, "speed");
  EXPECT_EQ(fields[0]->typeName, "float");
  EXPECT_EQ(fields[0]->defaultValue, Json(2.5f));
  EXPECT_EQ(fields.back()->name, "extra");
  EXPECT_EQ(t->findField("offset")->defaultValue, Json::array({1.0f, 2.0f}));
  EXPECT_TRUE(t->isA(Tunable::staticType()));
}

struct FieldCase {
  const char* field;
  Json value;
  const char* error;  // nullptr: accepted
};

TEST_F(ObjectsTest, FieldLoadingAcceptsGoodValuesAndNamesTheProblemOtherwise) {
  // Numbers convert only when nothing is lost: 3 is fine for a float and 2.0 for an int, but 2.5
  // is refused, and so is 4294967296, which is 2 to the power 32. A bad list item is named by its
  // index from 0.
  const FieldCase cases[] = {
      {"speed", 3, nullptr},
      {"speed", "fast", "Tunable.speed: expected float"},
      {"speed", nullptr, "Tunable.speed: expected float"},
      {"count", 2.0, nullptr},
      {"count", 2.5, "Tunable.count: expected int"},
      {"count", 4294967296LL, "Tunable.count: int out of range"},
      {"flag", 1, "Tunable.flag: expected bool"},
      {"offset", Json::array({1, 2, 3}), "Tunable.offset: expected Vec2"},
      {"tint", "#80ff0000", nullptr},
      {"tint", "#zz0000", "Tunable.tint: expected colour"},
      {"points", Json::array({Json::array({0, 0}), Json::array({1})}), "Tunable.points: item 1: expected Vec2"},
      {"spede", 1, "unknown field Tunable.spede"},
  };
  for (const FieldCase& c : cases) {
    TemplateDef def;
    def.name = "t";
    def.components.push_back({"Tunable", Json{{c.field, c.value}}});
    std::string err;
    GameObject* o = world.instantiate(def, {}, &err);
    if (c.error) {
      // One bad field refuses the whole object; it is not spawned with the default in its place.
      EXPECT_EQ(o, nullptr) << c.field;
      EXPECT_NE(err.find(c.error), std::string::npos) << c.field << ": " << err;
    } else {
      EXPECT_NE(o, nullptr) << c.field << ": " << err;
    }
  }
  world.step();
  // Three of the rows are accepted: speed 3, count 2.0 and the tint "#80ff0000". Adding an
  // accepted row raises this number.
  EXPECT_EQ(world.objectCount(), 3u) << "broken spawns leave nothing behind";
}

TEST_F(ObjectsTest, TemplatesResolveChildPathsNestedTemplatesAndOverrides) {
  TemplateDef gun;
  gun.name = "Gun";
  gun.components.push_back({"Tunable", Json{{"label", "gun"}, {"speed", 1}}});
  // Must come before the hero is instantiated, as the nested child refers to "Gun" by name.
  world.templates().add(gun);

  Json j = Json::parse(R"({
    "name": "Hero", "tag": "Player", "position": [1, 2],
    "components": [{"type": "Tunable", "target": "Hand/Gun", "buddy": "Hand/Gun", "mode": 1,
                    "onHit": [{"target": "", "method": "Hit", "arg": 2}]}],
    "children": [{"name": "Hand", "position": [0.5, 0],
                  "children": [{"template": "Gun", "name": "Gun", "overrides": {"Tunable.speed": 9}}]}]
  })");
  std::string err;
  auto def = parseTemplate(j, "hero.json", err);
  ASSERT_TRUE(def) << err;
  GameObject* hero = world.instantiate(*def, SpawnParams{.position = Vec3{10, 0, 0}}, &err);
  ASSERT_NE(hero, nullptr) << err;
  auto* t = hero->getComponent<Tunable>();
  GameObject* g = hero->transform().find("Hand/Gun") ? &hero->transform().find("Hand/Gun")->gameObject() : nullptr;
  ASSERT_NE(g, nullptr);
  // The same path "Hand/Gun" fills both fields: a handle to an object gets the object itself, and
  // a handle to a component type gets that component on it.
  EXPECT_EQ(t->target.get(), g);
  EXPECT_EQ(t->buddy.get(), g->getComponent<Tunable>());
  EXPECT_EQ(t->mode, Mode::Fly);
  // The override replaces the 1 written in the Gun template, while the label, which is not
  // overridden, still comes from there.
  EXPECT_FLOAT_EQ(g->getComponent<Tunable>()->speed, 9);
  EXPECT_EQ(g->getComponent<Tunable>()->label, "gun");
  // The spawn position replaces the template's [1, 2] and is not added to it: 10 plus the hand's
  // 0.5 is 10.5, where adding would give 11.5.
  EXPECT_NEAR(g->transform().position().x, 10.5f, 1e-5);
  EXPECT_EQ(hero->tag(), "Player");
  t->onHit.invoke();
  EXPECT_EQ(t->hits, 2);

  TemplateDef missing;
  missing.name = "M";
  // The fault is in a child, yet the whole spawn fails and the error names the template that was
  // not found.
  missing.children.push_back(TemplateDef{.use = "Nope"});
  EXPECT_EQ(world.instantiate(missing, {}, &err), nullptr);
  EXPECT_NE(err.find("unknown template \"Nope\""), std::string::npos);
}

TEST_F(ObjectsTest, CloneCopiesAuthoredStateAndRemapsInnerReferences) {
  auto& src = world.createObject("Enemy");
  src.setTag("Enemy");
  src.setLayer(9);
  auto& eye = world.createObject("Eye", &src);
  auto& other = world.createObject("Other");
  auto& t = src.addComponent<Tunable>();
  t.speed = 11;
  // Three kinds of reference are set up: to a child, to the component itself, and to an object
  // outside the tree. The first two must point into the copy, the third must stay as it is.
  t.target = &eye;
  t.buddy = &t;
  t.onHit.add(&other, "Hit", 1);
  src.transform().setPosition(Vec2{4, 5});

  GameObject* copy = world.clone(src, SpawnParams{.position = Vec3{-1, 0, 0}});
  ASSERT_NE(copy, nullptr);
  auto* ct = copy->getComponent<Tunable>();
  EXPECT_FLOAT_EQ(ct->speed, 11);
  EXPECT_EQ(copy->tag(), "Enemy");
  EXPECT_EQ(copy->layer(), 9);
  EXPECT_EQ(ct->target.get(), &copy->transform().find("Eye")->gameObject()) << "inner reference follows the copy";
  EXPECT_EQ(ct->buddy.get(), ct);
  EXPECT_EQ(ct->onHit.calls[0].target.get(), &other) << "outer reference stays";
  // The position given to the clone wins over the source's (4,5).
  EXPECT_FLOAT_EQ(copy->transform().position().x, -1);
}

TEST_F(ObjectsTest, CloneLeavesOutComponentsAddedAtRunTimeAndAwakeMakesThemAgain) {
  auto& src = world.createObject("src");
  src.addComponent<MakesSource>();
  ASSERT_NE(src.getComponent<Listener>(), nullptr);
  EXPECT_TRUE(src.getComponent<Listener>()->addedAtRunTime());
  GameObject* copy = world.clone(src);
  std::vector<Listener*> ls;
  copy->getComponents(ls);
  // Two would mean the Listener was copied and then made again; none would mean that the copy's
  // awake did not run.
  EXPECT_EQ(ls.size(), 1u) << "one source, made by the copy's own awake";
}

}  // namespace
}  // namespace fq
