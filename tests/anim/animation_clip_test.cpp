/*
 * Checks how clips are read from JSON and sampled. Most tests parse a small inline clip through
 * clipFrom and then look at its curves, sprite keys or events; the error table calls fromJson
 * directly because it expects failure. Only the last test reads clip files from disk.
 */
#include "engine/anim/animation_clip.h"

#include <gtest/gtest.h>

namespace fq {
namespace {

// A clip that fails to parse is reported here with its error, and an empty clip is returned.
// Callers that index into the result should therefore check the size first.
AnimationClip clipFrom(const char* json) {
  std::string err;
  auto c = AnimationClip::fromJson(Json::parse(json), err);
  EXPECT_TRUE(c) << err;
  return c ? *c : AnimationClip{};
}

// Covers the three interpolations and times outside the keys, where the nearest end key's value
// holds. The linear curve at 1.75 is halfway from 20 to 0, so 10. The smooth one at 0.25 follows
// 3t^2 - 2t^3 = 0.1875 - 0.03125 = 0.15625, times the end value 2. The constant curve keeps 1
// until exactly t = 1.
TEST(AnimationCurve, SampledAtTimes) {
  AnimationClip clip = clipFrom(R"({"name": "c", "curves": [
      {"property": "position.x", "keys": [[0.5, 10], [1.5, 20], [2, 0]]},
      {"property": "rotation", "interpolation": "constant", "keys": [[0, 1], [1, 2]]},
      {"property": "scale.y", "interpolation": "smooth", "keys": [[1, 2], [0, 0]]}]})");
  ASSERT_EQ(clip.curves.size(), 3u);
  struct Case {
    int curve;
    float t, expect;
  };
  const Case cases[] = {
      {0, 0.0f, 10}, {0, 0.5f, 10}, {0, 1.0f, 15}, {0, 1.75f, 10}, {0, 2.0f, 0}, {0, 9.0f, 0},
      {1, 0.0f, 1},  {1, 0.99f, 1}, {1, 1.0f, 2},  {1, 3.0f, 2},   {2, 0.0f, 0}, {2, 0.25f, 2 * 0.15625f},
      {2, 0.5f, 1},  {2, 1.0f, 2},  // keys given out of order
  };
  for (const auto& c : cases) EXPECT_NEAR(clip.curves[c.curve].sample(c.t), c.expect, 1e-5f) << c.curve << " @ " << c.t;
  EXPECT_FLOAT_EQ(clip.length, 2.0f);  // from the last key
}

// A sprite key holds from its own time until the next one, so 0.74 still shows "b". The keys are
// given out of order and must be sorted for that to work. Local time 2.25 in a clip of length 1
// wraps to 0.25 when looping and stops at 1 when not.
TEST(AnimationCurve, SpriteKeysAndLocalTime) {
  AnimationClip clip = clipFrom(R"({"name": "c", "length": 1, "loop": true,
      "sprites": [{"keys": [[0.25, "b"], [0, "a"], [0.75, "c"]]}]})");
  const auto& s = clip.sprites[0];
  EXPECT_EQ(s.keys[s.keyAt(0)].sprite, "a");
  EXPECT_EQ(s.keys[s.keyAt(0.25f)].sprite, "b");
  EXPECT_EQ(s.keys[s.keyAt(0.74f)].sprite, "b");
  EXPECT_EQ(s.keys[s.keyAt(0.9f)].sprite, "c");
  EXPECT_FLOAT_EQ(clip.localTime(2.25), 0.25f);
  clip.loop = false;
  EXPECT_FLOAT_EQ(clip.localTime(2.25), 1.0f);
  EXPECT_FLOAT_EQ(AnimationClip{}.duration(), 1.0f);  // a pose still takes time
}

// C and D share the time 0.7 and must keep the order they have in the file. With no "length"
// given, the last event's time sets it.
TEST(AnimationClipParse, EventsSortedWithArguments) {
  AnimationClip clip = clipFrom(R"({"name": "c", "events": [
      {"time": 0.5, "function": "B", "float": 1.5}, {"time": 0.2, "function": "A", "string": "x"},
      {"time": 0.7, "function": "C", "int": 3}, {"time": 0.7, "function": "D"}]})");
  ASSERT_EQ(clip.events.size(), 4u);
  EXPECT_EQ(clip.events[0].function, "A");
  // std::get throws if the argument has another type, so these lines check the type as well as the
  // value.
  EXPECT_EQ(std::get<std::string>(clip.events[0].argument), "x");
  EXPECT_EQ(std::get<float>(clip.events[1].argument), 1.5f);
  EXPECT_EQ(std::get<int>(clip.events[2].argument), 3);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(clip.events[3].argument));
  EXPECT_FLOAT_EQ(clip.length, 0.7f);
}

// Each clip has one mistake, and the message must name it, with the index of the curve, sprite
// track, event or key where the case lists one. Only a part of the message is compared, so its
// other wording may change freely.
TEST(AnimationClipParse, BadClipsSayWhatIsWrong) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"([])", "must be a JSON object"},
      {R"({"curves": []})", "missing \"name\""},
      {R"({"name": "c", "loop": 1})", "\"loop\" must be true or false"},
      {R"({"name": "c", "curves": [{"property": "position.z", "keys": [[0, 1]]}]})",
       "curves[0]: unknown property \"position.z\""},
      {R"({"name": "c", "curves": [{"property": "rotation", "keys": []}]})", "curves[0]: needs at least one key"},
      {R"({"name": "c", "curves": [{"property": "rotation", "keys": [[0, 1], [-1, 2]]}]})",
       "curves[0]: keys[1]: expected [time >= 0, number]"},
      {R"({"name": "c", "curves": [{"property": "rotation", "keys": [[0, "x"]]}]})", "keys[0]"},
      {R"({"name": "c", "curves": [{"property": "rotation", "interpolation": "cubic", "keys": [[0, 1]]}]})",
       "unknown interpolation"},
      {R"({"name": "c", "sprites": [{"keys": [[0, 3]]}]})", "sprites[0]: keys[0]: expected [time >= 0, sprite name]"},
      {R"({"name": "c", "sprites": [{"path": 3, "keys": [[0, "a"]]}]})", "\"path\" must be a string"},
      {R"({"name": "c", "events": [{"time": 0.1}]})", "events[0]: missing \"function\""},
      {R"({"name": "c", "events": [{"time": 0.1, "function": "F", "int": 1, "string": "s"}]})", "one argument at most"},
      {R"({"name": "c", "events": [{"time": 0.1, "function": "F", "int": 1.5}]})", "\"int\" must be an integer"},
      {R"({"name": "c", "length": 1, "events": [{"time": 2, "function": "Late"}]})",
       "event \"Late\" at 2 is after the end"},
      {R"({"name": "c", "length": -1})", "\"length\" must be a number >= 0"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so a message from the previous one cannot satisfy the check.
    std::string err;
    EXPECT_FALSE(AnimationClip::fromJson(Json::parse(c.json), err)) << c.json;
    EXPECT_NE(err.find(c.error), std::string::npos) << c.json << " -> " << err;
  }
}

TEST(AnimationClipParse, LoadReportsFileProblems) {
  std::string err;
  EXPECT_FALSE(AnimationClip::load(FQ_TEST_DIR "/anim/fixtures/missing.clip.json", err));
  EXPECT_NE(err.find("cannot open"), std::string::npos);
  auto ok = AnimationClip::load(FQ_TEST_DIR "/anim/fixtures/hero_run.clip.json", err);
  // Stops the test here on failure, since the next line reads through the result.
  ASSERT_TRUE(ok) << err;
  EXPECT_EQ(ok->name, "run");
}

}  // namespace
}  // namespace fq
