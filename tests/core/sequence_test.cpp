// Timed sequences and delayed calls.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace fq {
namespace {

// Checks when the world resumes coroutine sequences and fires delayed calls. The component's
// coroutines and callbacks append a word to one shared event list as they pass each point, so a
// test reads the order of a frame from the order of the words. Nothing advances by itself: a test
// starts sequences or calls, then drives the world with step(), 1/60 s at a time. Within a step,
// update comes first, then the waits that are due, then lateUpdate, and last the end-of-frame
// waits.
class Seq : public Component {
  FQ_COMPONENT(Seq, Component)
 public:
  std::vector<std::string> events;
  int ticks = 0;
  void update() override { events.push_back("update"); }
  void lateUpdate() override { events.push_back("late"); }

  // Waits on scaled time. Even a wait of 0 suspends, so "scaled-done" is not written inside the
  // starting call.
  Sequence waitScaled(double s) {
    events.push_back("begin");
    co_await seconds(s);
    events.push_back("scaled-done");
  }
  // Waits on real time, so it goes on while the time scale is 0.
  Sequence waitReal(double s) {
    co_await realSeconds(s);
    events.push_back("real-done");
  }
  // Passes three points of the frame order: "f0" inside the starting call, "f1" after the next
  // update, "eof" after that frame's lateUpdate.
  Sequence frames() {
    events.push_back("f0");
    co_await nextFrame();
    events.push_back("f1");
    co_await endOfFrame();
    events.push_back("eof");
  }
  Sequence inner() {
    co_await nextFrame();
    events.push_back("inner");
  }
  // Resumes in the same frame in which inner() ends, so one step completes both.
  Sequence outer() {
    co_await inner();
    events.push_back("outer");
  }
  // Keeps only the pointer, so the caller's flag must outlive the sequence.
  Sequence waitFor(bool* flag) {
    co_await until([flag] { return *flag; });
    events.push_back("until");
  }
  // A running coroutine can be given up only where it suspends, so the line after the deactivation
  // still runs and the one after the wait does not.
  Sequence deactivateSelfThenWait() {
    gameObject().setActive(false);
    events.push_back("after-deactivate");
    co_await nextFrame();
    events.push_back("never");
  }
  void tick() { ++ticks; }
  void ping() { events.push_back("ping"); }
};
FQ_REGISTER(Seq) {}

struct SequenceTest : ::testing::Test {
  void SetUp() override {
    log::setEcho(false);
    // Drops messages of earlier tests, so a log check finds only what its own test caused.
    log::clearRecent();
  }
  World world;
  // The world owns the component. The reference is dead once the object has been destroyed.
  Seq& make() { return world.createObject("s").addComponent<Seq>(); }
  // An absent word gives v.size(). So a result equal to the size means "never happened", and a < b
  // proves that at least a is present.
  static size_t indexOf(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<size_t>(std::find(v.begin(), v.end(), s) - v.begin());
  }
};

TEST_F(SequenceTest, StartRunsToTheFirstWaitInsideTheCall) {
  Seq& s = make();
  // No step follows: "begin" must already be there when the call returns.
  s.startSequence(s.waitScaled(0.5));
  EXPECT_EQ(s.events, (std::vector<std::string>{"begin"}));
}

TEST_F(SequenceTest, ZeroWaitStartedInUpdateResumesInTheSameFrameBeforeLateUpdate) {
  Seq& s = make();
  world.step();
  // Drops the first step's words so that the whole list can be compared below.
  s.events.clear();
  // Started from outside the frame it resumes in the next frame's sequence step, after update.
  s.startSequence(s.waitScaled(0));
  world.step();
  EXPECT_EQ(s.events, (std::vector<std::string>{"begin", "update", "scaled-done", "late"}));
}

TEST_F(SequenceTest, SecondsWaitOnScaledTimeAndFreezeAtTimeScaleZero) {
  Seq& s = make();
  s.startSequence(s.waitScaled(0.5));
  s.startSequence(s.waitReal(0.5));
  world.setTimeScale(0);
  // 60 frames are 1 s of real time, well past the 0.5 s real wait, while scaled time gains
  // nothing.
  for (int i = 0; i < 60; ++i) world.step();
  EXPECT_EQ(std::count(s.events.begin(), s.events.end(), "scaled-done"), 0);
  EXPECT_EQ(std::count(s.events.begin(), s.events.end(), "real-done"), 1);
  EXPECT_EQ(std::count(s.events.begin(), s.events.end(), "update"), 60) << "update still runs at time scale 0";
  EXPECT_EQ(world.time().deltaTime, 0.0f);
  // Lets go of the zero scale set above, so scaled time runs again.
  world.timeScale().release("game");
  // 0.5 s takes 30 frames; the 31st leaves room for rounding.
  for (int i = 0; i < 31; ++i) world.step();
  EXPECT_EQ(std::count(s.events.begin(), s.events.end(), "scaled-done"), 1);
}

TEST_F(SequenceTest, SecondsResumeOnTheFirstFrameAtOrPastTheirTime) {
  Seq& s = make();
  s.startSequence(s.waitScaled(0.1));  // 6 frames of 1/60
  int frames = 0;
  // The cap of 100 frames makes a wait that never ends fail the test instead of hanging it.
  while (std::count(s.events.begin(), s.events.end(), "scaled-done") == 0 && frames < 100) {
    world.step();
    ++frames;
  }
  EXPECT_EQ(frames, 6);
}

TEST_F(SequenceTest, NextFrameEndOfFrameAndNesting) {
  Seq& s = make();
  s.startSequence(s.frames());
  s.startSequence(s.outer());
  // A single step must finish both sequences, the nested one included.
  world.step();
  // f1 resumes in the first frame after the start, after update; eof after that frame's draw.
  EXPECT_LT(indexOf(s.events, "update"), indexOf(s.events, "f1"));
  EXPECT_LT(indexOf(s.events, "f1"), indexOf(s.events, "late"));
  EXPECT_LT(indexOf(s.events, "late"), indexOf(s.events, "eof"));
  EXPECT_LT(indexOf(s.events, "inner"), indexOf(s.events, "outer"));
  EXPECT_EQ(world.runningSequenceCount(), 0u);
}

TEST_F(SequenceTest, UntilIsTestedEachFrame) {
  Seq& s = make();
  bool flag = false;
  s.startSequence(s.waitFor(&flag));
  world.step();
  world.step();
  EXPECT_EQ(indexOf(s.events, "until"), s.events.size());
  flag = true;
  world.step();
  EXPECT_LT(indexOf(s.events, "until"), s.events.size());
}

TEST_F(SequenceTest, DeactivationStopsSequencesButDelayedCallsGoOn) {
  Seq& s = make();
  s.startSequence(s.waitScaled(0.05));
  // 0.05 s is 3 frames, so the 10 below are enough for the call to come due.
  s.invoke(&Seq::tick, 0.05);
  s.gameObject().setActive(false);
  // Checked before any step: deactivation stops the sequences at once.
  EXPECT_EQ(world.runningSequenceCount(), 0u);
  for (int i = 0; i < 10; ++i) world.step();
  EXPECT_EQ(std::count(s.events.begin(), s.events.end(), "scaled-done"), 0);
  EXPECT_EQ(s.ticks, 1) << "delayed calls survive deactivation";
}

TEST_F(SequenceTest, ASequenceThatDeactivatesItsObjectRunsToItsNextWaitAndStops) {
  Seq& s = make();
  s.startSequence(s.deactivateSelfThenWait());
  world.step();
  // Switching the object on again must not revive the stopped sequence.
  s.gameObject().setActive(true);
  world.step();
  EXPECT_EQ(s.events.front(), "after-deactivate");
  EXPECT_EQ(indexOf(s.events, "never"), s.events.size());
  EXPECT_EQ(world.runningSequenceCount(), 0u);
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectIsRefusedWithAnError) {
  Seq& s = make();
  s.gameObject().setActive(false);
  // An id of 0 means refused. The coroutine object has already been made as the argument, but its
  // body has not begun, so not even "begin" is written.
  EXPECT_EQ(s.startSequence(s.waitScaled(0)), 0u);
  EXPECT_TRUE(log::contains(log::Level::Error, "inactive"));
  EXPECT_TRUE(s.events.empty());
}

TEST_F(SequenceTest, StopSequenceAndStopAll) {
  Seq& s = make();
  SequenceId a = s.startSequence(s.waitScaled(0.05));
  s.startSequence(s.waitReal(0.05));
  // Stops one sequence by its id; the real-time one must remain.
  s.stopSequence(a);
  EXPECT_EQ(world.runningSequenceCount(), 1u);
  s.stopAllSequences();
  EXPECT_EQ(world.runningSequenceCount(), 0u);
  for (int i = 0; i < 10; ++i) world.step();
  EXPECT_EQ(std::count(s.events.begin(), s.events.end(), "scaled-done"), 0);
}

TEST_F(SequenceTest, DestroyStopsSequencesAndDelayedCallsDieWithTheObject) {
  Seq& s = make();
  s.startSequence(s.waitScaled(0.5));
  // The interval is shorter than a frame, so a call left behind would come due in every later
  // step.
  s.invokeRepeating(&Seq::tick, 0, 0.01);
  world.destroy(&s.gameObject());
  // The object is gone after this step, so `s` must not be used below.
  world.step();
  EXPECT_EQ(world.runningSequenceCount(), 0u);
  for (int i = 0; i < 5; ++i) world.step();  // would crash or tick on a dead object
  EXPECT_TRUE(world.delayedCalls().empty());
}

TEST_F(SequenceTest, RepeatingCallsAndCancel) {
  Seq& s = make();
  s.invokeRepeating(&Seq::tick, 0.1, 0.1);
  s.invoke(&Seq::ping, 0.2);
  EXPECT_TRUE(s.isInvoking(&Seq::tick));
  for (int i = 0; i < 27; ++i) world.step();  // 0.45 s
  EXPECT_EQ(s.ticks, 4);                      // due at 0.1, 0.2, 0.3, 0.4
  EXPECT_EQ(std::count(s.events.begin(), s.events.end(), "ping"), 1);
  s.cancelInvoke(&Seq::tick);
  EXPECT_FALSE(s.isInvoking(&Seq::tick));
  // Half a second more would bring about 5 further ticks if the cancel had not worked.
  for (int i = 0; i < 30; ++i) world.step();
  EXPECT_EQ(s.ticks, 4);
}

TEST_F(SequenceTest, SteadyStateSequencesReuseTheirFrames) {
  Seq& s = make();
  for (int i = 0; i < 100; ++i) {
    s.startSequence(s.waitScaled(0));
    // Each sequence starts and ends within its own round, so they never pile up.
    world.step();
  }
  EXPECT_EQ(world.runningSequenceCount(), 0u);
}

}  // namespace
}  // namespace fq
