/*
 * Tests the synthesizer from JSON text to samples. Effects and music are parsed into parameter
 * structs, rendered to 16-bit PCM and then measured for frequency, peak, length or number of
 * distinct levels. Small helpers do the parsing and report a refusal with the parser's own
 * message, and most measurements use a layer without attack or release so the level stays
 * constant. The last two tests go the other way and feed valid JSON with wrong content, which the
 * parser must refuse with the offending key named.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "audio/support/pcm_probe.h"
#include "engine/audio/audio_clip.h"

namespace fq {
namespace {

using test::measuredFrequency;
using test::pcmHash;
using test::peak;

// Text that is not JSON at all throws from the JSON library; content the parser refuses fails the
// calling test but still returns the struct.
SfxParams sfx(const std::string& text) {
  SfxParams p;
  std::string error;
  EXPECT_TRUE(parseSfx(nlohmann::json::parse(text), p, error)) << error;
  return p;
}

std::vector<int16_t> render(const std::string& text) { return renderSfx(sfx(text)); }

// Returns the parameters rather than samples, because the loop test changes a voice before
// rendering.
MusicParams music(const std::string& text) {
  MusicParams p;
  std::string error;
  EXPECT_TRUE(parseMusic(nlohmann::json::parse(text), p, error)) << error;
  return p;
}

// One sustained layer, so measurements are not bent by the envelope.
std::string steady(const std::string& extra, double duration = 0.5) {
  // `extra` is a run of JSON members without a leading comma, such as "wave":"sine"; the comma is
  // added only when there is something to separate.
  return R"({"layers":[{"duration":)" + std::to_string(duration) + R"(,"envelope":{"attack":0,"release":0})" +
         (extra.empty() ? "" : "," + extra) + "}]}";
}

// Uses noise, slide, vibrato, arpeggio, both filters, bit crushing, pan and a full envelope
// together, so a single comparison of hashes covers whatever state each of them carries. The
// second layer ends last, at 0.05 + 0.1 + 0.1 = 0.25 s.
constexpr const char* kBusySound = R"({"channels":2,"volume":0.9,"layers":[
  {"wave":"noise","freq":3000,"freqEnd":200,"duration":0.2,"seed":11,"lowpass":4000,
   "bitcrush":{"bits":7,"rate":16000},"pan":-0.5},
  {"wave":"square","duty":0.3,"freq":300,"freqEnd":600,"slide":"easeIn","duration":0.1,"delay":0.05,
   "vibrato":{"depth":0.5,"rate":12},"arpeggio":{"notes":[0,4,7],"step":0.03},"highpass":150,
   "envelope":{"attack":0.01,"decay":0.04,"sustain":0.6,"release":0.1}}]})";

TEST(Synth, SameParametersRenderIdenticalSamples) {
  const uint64_t first = pcmHash(render(kBusySound));
  render(steady(R"("wave":"noise","seed":99)"));  // no state may leak from one render into the next
  EXPECT_EQ(pcmHash(render(kBusySound)), first);

  std::string reseeded = kBusySound;
  // Nine characters are replaced, the exact length of "seed":11 with its quotes, so nothing else
  // in the text moves.
  reseeded.replace(reseeded.find("\"seed\":11"), 9, "\"seed\":12");
  EXPECT_NE(pcmHash(render(reseeded)), first) << "the seed must drive the noise";
}

// The parameters are spliced into a steady layer, so they are JSON members and not a whole object.
struct WaveCase {
  const char* params;
  double positiveFraction;  // share of the period above zero
};

// The share of positive samples tells the shapes apart where the frequency cannot: a square with
// duty 0.25 is above zero for a quarter of its period, a sine for half.
TEST(Synth, OscillatorsPlayTheirFrequencyAndShape) {
  const WaveCase cases[] = {
      {R"("wave":"sine","freq":441)", 0.5},
      {R"("wave":"square","freq":441,"duty":0.25)", 0.25},
      {R"("wave":"square","freq":441,"duty":0.8)", 0.8},
      {R"("wave":"triangle","freq":441)", 0.5},
      {R"("wave":"saw","freq":441)", 0.5},
  };
  for (const WaveCase& c : cases) {
    SCOPED_TRACE(c.params);
    std::vector<int16_t> s = render(steady(c.params));
    EXPECT_EQ(s.size(), static_cast<size_t>(0.5 * kSampleRate));
    EXPECT_NEAR(measuredFrequency(s, 1, 0, 0.0, 0.5), 441.0, 5.0);
    size_t positive = 0;
    // A sample of exactly 0 does not count as positive, which the tolerance of 0.03 absorbs.
    for (int16_t v : s) positive += v > 0;
    EXPECT_NEAR(static_cast<double>(positive) / s.size(), c.positiveFraction, 0.03);
    EXPECT_GT(peak(s, 1, 0, 0, 0.5), 30000);
  }
}

TEST(Synth, NoiseIsNotPeriodicButFollowsItsRate) {
  std::vector<int16_t> slow = render(steady(R"("wave":"noise","freq":100)"));
  std::vector<int16_t> fast = render(steady(R"("wave":"noise","freq":2000)"));
  std::set<int16_t> distinct(slow.begin(), slow.end());
  // Noise that drew 100 values a second and held each would show only about 50 levels in half a
  // second, so more than 500 means the values in between vary too.
  EXPECT_GT(distinct.size(), 500u);
  // The rates differ by a factor of 20; asking for only 4 leaves room for chance in the crossings.
  EXPECT_LT(measuredFrequency(slow, 1, 0, 0, 0.5), measuredFrequency(fast, 1, 0, 0, 0.5) / 4);
}

struct SlideCase {
  const char* slide;
  double middle;  // Hz halfway through a 200 -> 800 Hz slide
};

TEST(Synth, FrequencySlidesAlongItsCurve) {
  // Halfway values from 200 to 800 Hz: linear 200 + 600 / 2 = 500, exponential 200 * sqrt(4) =
  // 400, easeIn 200 + 600 * 0.25 = 350 and easeOut 200 + 600 * 0.75 = 650.
  const SlideCase cases[] = {{"linear", 500}, {"exponential", 400}, {"easeIn", 350}, {"easeOut", 650}};
  for (const SlideCase& c : cases) {
    SCOPED_TRACE(c.slide);
    std::vector<int16_t> s =
        render(steady(std::string(R"("wave":"sine","freq":200,"freqEnd":800,"slide":")") + c.slide + "\"", 1.0));
    // The first 0.05 s can only be read in steps of 20 Hz, and the slide is already moving, hence
    // the wide tolerance.
    EXPECT_NEAR(measuredFrequency(s, 1, 0, 0.0, 0.05), 200, 25);
    EXPECT_NEAR(measuredFrequency(s, 1, 0, 0.45, 0.55), c.middle, c.middle * 0.05);
    EXPECT_NEAR(measuredFrequency(s, 1, 0, 0.95, 1.0), 800, 40);
  }
}

// Offsets are in semitones, so 12 doubles 441 Hz to 882 Hz. With a step of 0.25 s the looped
// version is back at 441 Hz from 0.5 s, while the other stays at 882 Hz.
TEST(Synth, ArpeggioStepsThroughOffsetsAndCanHoldTheLast) {
  std::vector<int16_t> looped =
      render(steady(R"("wave":"sine","freq":441,"arpeggio":{"notes":[0,12],"step":0.25})", 1.0));
  std::vector<int16_t> jump =
      render(steady(R"("wave":"sine","freq":441,"arpeggio":{"notes":[0,12],"step":0.25,"loop":false})", 1.0));
  EXPECT_NEAR(measuredFrequency(looped, 1, 0, 0.0, 0.25), 441, 10);
  EXPECT_NEAR(measuredFrequency(looped, 1, 0, 0.25, 0.5), 882, 15);
  EXPECT_NEAR(measuredFrequency(looped, 1, 0, 0.5, 0.75), 441, 10);
  EXPECT_NEAR(measuredFrequency(jump, 1, 0, 0.5, 1.0), 882, 15);
}

TEST(Synth, VibratoWobblesAroundTheFrequency) {
  std::vector<int16_t> s = render(steady(R"("wave":"sine","freq":441,"vibrato":{"depth":2,"rate":2})", 1.0));
  // At rate 2 Hz the pitch is highest around 0.125 s and lowest around 0.375 s.
  EXPECT_GT(measuredFrequency(s, 1, 0, 0.075, 0.175), 441 * 1.08);
  // The factor 1.08 lies below the full swing of 2^(2/12) = 1.122, because a window of 0.1 s also
  // averages in parts where the wobble is smaller.
  EXPECT_LT(measuredFrequency(s, 1, 0, 0.325, 0.425), 441 / 1.08);
  // Two full wobbles fit into the second, so the ups and downs cancel out.
  EXPECT_NEAR(measuredFrequency(s, 1, 0, 0.0, 1.0), 441, 10);
}

struct LengthCase {
  const char* sound;
  double seconds;
  int channels;
};

// A layer ends at delay + duration + release. In the stereo case the first ends at 0.3 s and the
// second at 0.25 + 0.1 + 0.1 = 0.45 s, so the later start decides.
TEST(Synth, LengthIsTheEndOfTheLatestLayer) {
  const LengthCase cases[] = {
      {R"({"layers":[{"duration":0.2}]})", 0.22, 1},  // default release 0.02
      {R"({"layers":[{"delay":0.1,"duration":0.2,"envelope":{"release":0.05}}]})", 0.35, 1},
      {R"({"channels":2,"layers":[{"duration":0.3,"envelope":{"release":0}},{"delay":0.25,"duration":0.1,"envelope":{"release":0.1}}]})",
       0.45, 2},
      {R"({"layers":[{"duration":0,"envelope":{"release":0.01}}]})", 0.01, 1},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.sound);
    // The vector counts samples, not frames: 0.45 s is 19845 frames, which in stereo makes 39690
    // samples.
    EXPECT_EQ(render(c.sound).size(), static_cast<size_t>(std::llround(c.seconds * kSampleRate)) * c.channels);
  }
}

TEST(Synth, EnvelopeShapesTheLevelAndIsSilentAfterRelease) {
  // The first layer is over at 0.4 + 0.1 = 0.5 s and the second starts at 0.8 s, which leaves a
  // gap where exact silence can be checked.
  std::vector<int16_t> s = render(R"({"layers":[
    {"wave":"sine","freq":441,"duration":0.4,"envelope":{"attack":0.1,"decay":0.1,"sustain":0.5,"release":0.1}},
    {"wave":"sine","freq":441,"delay":0.8,"duration":0.1}]})");
  EXPECT_LT(peak(s, 1, 0, 0.0, 0.01), 3500);              // attack starts from nothing
  EXPECT_NEAR(peak(s, 1, 0, 0.095, 0.105), 32767, 600);   // full at the end of the attack
  EXPECT_NEAR(peak(s, 1, 0, 0.25, 0.4), 32767 / 2, 600);  // sustain level
  // The release starts at 0.4 s from level 0.5; after 0.06 of its 0.1 s a straight fall leaves 0.5
  // * 0.4 = 0.2, a fifth of full scale.
  EXPECT_LT(peak(s, 1, 0, 0.46, 0.5), 32767 / 5);         // releasing
  EXPECT_EQ(peak(s, 1, 0, 0.5005, 0.7995), 0);            // released: exactly silent
  EXPECT_GT(peak(s, 1, 0, 0.81, 0.9), 30000);             // the later layer still sounds

  // Released before the attack finished: the release starts from where the attack got to.
  std::vector<int16_t> cut = render(R"({"layers":[{"wave":"sine","freq":441,"duration":0.05,
    "envelope":{"attack":0.1,"release":0.05}}]})");
  // Released at 0.05 s of a 0.1 s attack, the level has reached one half and must not jump to full
  // before it falls.
  EXPECT_NEAR(peak(cut, 1, 0, 0.0, 0.1), 32767 / 2, 900);
}

TEST(Synth, PanPlacesALayerBetweenTheChannels) {
  struct {
    float pan;
    bool left, right;
  } cases[] = {{-1, true, false}, {0, true, true}, {1, false, true}};
  for (auto c : cases) {
    SCOPED_TRACE(c.pan);
    std::vector<int16_t> s = render(R"({"channels":2,"layers":[{"wave":"sine","freq":441,"duration":0.1,"pan":)" +
                                    std::to_string(c.pan) + "}]}");
    // At pan 0 both sides must pass 30000, so the centre plays at nearly full level; an
    // equal-power pan would give only about 0.707 * 32767 = 23170.
    EXPECT_EQ(peak(s, 2, 0, 0, 0.1) > 30000, c.left);
    EXPECT_EQ(peak(s, 2, 1, 0, 0.1) > 30000, c.right);
    // On the far side quiet is not enough: a layer panned hard right leaves exact zeros on the
    // left.
    EXPECT_EQ(peak(s, 2, 0, 0, 0.1) == 0, !c.left);
  }
}

TEST(Synth, FiltersPassAndStopTheRightBand) {
  struct {
    const char* params;
    bool passes;
  } cases[] = {
      {R"("wave":"sine","freq":200,"lowpass":2000)", true},
      {R"("wave":"sine","freq":8000,"lowpass":500)", false},
      {R"("wave":"sine","freq":200,"highpass":5000)", false},
      {R"("wave":"sine","freq":8000,"highpass":500)", true},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.params);
    int p = peak(render(steady(c.params)), 1, 0, 0.1, 0.5);  // after the filter settles
    // A tone in the passed band may lose about a tenth of full scale, while one in the stopped
    // band must fall to about a tenth.
    if (c.passes)
      EXPECT_GT(p, 29000);
    else
      EXPECT_LT(p, 3300);
  }
}

TEST(Synth, BitCrushReducesLevelsAndHoldsSamples) {
  std::vector<int16_t> bits = render(steady(R"("wave":"sine","freq":441,"bitcrush":{"bits":2})"));
  std::set<int16_t> levels(bits.begin(), bits.end());
  EXPECT_LE(levels.size(), 5u);  // -1, -0.5, 0, 0.5, 1
  // A lower bound as well, since silence or a plain two-level wave would also stay below five
  // levels.
  EXPECT_GE(levels.size(), 3u);

  // At 1000 Hz each value is held for about 44 samples, so half a second has some 500 changes.
  std::vector<int16_t> held = render(steady(R"("wave":"sine","freq":441,"bitcrush":{"rate":1000})"));
  size_t changes = 0;
  for (size_t i = 1; i < held.size(); ++i) changes += held[i] != held[i - 1];
  EXPECT_LE(changes, 505u);  // 1000 Hz for 0.5 s
  // Fewer than 500 is allowed because two held values in a row can be equal, mostly near the crest
  // of the sine.
  EXPECT_GE(changes, 450u);
}

// Pitches are equal-tempered around A4 = 440 Hz: C4 lies nine semitones below, 440 * 2^(-9/12) =
// 261.63. A result of 0 stands for "not a note": a letter past G, a lower-case letter, a missing
// octave or one above 9.
TEST(Synth, NoteNames) {
  struct {
    const char* name;
    double hz;
  } cases[] = {{"A4", 440}, {"C4", 261.63}, {"C#5", 554.37}, {"Bb2", 116.54}, {"A0", 27.5}, {"G9", 12543.85},
               {"H4", 0},   {"C", 0},       {"C10", 0},      {"c4", 0},       {"A#", 0}};
  for (auto c : cases) EXPECT_NEAR(noteFrequency(c.name), c.hz, 0.01) << c.name;
}

// At tempo 120 with two steps a beat, a step lasts 60 / 120 / 2 = 0.25 s. In these tracks '.' is a
// rest and '-' holds the note before it, so the two four-step patterns last 2 s.
constexpr const char* kLoopingTune = R"({"tempo":120,"stepsPerBeat":2,"channels":1,
  "voices":{"tone":{"wave":"sine","envelope":{"attack":0,"release":0.2}},
            "beep":{"wave":"square","envelope":{"attack":0,"release":0}}},
  "patterns":{"a":{"tone":". . . A4","beep":"A5 - . ."},"b":{"tone":"A4 - - -"}},
  "sequence":["a","b"]})";

TEST(Synth, MusicFollowsTheSequenceAndLoopsItsTail) {
  MusicParams p = music(kLoopingTune);
  ASSERT_EQ(p.totalSteps, 8);
  std::vector<int16_t> s = renderMusic(p);
  EXPECT_EQ(s.size(), static_cast<size_t>(std::llround(8 * 0.25 * kSampleRate)));
  EXPECT_NEAR(measuredFrequency(s, 1, 0, 1.05, 1.95), 440, 5);  // pattern b: the tone held 4 steps
  // The beep holds two steps, ends at 0.5 s and has no release; the tail wrapped from the end is
  // over by 0.2 s, and the next tone starts at 0.75 s.
  EXPECT_EQ(peak(s, 1, 0, 0.5005, 0.7495), 0);                  // the rest in pattern a
  // The last note's release runs past the end and wraps onto the start, under the first beep.
  MusicParams noTail = p;
  // Voices and their names are parallel lists, so the position of the name is the index of the
  // voice; looking it up avoids relying on the order.
  auto tone = std::find(p.voiceNames.begin(), p.voiceNames.end(), "tone") - p.voiceNames.begin();
  noTail.voices[static_cast<size_t>(tone)].envelope.release = 0;
  std::vector<int16_t> dry = renderMusic(noTail);
  // 4000 samples are about 0.09 s, well inside the 0.2 s tail. If the tail were cut off at the end
  // instead of wrapped, both starts would be equal.
  EXPECT_NE(pcmHash({s.begin(), s.begin() + 4000}), pcmHash({dry.begin(), dry.begin() + 4000}));
  EXPECT_EQ(pcmHash(renderMusic(music(kLoopingTune))), pcmHash(s));
}

// The message only has to occur somewhere in the error, so the parser may put more text around it.
struct ErrorCase {
  const char* text;
  const char* message;
};

TEST(Synth, BadEffectsAreRefusedWithTheKeyNamed) {
  // Each text breaks a single rule. An empty layer {} is valid by itself, so it can fill index 0
  // and show that the message counts to layers[1].
  const ErrorCase cases[] = {
      {R"({"layers":[{"wave":"sinus"}]})", "layers[0].wave: unknown oscillator 'sinus'"},
      {R"({"layers":[{"wave":3}]})", "layers[0].wave: unknown oscillator '3'"},
      {R"({"layers":[{},{"envelope":{"atack":0.1}}]})", "layers[1].envelope.atack: unknown key"},
      {R"({"layers":[{"freq":-5}]})", "layers[0].freq: must be between 1 and 20000"},
      {R"({"layers":[{"freq":"high"}]})", "layers[0].freq: must be a number"},
      {R"({"layers":[{"slide":"wobbly"}]})", "layers[0].slide: unknown slide 'wobbly'"},
      {R"({"layers":[{"arpeggio":{"notes":[0,7]}}]})", "layers[0].arpeggio.step: is required"},
      {R"({"layers":[{"arpeggio":{"notes":[],"step":0.1}}]})", "layers[0].arpeggio.notes: must be a non-empty list"},
      {R"({"layers":[{"bitcrush":{"bits":0}}]})", "layers[0].bitcrush.bits: must be between 1 and 16"},
      {R"({"layers":[{"duration":20,"delay":20}]})", "layers[0]: delay + duration + release is longer than 30 s"},
      {R"({"layers":[{"duration":0,"envelope":{"release":0}}]})", "the sound is empty"},
      {R"({"channels":3,"layers":[{}]})", "channels: must be between 1 and 2"},
      {R"({"layers":[]})", "layers: must be a non-empty list"},
      {R"({"layer":[{}]})", "layer: unknown key"},
      {R"([1,2])", "must be an object"},
  };
  for (const ErrorCase& c : cases) {
    SfxParams p;
    std::string error;
    EXPECT_FALSE(parseSfx(nlohmann::json::parse(c.text), p, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << "\n got: " << error;
  }
}

TEST(Synth, BadMusicIsRefusedWithTheKeyNamed) {
  // Joins three JSON fragments into a tune, so each case spells out only the part that matters.
  auto tune = [](const std::string& voices, const std::string& patterns, const std::string& sequence) {
    return R"({"tempo":120,"voices":)" + voices + R"(,"patterns":)" + patterns + R"(,"sequence":)" + sequence + "}";
  };
  // Two voices, so that tracks of unequal length can be set against each other in one pattern.
  const std::string v = R"({"a":{},"b":{}})";
  const std::pair<std::string, const char*> cases[] = {
      {tune(v, R"({"p":{"a":"- C4"}})", R"(["p"])"), "patterns.p.a: step 0: '-' holds a note"},
      {tune(v, R"({"p":{"a":"C4 . -"}})", R"(["p"])"), "patterns.p.a: step 2: '-' holds a note"},
      {tune(v, R"({"p":{"a":"C4 H4"}})", R"(["p"])"), "patterns.p.a: step 1: 'H4' is not a note"},
      {tune(v, R"({"p":{"c":"C4"}})", R"(["p"])"), "patterns.p.c: no voice of that name"},
      {tune(v, R"({"p":{"a":"C4 . .","b":"C4 ."}})", R"(["p"])"),
       "patterns.p.b: has 2 steps but the pattern's other tracks have 3"},
      {tune(v, R"({"p":{"a":"C4"}})", R"(["p","q"])"), "sequence[1]: no pattern named \"q\""},
      {tune(v, R"({"p":{"a":""}})", R"(["p"])"), "patterns.p: has no steps"},
      {tune(R"({"a":{"freq":440}})", R"({"p":{"a":"C4"}})", R"(["p"])"), "voices.a.freq: unknown key"},
      {tune(R"({"a":{"wave":"organ"}})", R"({"p":{"a":"C4"}})", R"(["p"])"),
       "voices.a.wave: unknown oscillator 'organ'"},
  };
  // Every case gets new parameters and a new error string, so no message is left over from the
  // case before.
  for (const auto& [text, message] : cases) {
    MusicParams p;
    std::string error;
    EXPECT_FALSE(parseMusic(nlohmann::json::parse(text), p, error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << text << "\n got: " << error;
  }
  // A sequence long enough to need gigabytes is refused before anything is rendered.
  std::string longSequence = "[";
  // Plays a 16-step pattern 100 times, which makes 1600 steps; at anything over 0.1125 s a step
  // that passes the limit of 180 s. The comma goes before each name but the first.
  for (int i = 0; i < 100; ++i) longSequence += std::string(i ? "," : "") + "\"p\"";
  longSequence += "]";
  MusicParams p;
  std::string error;
  EXPECT_FALSE(parseMusic(
      nlohmann::json::parse(tune(v, R"({"p":{"a":"C4 . . . . . . . . . . . . . . ."}})", longSequence)), p, error));
  EXPECT_NE(error.find("longer than 180 s"), std::string::npos) << error;
}

}  // namespace
}  // namespace fq
