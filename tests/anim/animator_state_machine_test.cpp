/*
 * Steps an AnimatorStateMachine by hand and checks where it ends up, which events a receiver hears
 * and what error text a faulty controller gives. Controllers come from inline JSON or the hero
 * fixture and are shared as const, while the running state (current state, play time, parameter
 * values) belongs to the machine, so the tests build new machines instead of resetting old ones.
 * The order is the same throughout: set the controller, set parameters or call play, then update.
 * Time moves only by the step given to update, and the receiver is passed with each call, null
 * where events do not matter.
 */
#include "engine/anim/animator_state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace fq {
namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. On a parse error
// the test is marked failed but goes on with a null controller. The fixtures path is joined by
// string literal concatenation, so FQ_TEST_DIR has to expand to a literal.
std::shared_ptr<const AnimatorController> controllerFrom(const std::string& json) {
  std::string err;
  auto c = AnimatorController::fromJson(Json::parse(json), FQ_TEST_DIR "/anim/fixtures", err);
  EXPECT_TRUE(c) << err;
  return c;
}

// Turns each event into one string so that a whole run can be compared as a list. An int argument
// is appended, so Footstep with 1 becomes "Footstep1"; an argument of another type is dropped and
// leaves just the function name.
struct Recorder : AnimationEventReceiver {
  std::vector<std::string> fired;
  // Optional hook, called after the event has been recorded, so an event whose hook switches state
  // still counts as fired. Empty by default, hence the check before the call.
  std::function<void(const AnimationEvent&)> also;
  void onAnimationEvent(const AnimationEvent& e) override {
    std::string s = e.function;
    if (auto i = std::get_if<int>(&e.argument)) s += std::to_string(*i);
    fired.push_back(s);
    if (also) also(e);
  }
};

// Two states and one transition whose condition is set per case.
TEST(AnimatorTransitions, ConditionModesOnParameters) {
  struct Case {
    const char* param;  // the parameter's declaration
    // A JSON fragment without its braces; it is spliced in right after the "parameter" entry of
    // the condition.
    const char* condition;
    std::function<void(AnimatorStateMachine&)> set;
    bool moves;
  };
  const char* f = R"({"name": "P", "type": "float"})";
  const char* i = R"({"name": "P", "type": "int"})";
  const char* b = R"({"name": "P", "type": "bool"})";
  // The threshold itself is tried as well as values beyond it: 0.5 against Greater 0.5 and -1
  // against Less -1 must both stay in A, so the comparisons are strict. Both numbers are exact in
  // binary, so rounding cannot blur the result. A bool that is never set reads as false, which
  // keeps If in A and lets IfNot move.
  const Case cases[] = {
      {f, R"("mode": "Greater", "threshold": 0.5)", [](auto& m) { m.setFloat("P", 0.6f); }, true},
      {f, R"("mode": "Greater", "threshold": 0.5)", [](auto& m) { m.setFloat("P", 0.5f); }, false},
      {f, R"("mode": "Less", "threshold": -1)", [](auto& m) { m.setFloat("P", -1.5f); }, true},
      {f, R"("mode": "Less", "threshold": -1)", [](auto& m) { m.setFloat("P", -1.0f); }, false},
      {i, R"("mode": "Greater", "threshold": 2)", [](auto& m) { m.setInteger("P", 3); }, true},
      {i, R"("mode": "Equals", "threshold": 4)", [](auto& m) { m.setInteger("P", 4); }, true},
      {i, R"("mode": "Equals", "threshold": 4)", [](auto& m) { m.setInteger("P", 5); }, false},
      {i, R"("mode": "NotEqual", "threshold": 4)", [](auto& m) { m.setInteger("P", 5); }, true},
      {i, R"("mode": "NotEqual", "threshold": 4)", [](auto& m) { m.setInteger("P", 4); }, false},
      {b, R"("mode": "If")", [](auto& m) { m.setBool("P", true); }, true},
      {b, R"("mode": "If")", [](auto&) {}, false},
      {b, R"("mode": "IfNot")", [](auto&) {}, true},
      {b, R"("mode": "IfNot")", [](auto& m) { m.setBool("P", true); }, false},
  };
  for (const auto& c : cases) {
    std::string json = std::string(R"({"parameters": [)") + c.param + R"(], "states": [{"name": "A"}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "P", )" +
                       c.condition + "}]}]}";
    AnimatorStateMachine m;
    m.setController(controllerFrom(json));
    c.set(m);
    // One step is enough, as a transition without an exit time is taken in the first update that
    // finds its conditions true. B has no way out, so the name read afterwards is final.
    m.update(0.1f, nullptr);
    EXPECT_EQ(m.currentStateName(), c.moves ? "B" : "A") << c.param << " " << c.condition;
  }
}

TEST(AnimatorTransitions, RunIdleAndATriggerConsumedOnce) {
  AnimatorStateMachine m;
  std::string err;
  auto c = AnimatorController::load(FQ_TEST_DIR "/anim/fixtures/hero.controller.json", err);
  ASSERT_TRUE(c) << err;
  m.setController(c);
  EXPECT_EQ(m.currentStateName(), "Idle");
  m.setFloat("Speed", 1);
  m.update(0.016f, nullptr);
  // The target becomes the current state as soon as the transition starts, not when the fade ends.
  EXPECT_EQ(m.currentStateName(), "Run");
  EXPECT_TRUE(m.fading());  // the Idle -> Run transition cross-fades for 0.1 s
  m.setTrigger("Jump");
  m.update(0.016f, nullptr);
  // The 0.1 s fade into Run has had at most 0.016 s by now, so a running fade does not hold back
  // the next transition.
  EXPECT_EQ(m.currentStateName(), "Jump");
  EXPECT_FALSE(m.getBool("Jump"));  // consumed by the transition
  // The any-state Jump transition does not fire again for the same trigger, nor re-enter itself.
  m.update(0.1f, nullptr);
  EXPECT_EQ(m.currentStateName(), "Jump");
  // Only the last step counts. The 0.016 s update that entered Jump adds nothing to the new
  // state's time; otherwise this would read 0.116.
  EXPECT_NEAR(m.stateTime(), 0.1, 1e-6);
  // A trigger nobody uses stays set until reset.
  m.setTrigger("Jump");
  // No update runs between setting and resetting, so it is the reset that clears the trigger and
  // not a transition consuming it.
  m.resetTrigger("Jump");
  EXPECT_FALSE(m.getBool("Jump"));
}

TEST(AnimatorTransitions, ExitTimeFiresWhenPassedEvenInALongFrame) {
  // Exit times are in clip lengths, not seconds: 0.9 on the 0.5 s land clip is reached at 0.45 s.
  // Only "loop" is declared as looping.
  auto c = controllerFrom(R"({"clips": [{"name": "land", "length": 0.5}, {"name": "loop", "length": 1, "loop": true}],
      "parameters": [{"name": "Go", "type": "bool"}],
      "states": [{"name": "Land", "clip": "land"}, {"name": "Idle", "clip": "loop"}, {"name": "Done"}],
      "transitions": [{"from": "Land", "to": "Idle", "exitTime": 0.9},
                      {"from": "Idle", "to": "Done", "exitTime": 0.5, "conditions": [{"parameter": "Go", "mode": "If"}]}]})");
  AnimatorStateMachine m;
  m.setController(c);
  m.update(0.4f, nullptr);  // 0.8 of the clip
  EXPECT_EQ(m.currentStateName(), "Land");
  // 0.4 + 0.3 = 0.7 s is 1.4 clip lengths. No frame lands on 0.9, so the machine has to notice
  // that the point was passed during the step.
  m.update(0.3f, nullptr);  // passes 0.9 and the end in one step
  EXPECT_EQ(m.currentStateName(), "Idle");
  // Below 1, the exit point comes round each loop: Go set after the first one waits for the next.
  m.update(0.6f, nullptr);
  // Idle started from 0 and is now at 0.6. It crossed 0.5 while Go was false, and that chance is
  // gone: conditions must hold when the exit point is crossed. The steps stay well away from 0.5
  // and 1.5 so that float rounding cannot decide the outcome.
  EXPECT_EQ(m.currentStateName(), "Idle");
  m.setBool("Go", true);
  m.update(0.6f, nullptr);  // 1.2: no exit point crossed
  EXPECT_EQ(m.currentStateName(), "Idle");
  m.update(0.2f, nullptr);  // 1.4
  EXPECT_EQ(m.currentStateName(), "Idle");
  m.update(0.2f, nullptr);  // 1.6 crosses 1.5
  EXPECT_EQ(m.currentStateName(), "Done");
}

TEST(AnimatorTransitions, AnyStateReentersOnlyWhenAllowed) {
  for (bool allow : {false, true}) {
    // Hurt is a bool on purpose. It stays true after the first transition, so the condition holds
    // again in the second update; a trigger would have been consumed.
    auto c = controllerFrom(std::string(R"({"parameters": [{"name": "Hurt", "type": "bool"}],
        "states": [{"name": "Idle"}, {"name": "Hit"}],
        "transitions": [{"from": "Any", "to": "Hit", "canTransitionToSelf": )") +
                            (allow ? "true" : "false") + R"(, "conditions": [{"parameter": "Hurt", "mode": "If"}]}]})");
    AnimatorStateMachine m;
    m.setController(c);
    m.setBool("Hurt", true);
    m.update(0.1f, nullptr);
    ASSERT_EQ(m.currentStateName(), "Hit");
    // The name is "Hit" whether or not the state is entered again, so the serial is what shows a
    // re-entry.
    uint32_t serial = m.stateSerial();
    m.update(0.1f, nullptr);
    EXPECT_EQ(m.stateSerial() != serial, allow);
  }
}

TEST(AnimatorEvents, FiredOncePerLoopAtTheirTime) {
  struct Case {
    const char* what;
    std::vector<float> steps;
    std::vector<std::string> expect;  // after all steps
  };
  // run: 0.5 s loop at state speed 2; events at 0.1 (Footstep1), 0.2 (Shout), 0.35 (Footstep2).
  const Case cases[] = {
      {"before the first event", {0.04f}, {}},
      {"exactly at an event time", {0.05f}, {"Footstep1"}},
      {"small frames", {0.03f, 0.03f, 0.03f, 0.03f, 0.03f}, {"Footstep1", "Shout"}},
      {"one frame skipping over two events", {0.15f}, {"Footstep1", "Shout"}},
      {"a whole loop and a bit in one frame", {0.3f}, {"Footstep1", "Shout", "Footstep2", "Footstep1"}},
      {"second loop", {0.2f, 0.16f}, {"Footstep1", "Shout", "Footstep2", "Footstep1", "Shout"}},
      {"no time, no events", {0.0f, 0.0f}, {}},
  };
  std::string err;
  auto c = AnimatorController::load(FQ_TEST_DIR "/anim/fixtures/hero.controller.json", err);
  ASSERT_TRUE(c) << err;
  // The controller is shared by the cases, but each gets its own machine, so play time and events
  // already passed do not carry over.
  for (const auto& cs : cases) {
    AnimatorStateMachine m;
    m.setController(c);
    ASSERT_TRUE(m.play("Run"));
    m.setFloat("Speed", 1);  // stay in Run
    Recorder r;
    // Clip time is twice the step. A step of 0.15 reaches 0.3 and passes the events at 0.1 and
    // 0.2. A step of 0.3 reaches 0.6, which is one 0.5 s loop plus 0.1, so Footstep1 is heard
    // again at exactly its time. Steps of 0.2 and 0.16 add up to 0.72, or 0.22 into the second
    // loop, past Shout.
    for (float dt : cs.steps) m.update(dt, &r);
    EXPECT_EQ(r.fired, cs.expect) << cs.what;
  }
}

TEST(AnimatorEvents, EventAtZeroFiresOnEntryAndEachLoop) {
  auto c = controllerFrom(R"({"clips": [{"name": "c", "length": 1, "loop": true,
      "events": [{"time": 0, "function": "Start"}, {"time": 1, "function": "End"}]}],
      "states": [{"name": "S", "clip": "c"}]})");
  AnimatorStateMachine m;
  m.setController(c);
  Recorder r;
  // The first update after entering a state includes time 0 itself, or Start would be missed in
  // the first loop.
  m.update(0.5f, &r);
  EXPECT_EQ(r.fired, (std::vector<std::string>{"Start"}));
  m.update(0.5f, &r);  // 1.0: the end of loop 0 and the start of loop 1 coincide
  // Where two loops meet, the old loop's End comes before the new loop's Start. Steps of 0.5 add
  // up exactly, so the boundary is really hit.
  EXPECT_EQ(r.fired, (std::vector<std::string>{"Start", "End", "Start"}));
  m.update(0.5f, &r);
  // From 1.0 to 1.5 nothing new fires. Start was already given at 1.0 and must not repeat because
  // the next step begins there.
  EXPECT_EQ(r.fired.size(), 3u);
}

TEST(AnimatorEvents, NonLoopingClipFiresOnceAndAnEventMayChangeState) {
  auto c = controllerFrom(R"({"clips": [{"name": "atk", "length": 1,
      "events": [{"time": 0.2, "function": "Hit"}, {"time": 0.4, "function": "Hit"}]}],
      "states": [{"name": "Attack", "clip": "atk"}, {"name": "Idle"}]})");
  AnimatorStateMachine m;
  m.setController(c);
  Recorder r;
  // Five clip lengths in one step still give each event once, and the second step adds nothing as
  // the clip has already ended.
  m.update(5.0f, &r);
  m.update(5.0f, &r);
  EXPECT_EQ(r.fired.size(), 2u);
  // An event that switches state stops the rest of the old clip's events in that frame.
  m.play("Attack");
  // Cleared after play, so the count covers the replay alone. Entering Attack again makes its
  // events due again.
  r.fired.clear();
  // Calls play from inside update, while the machine is still going through the events of this
  // step. The step covers both 0.2 and 0.4, yet only the first Hit may be heard.
  r.also = [&](const AnimationEvent&) { m.play("Idle"); };
  m.update(1.0f, &r);
  EXPECT_EQ(r.fired.size(), 1u);
  EXPECT_EQ(m.currentStateName(), "Idle");
}

TEST(AnimatorPlayback, PlaySpeedAndNormalizedTime) {
  log::setEcho(false);
  // The log record is shared by the whole process; without clearing it, messages from earlier
  // tests would upset the counts below.
  log::clearRecent();
  std::string err;
  auto c = AnimatorController::load(FQ_TEST_DIR "/anim/fixtures/hero.controller.json", err);
  ASSERT_TRUE(c) << err;
  AnimatorStateMachine m;
  m.setController(c);
  m.setFloat("Speed", 1);
  EXPECT_TRUE(m.play("Run", 0.5f));
  EXPECT_FLOAT_EQ(m.normalizedTime(), 0.5f);
  m.update(0.25f, nullptr);  // state speed 2 on a 0.5 s clip: one whole loop
  // 0.25 s at speed 2 is 0.5 s of clip, one length, added to the starting 0.5. Normalized time
  // keeps counting loops and does not wrap at 1.
  EXPECT_FLOAT_EQ(m.normalizedTime(), 1.5f);
  // A failed play returns false, logs the name and leaves the current state running.
  EXPECT_FALSE(m.play("Fly"));
  EXPECT_EQ(m.currentStateName(), "Run");
  EXPECT_TRUE(log::contains("no state \"Fly\""));
  // Unknown and mistyped parameters warn once and change nothing.
  m.setFloat("Grounded", 3);
  m.setFloat("Grounded", 3);
  m.setBool("Nope", true);
  EXPECT_EQ(log::count("parameter \"Grounded\" is a bool, not a float"), 1u);
  EXPECT_TRUE(log::contains("parameter \"Nope\" does not exist"));
  EXPECT_TRUE(m.getBool("Grounded"));  // its default
}

TEST(AnimatorControllerParse, BadControllersSayWhatIsWrong) {
  // The expected error is a substring, often with the index of the faulty entry, so the rest of
  // the wording may change freely.
  struct Case {
    const char* json;
    const char* error;
  };
  // All of these are well-formed JSON, so the failures come from the controller's own checks. The
  // transitions to or from an unknown state carry an exit time; otherwise they could be rejected
  // for having neither conditions nor an exit time.
  const Case cases[] = {
      {R"({"states": []})", "needs at least one state"},
      {R"({"parameters": [{"name": "P", "type": "double"}], "states": [{"name": "A"}]})",
       "parameters[0]: unknown type \"double\""},
      {R"({"parameters": [{"name": "P", "type": "int", "default": 0.5}], "states": [{"name": "A"}]})",
       "an int default must be an integer"},
      {R"({"parameters": [{"name": "P", "type": "bool"}, {"name": "P", "type": "bool"}], "states": [{"name": "A"}]})",
       "\"P\" is declared twice"},
      {R"({"states": [{"name": "A", "clip": "nope"}]})", "states[0]: no clip named \"nope\""},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1]: \"A\" is declared twice"},
      {R"({"states": [{"name": "Any"}]})", "cannot be a state"},
      {R"({"states": [{"name": "A", "speed": -1}]})", "\"speed\" must be a number >= 0"},
      {R"({"states": [{"name": "A", "speedParameter": "X"}]})", "must name a float parameter"},
      {R"({"clips": ["no_such.clip.json"], "states": [{"name": "A"}]})", "clips[0]: "},
      {R"({"clips": [{"name": "c"}, {"name": "c"}], "states": [{"name": "A"}]})",
       "clips[1]: a clip named \"c\" already exists"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
       "transitions[0]: no state \"B\" to go to"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "X", "to": "A", "exitTime": 1}]})",
       "no state \"X\" to come from"},
      {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
       "(A -> B) has neither conditions nor an exit time"},
      {R"({"parameters": [{"name": "T", "type": "trigger"}], "states": [{"name": "A"}],
          "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "T", "mode": "IfNot"}]}]})",
       "conditions[0]: mode \"IfNot\" does not apply to parameter \"T\""},
      {R"({"parameters": [{"name": "F", "type": "float"}], "states": [{"name": "A"}],
          "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "F", "mode": "Equals", "threshold": 1}]}]})",
       "mode \"Equals\" does not apply"},
      {R"({"parameters": [{"name": "F", "type": "float"}], "states": [{"name": "A"}],
          "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "F", "mode": "Greater"}]}]})",
       "needs a numeric \"threshold\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Q", "mode": "If"}]}]})",
       "no parameter named \"Q\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "exitTime": 1, "duration": -2}]})",
       "\"duration\" must be a number >= 0"},
      {R"({"states": [{"name": "A"}], "defaultState": "B"})", "no state \"B\" for \"defaultState\""},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that a message left by one case cannot satisfy the next.
    std::string err;
    EXPECT_FALSE(AnimatorController::fromJson(Json::parse(c.json), FQ_TEST_DIR "/anim/fixtures", err)) << c.json;
    EXPECT_NE(err.find(c.error), std::string::npos) << c.json << " -> " << err;
  }
  std::string err;
  EXPECT_FALSE(AnimatorController::load(FQ_TEST_DIR "/anim/fixtures/none.controller.json", err));
  EXPECT_NE(err.find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace fq
