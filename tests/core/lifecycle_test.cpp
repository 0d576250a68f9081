// Lifecycle rules of components: awake, onEnable, start, the per-frame hooks, disable, destroy.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace fq {
namespace {

// The hooks of every component here append to this one list, so comparing it whole checks the
// order across objects as well as which hooks ran. It outlives a test, so SetUp must clear it.
std::vector<std::string> journal;

class Probe : public Component {
  FQ_COMPONENT(Probe, Component)
 public:
  explicit Probe(std::string l = "p") : label(std::move(l)) {}
  std::string label;
  void awake() override { journal.push_back(label + ".awake"); }
  void onEnable() override { journal.push_back(label + ".enable"); }
  void start() override { journal.push_back(label + ".start"); }
  void update() override { journal.push_back(label + ".update"); }
  void lateUpdate() override { journal.push_back(label + ".late"); }
  void onDisable() override { journal.push_back(label + ".disable"); }
  void onDestroy() override { journal.push_back(label + ".destroy"); }
};
// Registration lets a template name "Probe" and set its label. The label is already in place when
// awake runs, as the "h.awake" entry of the inactive template test shows.
FQ_REGISTER(Probe) { b.field("label", &Probe::label); }

// Runs first and last by priority, whatever the creation order.
class Early : public Component {
  FQ_COMPONENT(Early, Component)
 public:
  void update() override { journal.push_back("early"); }
};
// A lower number runs earlier. Probe sets no order and is expected between this -100 and the 100
// of Late.
FQ_REGISTER(Early) { b.order(-100); }
class Late : public Component {
  FQ_COMPONENT(Late, Component)
 public:
  void update() override { journal.push_back("late"); }
};
FQ_REGISTER(Late) { b.order(100); }

// Spawns a Probe from inside its own update.
class Spawner : public Component {
  FQ_COMPONENT(Spawner, Component)
 public:
  bool done = false;
  void update() override {
    // Without this guard every later update would spawn another child.
    if (done) return;
    done = true;
    journal.push_back("spawning");
    auto& o = world().createObject("child");
    o.addComponent<Probe>("spawned");
    journal.push_back("spawned-returned");
  }
};
FQ_REGISTER(Spawner) {}

// A first-instance-wins singleton written the plain way.
class Solo : public Component {
  FQ_COMPONENT(Solo, Component)
 public:
  static inline Handle<Solo> instance;
  void awake() override {
    // The copy returns before touching `instance`, so the first object stays the one the handle
    // names. The handle also tests false once its object is gone, which lets a later instance take
    // over.
    if (instance && instance.get() != this) {
      journal.push_back("solo.copy-destroys-itself");
      world().destroy(&gameObject());
      return;
    }
    instance = this;
    journal.push_back("solo.awake");
  }
  void onEnable() override { journal.push_back("solo.enable"); }
  void start() override { journal.push_back("solo.start"); }
  void update() override { journal.push_back("solo.update"); }
  void onDisable() override { journal.push_back("solo.disable"); }
  void onDestroy() override { journal.push_back("solo.destroy"); }
};
FQ_REGISTER(Solo) {}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    log::setEcho(false);
    // The static handle outlives each test's world, so it is reset like the journal.
    Solo::instance = nullptr;
  }
  World world;
};

TEST_F(LifecycleTest, ActiveSpawnAwakesAndEnablesAtOnceButStartsOnlyBeforeFirstUpdate) {
  auto& o = world.createObject("a");
  o.addComponent<Probe>("a");
  EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.enable"})) << "added to a live object: awake at once";
  world.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, InactiveTemplateAwakesOnFirstActivationOnly) {
  TemplateDef def;
  def.name = "hidden";
  def.active = false;
  // Components in a template are given by registered name and JSON fields, not built by the test,
  // so this path also goes through the registry.
  def.components.push_back({"Probe", Json{{"label", "h"}}});
  GameObject* o = world.instantiate(def);
  ASSERT_NE(o, nullptr);
  world.step();
  EXPECT_TRUE(journal.empty()) << "nothing runs while the template stays inactive";

  o->setActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"h.awake", "h.enable"})) << "start never runs inside activation";
  world.step();
  // Off and on again between two steps gives one disable and one enable at once. Neither awake nor
  // start comes a second time, so the next frame goes straight to update.
  o->setActive(false);
  o->setActive(true);
  world.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"h.awake", "h.enable", "h.start", "h.update", "h.late", "h.disable",
                                               "h.enable", "h.update", "h.late"}));
}

TEST_F(LifecycleTest, TemplateTreeAwakesEveryObjectBeforeAnyEnable) {
  TemplateDef def;
  def.name = "root";
  def.components.push_back({"Probe", Json{{"label", "root"}}});
  TemplateDef child;
  child.name = "kid";
  child.components.push_back({"Probe", Json{{"label", "kid"}}});
  def.children.push_back(child);
  world.instantiate(def);
  // Awake goes through the whole tree, parent first, and then enable does the same. A component's
  // onEnable can therefore count on the awake of objects below it having run.
  EXPECT_EQ(journal, (std::vector<std::string>{"root.awake", "kid.awake", "root.enable", "kid.enable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoHooksAndStartWaitsForEnable) {
  auto& o = world.createObject("a");
  auto& p = o.addComponent<Probe>();
  p.setEnabled(false);
  // Drops the awake, enable and disable entries that adding and switching off the component have
  // just made, so what follows shows the frames alone.
  journal.clear();
  world.step();
  EXPECT_TRUE(journal.empty());
  p.setEnabled(true);
  world.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"p.enable", "p.start", "p.update", "p.late"}));
}

TEST_F(LifecycleTest, ExecutionOrderFollowsPriorityThenCreation) {
  // Created in the order late, p1, early, p2, so creation order alone could not give the expected
  // result. The two probes share a priority and keep their creation order.
  world.createObject("l").addComponent<Late>();
  world.createObject("p1").addComponent<Probe>("p1");
  world.createObject("e").addComponent<Early>();
  world.createObject("p2").addComponent<Probe>("p2");
  world.step();
  std::vector<std::string> updates;
  // "late" here is the update of Late. The lateUpdate entries of the probes read "p1.late" and
  // "p2.late", so they are filtered out along with awake and start.
  for (auto& s : journal)
    if (s == "early" || s == "late" || s.ends_with(".update")) updates.push_back(s);
  EXPECT_EQ(updates, (std::vector<std::string>{"early", "p1.update", "p2.update", "late"}));
}

TEST_F(LifecycleTest, ObjectSpawnedDuringUpdateStartsBeforeItsFirstHookAndSkipsThisUpdate) {
  world.createObject("s").addComponent<Spawner>();
  world.step();
  // Awake and enable run inside addComponent, before it returns to the spawner. The child misses
  // the update pass already under way but joins lateUpdate of the same frame, with start just
  // before it.
  EXPECT_EQ(journal, (std::vector<std::string>{"spawning", "spawned.awake", "spawned.enable", "spawned-returned",
                                               "spawned.start", "spawned.late"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesThenReadAbsent) {
  auto& o = world.createObject("victim");
  auto& p = o.addComponent<Probe>();
  Handle<GameObject> ho(&o);
  Handle<Probe> hp(&p);
  world.step();
  journal.clear();

  // Called between frames, destroy still lets the object live through the next whole step: it gets
  // update and lateUpdate, and then disable and destroy.
  world.destroy(&o);
  EXPECT_TRUE(ho) << "still there until the frame ends";
  world.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"p.update", "p.late", "p.disable", "p.destroy"}));
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hp);
  EXPECT_TRUE(hp.expired());
  EXPECT_EQ(world.find("victim"), nullptr);
  journal.clear();
  world.step();
  EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, DestroyImmediateStopsCallbacksAtOnce) {
  auto& o = world.createObject("v");
  o.addComponent<Probe>();
  Handle<GameObject> h(&o);
  // Unlike destroy, no step is needed: the handle is empty and onDestroy has run by the time the
  // call returns.
  world.destroyImmediate(&o);
  EXPECT_FALSE(h);
  EXPECT_EQ(journal.back(), "p.destroy");
  journal.clear();
  world.step();
  EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
  auto& parent = world.createObject("parent");
  auto& child = world.createObject("child", &parent);
  // The probe sits on the child alone, so its destroy entry can come only from the parent's
  // removal reaching down.
  child.addComponent<Probe>("c");
  Handle<GameObject> hc(&child);
  world.destroy(&parent);
  world.step();
  EXPECT_FALSE(hc);
  EXPECT_EQ(journal.back(), "c.destroy");
}

TEST_F(LifecycleTest, SingletonCopyThatDestroysItselfInAwakeRunsNothingElse) {
  world.createObject("first").addComponent<Solo>();
  TemplateDef def;
  def.name = "second";
  def.components.push_back({"Solo", Json::object()});
  // The sibling comes after Solo, whose awake asks for the object's destruction. Although that
  // destruction is deferred, the sibling's awake must not run, and neither component gets enable,
  // disable or destroy.
  def.components.push_back({"Probe", Json{{"label", "sibling"}}});
  world.instantiate(def);
  world.step();
  world.step();
  // Two steps give the surviving Solo one start and two updates.
  EXPECT_EQ(journal, (std::vector<std::string>{"solo.awake", "solo.enable", "solo.copy-destroys-itself", "solo.start",
                                               "solo.update", "solo.update"}));
  EXPECT_EQ(world.find("second"), nullptr);
  EXPECT_EQ(&Solo::instance->gameObject(), world.find("first"));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
  auto& box = world.createObject("box", nullptr, false);
  auto& o = world.createObject("o");
  o.addComponent<Probe>();
  journal.clear();
  // The object's own active flag is not touched; the inactive parent alone switches it off. The
  // probe gets a disable and no destroy.
  o.transform().setParent(&box.transform());
  EXPECT_FALSE(o.activeInHierarchy());
  EXPECT_EQ(journal, (std::vector<std::string>{"p.disable"}));
}

}  // namespace
}  // namespace fq
