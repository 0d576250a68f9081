/*
 * Reads sound parameters from JSON and renders them to 16-bit PCM. Parsing comes first and is
 * strict: unknown keys and values out of range are refused with the path of the offending key, and
 * the renderer relies on those ranges for its divisions and table sizes. An effect is a set of
 * layers, while music is expanded from patterns into a flat list of notes that each name a voice.
 * Both go through renderLayer, which adds one run of a layer into a shared float buffer, and toPcm
 * then scales and clips the sum.
 */
#include "engine/audio/synth.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/audio_clip.h"

namespace fq {

using nlohmann::json;

namespace {

// ---- reading parameters ------------------------------------------------------------------

std::string join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

// Returns false so that a caller can report and leave in one statement. An empty path means the
// top level, and the message then stands alone.
bool fail(std::string& error, const std::string& path, const std::string& message) {
  error = path.empty() ? message : path + ": " + message;
  return false;
}

bool checkObject(const json& j, const std::string& path, std::string& error) {
  if (!j.is_object()) return fail(error, path, "must be an object");
  return true;
}

// Expects an object, so callers run checkObject first. Refusing unknown keys turns a misspelt name
// into an error instead of a silently used default.
bool checkKeys(const json& j, std::initializer_list<const char*> allowed, const std::string& path, std::string& error) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* a : allowed) known = known || it.key() == a;
    if (!known) {
      std::string list;
      for (const char* a : allowed) list += list.empty() ? a : fmt::format(", {}", a);
      return fail(error, join(path, it.key()), fmt::format("unknown key (expected one of: {})", list));
    }
  }
  return true;
}

// A missing key is a success that leaves `out` as it was, so the caller must have put the default
// there beforehand.
bool readFloat(const json& j, const char* key, float& out, float lo, float hi, const std::string& path,
               std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number()) return fail(error, join(path, key), "must be a number");
  double v = it->get<double>();
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(v >= lo && v <= hi))
    return fail(error, join(path, key), fmt::format("must be between {} and {} (is {})", lo, hi, v));
  out = static_cast<float>(v);
  return true;
}

// A number written as 3.0 is refused, since JSON stores it as floating point. The value is checked
// at 64 bits before it is narrowed, so 5000000000 is reported as out of range rather than wrapped
// into an int.
bool readInt(const json& j, const char* key, int& out, int lo, int hi, const std::string& path, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number_integer()) return fail(error, join(path, key), "must be a whole number");
  int64_t v = it->get<int64_t>();
  if (v < lo || v > hi)
    return fail(error, join(path, key), fmt::format("must be between {} and {} (is {})", lo, hi, v));
  out = static_cast<int>(v);
  return true;
}

bool readBool(const json& j, const char* key, bool& out, const std::string& path, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_boolean()) return fail(error, join(path, key), "must be true or false");
  out = it->get<bool>();
  return true;
}

bool readWave(const json& j, Wave& out, const std::string& path, std::string& error) {
  auto it = j.find("wave");
  if (it == j.end()) return true;
  static constexpr std::array<std::pair<const char*, Wave>, 5> kWaves{{{"sine", Wave::Sine},
                                                                       {"square", Wave::Square},
                                                                       {"triangle", Wave::Triangle},
                                                                       {"saw", Wave::Saw},
                                                                       {"noise", Wave::Noise}}};
  // A value that is not a string is dumped as JSON text, so the error can show what was written.
  std::string name = it->is_string() ? it->get<std::string>() : it->dump();
  for (auto& [n, w] : kWaves)
    if (it->is_string() && name == n) {
      out = w;
      return true;
    }
  return fail(error, join(path, "wave"),
              fmt::format("unknown oscillator '{}' (sine, square, triangle, saw, noise)", name));
}

bool readSlide(const json& j, Slide& out, const std::string& path, std::string& error) {
  auto it = j.find("slide");
  if (it == j.end()) return true;
  static constexpr std::array<std::pair<const char*, Slide>, 4> kSlides{{{"linear", Slide::Linear},
                                                                         {"exponential", Slide::Exponential},
                                                                         {"easeIn", Slide::EaseIn},
                                                                         {"easeOut", Slide::EaseOut}}};
  std::string name = it->is_string() ? it->get<std::string>() : it->dump();
  for (auto& [n, s] : kSlides)
    if (it->is_string() && name == n) {
      out = s;
      return true;
    }
  return fail(error, join(path, "slide"),
              fmt::format("unknown slide '{}' (linear, exponential, easeIn, easeOut)", name));
}

// `voice`: a music voice, whose pitch and timing come from the notes.
bool parseLayer(const json& j, SynthLayer& L, bool voice, const std::string& path, std::string& error) {
  if (!checkObject(j, path, error)) return false;
  // A music voice has a shorter list of keys: "freq", "duration" and the like are errors there
  // rather than being ignored.
  bool ok = voice ? checkKeys(j,
                              {"wave", "duty", "vibrato", "arpeggio", "envelope", "lowpass", "highpass", "bitcrush",
                               "volume", "pan", "seed"},
                              path, error)
                  : checkKeys(j,
                              {"wave", "duty", "freq", "freqEnd", "slide", "vibrato", "arpeggio", "envelope", "lowpass",
                               "highpass", "bitcrush", "volume", "pan", "delay", "duration", "seed"},
                              path, error);
  // From here on each read depends on `ok`, so the first failure stops the rest and its message is
  // not overwritten.
  ok = ok && readWave(j, L.wave, path, error) && readFloat(j, "duty", L.duty, 0.01f, 0.99f, path, error);
  if (ok && !voice) {
    ok = readFloat(j, "freq", L.freq, 1.0f, 20000.0f, path, error);
    // Without "freqEnd" the layer ends where it starts. A lone "freq" of 440 gives 440 for both,
    // and renderLayer then skips the slide.
    L.freqEnd = L.freq;
    ok = ok && readFloat(j, "freqEnd", L.freqEnd, 1.0f, 20000.0f, path, error) && readSlide(j, L.slide, path, error) &&
         readFloat(j, "delay", L.delay, 0.0f, kMaxSfxSeconds, path, error) &&
         readFloat(j, "duration", L.duration, 0.0f, kMaxSfxSeconds, path, error);
  }
  // The presence test is needed because operator[] on a const object must not be given a missing
  // key.
  if (ok && j.contains("vibrato")) {
    const json& v = j["vibrato"];
    std::string p = join(path, "vibrato");
    ok = checkObject(v, p, error) && checkKeys(v, {"depth", "rate"}, p, error) &&
         readFloat(v, "depth", L.vibratoDepth, 0.0f, 24.0f, p, error) &&
         readFloat(v, "rate", L.vibratoRate, 0.0f, 100.0f, p, error);
  }
  if (ok && j.contains("arpeggio")) {
    const json& a = j["arpeggio"];
    std::string p = join(path, "arpeggio");
    ok = checkObject(a, p, error) && checkKeys(a, {"notes", "step", "loop"}, p, error) &&
         readBool(a, "loop", L.arpeggioLoop, p, error);
    if (ok) {
      auto notes = a.find("notes");
      if (notes == a.end() || !notes->is_array() || notes->empty())
        return fail(error, join(p, "notes"), "must be a non-empty list of semitone offsets");
      // The limit matches the size of the ratio table in renderLayer.
      if (notes->size() > 64) return fail(error, join(p, "notes"), "at most 64 offsets");
      for (const json& n : *notes) {
        // 48 semitones are four octaves, so an offset multiplies the frequency by at most 16 and
        // at least 1/16.
        if (!n.is_number() || std::abs(n.get<double>()) > 48)
          return fail(error, join(p, "notes"), "offsets must be numbers between -48 and 48");
        L.arpeggio.push_back(n.get<float>());
      }
      // Checked separately because readFloat accepts a missing key. The lower bound in the read
      // below also keeps renderLayer from dividing by zero.
      if (!a.contains("step")) return fail(error, join(p, "step"), "is required");
      ok = readFloat(a, "step", L.arpeggioStep, 0.001f, 10.0f, p, error);
    }
  }
  if (ok && j.contains("envelope")) {
    const json& e = j["envelope"];
    std::string p = join(path, "envelope");
    ok = checkObject(e, p, error) && checkKeys(e, {"attack", "decay", "sustain", "release"}, p, error) &&
         readFloat(e, "attack", L.envelope.attack, 0.0f, 10.0f, p, error) &&
         readFloat(e, "decay", L.envelope.decay, 0.0f, 10.0f, p, error) &&
         readFloat(e, "sustain", L.envelope.sustain, 0.0f, 1.0f, p, error) &&
         readFloat(e, "release", L.envelope.release, 0.0f, 10.0f, p, error);
  }
  // Zero is out of range for both filters; leaving the key out keeps the layer's default.
  ok = ok && readFloat(j, "lowpass", L.lowpass, 10.0f, 20000.0f, path, error) &&
       readFloat(j, "highpass", L.highpass, 10.0f, 20000.0f, path, error);
  if (ok && j.contains("bitcrush")) {
    const json& b = j["bitcrush"];
    std::string p = join(path, "bitcrush");
    ok = checkObject(b, p, error) && checkKeys(b, {"bits", "rate"}, p, error) &&
         readInt(b, "bits", L.crushBits, 1, 16, p, error) &&
         readFloat(b, "rate", L.crushRate, 100.0f, kSampleRate, p, error);
  }
  // readInt writes to an int, so the seed passes through one. The upper limit of 2^30 fits both
  // types.
  int seed = static_cast<int>(L.seed);
  ok = ok && readFloat(j, "volume", L.volume, 0.0f, 4.0f, path, error) &&
       readFloat(j, "pan", L.pan, -1.0f, 1.0f, path, error) && readInt(j, "seed", seed, 0, 1 << 30, path, error);
  L.seed = static_cast<uint32_t>(seed);
  // Each part may be within its own limit while the sum is not. Music voices are left out because
  // their timing comes from the notes, and parseMusic limits the whole track.
  if (ok && !voice && L.delay + L.duration + L.envelope.release > kMaxSfxSeconds)
    return fail(error, path, fmt::format("delay + duration + release is longer than {} s", kMaxSfxSeconds));
  return ok;
}

bool readChannels(const json& j, int& channels, std::string& error) {
  if (!readInt(j, "channels", channels, 1, 2, "", error)) return false;
  return true;
}

// ---- rendering ---------------------------------------------------------------------------

constexpr double kTwoPi = 6.283185307179586;

// A xorshift generator: tiny, and the same on every platform, unlike std::
// distributions, whose output the standard leaves to the library.
struct NoiseRng {
  uint32_t state;
  // Multiplying by an odd number and adding a constant maps different seeds to different states,
  // so neighbouring seeds start far apart. Exactly one seed lands on zero, where a xorshift would
  // stay for good, hence the replacement by 1.
  explicit NoiseRng(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {
    if (state == 0) state = 1;
  }
  float next() {  // -1..1
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The upper 24 bits are used because a float holds them exactly. Dividing by 2^23 gives 0 to
    // just under 2, so the result runs from -1 to just under 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
};

// A second-order low-pass or high-pass filter with a Butterworth response. It carries the last two
// inputs and outputs, so each run of a layer needs its own instance and the samples must be fed in
// order.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  static Biquad make(double cutoff, bool high) {
    Biquad q;
    double w0 = kTwoPi * cutoff / kSampleRate, c = std::cos(w0), alpha = std::sin(w0) / (2.0 * 0.70710678);
    double a0 = 1 + alpha;
    if (high) {
      // The three b terms of the high-pass add up to zero, which removes a constant offset. Those
      // of the low-pass add up to the same value as 1 + a1 + a2, so a constant passes at full
      // level.
      q.b0 = (1 + c) / 2 / a0;
      q.b1 = -(1 + c) / a0;
    } else {
      q.b0 = (1 - c) / 2 / a0;
      q.b1 = (1 - c) / a0;
    }
    // Both kinds share the outer terms and the feedback; dividing by a0 here saves a division per
    // sample.
    q.b2 = q.b0;
    q.a1 = -2 * c / a0;
    q.a2 = (1 - alpha) / a0;
    return q;
  }
  double run(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values must move before the newer ones are overwritten.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

double attackDecayLevel(const Envelope& e, double t) {
  if (t < e.attack) return t / e.attack;
  t -= e.attack;
  if (t < e.decay) return 1.0 - (1.0 - e.sustain) * (t / e.decay);
  return e.sustain;
}

// Maps progress 0..1 to 0..1. Halfway, EaseIn has covered 0.25 of the distance and EaseOut 0.75.
// Exponential slides are worked out in renderLayer and do not come here.
double slideCurve(Slide s, double p) {
  switch (s) {
    case Slide::EaseIn:
      return p * p;
    case Slide::EaseOut:
      return 1.0 - (1.0 - p) * (1.0 - p);
    default:
      return p;
  }
}

size_t toFrames(double seconds) { return static_cast<size_t>(std::llround(seconds * kSampleRate)); }

// Adds one run of a layer (held `hold` seconds from `start`, then released) into `mix`.
// With `wrap`, frames past the end land on the start of the buffer (music loops).
void renderLayer(const SynthLayer& L, double start, double hold, double f0, double f1, float gain,
                 std::vector<float>& mix, int channels, bool wrap) {
  const size_t total = mix.size() / static_cast<size_t>(channels);
  if (total == 0) return;
  const Envelope& env = L.envelope;
  const double length = hold + env.release;
  const size_t first = toFrames(start), count = toFrames(length);
  // The release fades from the level reached when the note ends, not from the sustain level. A
  // note held for half its attack fades from 0.5, which avoids a jump.
  const double releaseFrom = attackDecayLevel(env, hold);
  // The 1000 merely gives an unused filter valid coefficients; the loop runs a filter under the
  // same test.
  Biquad low = Biquad::make(L.lowpass > 0 ? L.lowpass : 1000, false);
  Biquad high = Biquad::make(L.highpass > 0 ? L.highpass : 1000, true);
  // Seeded afresh for each run, so the same layer gives the same noise every time it is rendered.
  NoiseRng rng(L.seed);
  // Noise is a table of 32 random values read once per cycle and refilled after it, so the
  // frequency still shapes how the noise sounds.
  std::array<float, 32> noise{};
  for (float& n : noise) n = rng.next();
  // Panning lowers the far side and leaves the near one at full level: pan 0.5 gives left 0.5 and
  // right 1. Mono output ignores it.
  const double left = channels == 2 ? std::min(1.0f, 1.0f - L.pan) : 1.0;
  const double right = std::min(1.0f, 1.0f + L.pan);
  // The number of steps on each side of zero. Four bits give 8, so a sample of 0.3 becomes 2.4, is
  // rounded to 2 and comes out as 0.25.
  const double crushLevels = L.crushBits > 0 ? std::ldexp(1.0, L.crushBits - 1) : 0.0;
  // Music renders thousands of notes at load: keep pow/exp2 out of the per-sample path.
  std::array<double, 64> arpRatio{};
  for (size_t k = 0; k < L.arpeggio.size() && k < arpRatio.size(); ++k) arpRatio[k] = std::exp2(L.arpeggio[k] / 12.0);
  // The clock starts full so that the first sample is taken at once; otherwise a layer with a
  // reduced rate would open with silence.
  double phase = 0, held = 0, holdClock = 1;
  for (size_t i = 0; i < count; ++i) {
    size_t frame = first + i;
    if (frame >= total) {
      if (!wrap) break;
      // In a buffer of 1000 frames, frame 1005 lands on 5, so the tail of the last notes sounds at
      // the start of the loop.
      frame %= total;
    }
    // Taken from the index rather than summed up, so rounding errors do not build up over a long
    // note.
    const double t = static_cast<double>(i) / kSampleRate;
    double level = t < hold ? attackDecayLevel(env, t)
                            : (env.release > 0 ? releaseFrom * std::max(0.0, 1.0 - (t - hold) / env.release) : 0.0);
    double freq = f0;
    if (f1 != f0) {
      // The slide covers the release as well as the hold, so the end frequency is reached as the
      // sound dies away.
      double p = length > 0 ? t / length : 0.0;
      // An exponential slide covers equal intervals in equal times: from 200 to 800 Hz it is at
      // 400 halfway, where a linear one is at 500.
      freq = L.slide == Slide::Exponential ? f0 * std::pow(f1 / f0, p) : f0 + (f1 - f0) * slideCurve(L.slide, p);
    }
    if (!L.arpeggio.empty()) {
      size_t k = static_cast<size_t>(t / L.arpeggioStep);
      // With three offsets and a step of 0.1 s, time 0.35 gives index 3, which loops to 0 or else
      // stays on the last, 2.
      k = L.arpeggioLoop ? k % L.arpeggio.size() : std::min(k, L.arpeggio.size() - 1);
      freq *= arpRatio[k];
    }
    // The depth is in semitones to either side: depth 12 swings between half and double the
    // frequency.
    if (L.vibratoDepth > 0) freq *= std::exp2(L.vibratoDepth * std::sin(kTwoPi * L.vibratoRate * t) / 12.0);

    double v;
    // `phase` is the position within the cycle, from 0 up to but not including 1. The triangle is
    // at -1 for phase 0 and at 1 for 0.5; the saw climbs from -1 towards 1.
    switch (L.wave) {
      case Wave::Sine:
        v = std::sin(kTwoPi * phase);
        break;
      case Wave::Square:
        v = phase < L.duty ? 1.0 : -1.0;
        break;
      case Wave::Triangle:
        v = 1.0 - 4.0 * std::abs(phase - 0.5);
        break;
      case Wave::Saw:
        v = 2.0 * phase - 1.0;
        break;
      default:
        v = noise[std::min<size_t>(31, static_cast<size_t>(phase * 32.0))];
        break;
    }
    // The phase is accumulated rather than computed from time, so a change of frequency bends the
    // wave without a jump.
    phase += freq / kSampleRate;
    if (phase >= 1.0) {
      // Removes all whole cycles at once, since a high note raised by arpeggio and vibrato can
      // pass more than one in a single sample.
      phase -= std::floor(phase);
      if (L.wave == Wave::Noise)
        for (float& n : noise) n = rng.next();
    }

    if (L.lowpass > 0) v = low.run(v);
    if (L.highpass > 0) v = high.run(v);
    if (L.crushRate > 0) {
      // The clock gains a fraction of a step per output sample. At a quarter of the sample rate,
      // one value is held for four samples.
      holdClock += L.crushRate / kSampleRate;
      if (holdClock >= 1.0) {
        holdClock -= std::floor(holdClock);
        held = v;
      }
      v = held;
    }
    // Rounding follows the filters, so they do not smooth the steps away again.
    if (crushLevels > 0) v = std::round(v * crushLevels) / crushLevels;
    // The envelope comes last so that a released layer is exactly silent, whatever the filters
    // still ring with.
    v *= level * L.volume * gain;
    float* out = &mix[frame * static_cast<size_t>(channels)];
    // Samples are added to what is there, so overlapping layers may exceed 1 until toPcm scales
    // them.
    if (channels == 2) {
      out[0] += static_cast<float>(v * left);
      out[1] += static_cast<float>(v * right);
    } else {
      out[0] += static_cast<float>(v);
    }
  }
}

// Scales before clipping, so a low volume can rescue a loud mix: 1.5 at volume 0.5 becomes 0.75,
// or 24575. At volume 1 it is clipped to 32767, where an unclipped value would not fit 16 bits.
std::vector<int16_t> toPcm(const std::vector<float>& mix, float volume) {
  std::vector<int16_t> out(mix.size());
  for (size_t i = 0; i < mix.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * volume, -1.0f, 1.0f) * 32767.0f));
  return out;
}

}  // namespace

// Returns 0 for anything that is not a note, which parseMusic takes as the error. Octaves begin at
// C, so A and B are the highest in theirs. A4 gives 12 * 5 + 9 = 69 and thus 440 Hz; Bb2 gives 12
// * 3 + 11 - 1 = 46, about 116.5 Hz.
float noteFrequency(const std::string& name) {
  static constexpr std::array<int, 7> kSemitone{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0.0f;
  int semitone = kSemitone[static_cast<size_t>(name[0] - 'A')];
  size_t i = 1;
  if (name[i] == '#')
    ++semitone, ++i;
  else if (name[i] == 'b')
    --semitone, ++i;
  // Exactly one digit must remain. The length is tested first, so "C#" is refused before a missing
  // character is looked at, and "C10" is refused as too long.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return 0.0f;
  int midi = 12 * (name[i] - '0' + 1) + semitone;
  return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

// Starts from fresh defaults, so nothing of an earlier parse remains. After a failure `out` may be
// partly filled and should not be rendered.
bool parseSfx(const json& j, SfxParams& out, std::string& error) {
  out = SfxParams{};
  if (!checkObject(j, "", error) || !checkKeys(j, {"channels", "volume", "layers"}, "", error) ||
      !readChannels(j, out.channels, error) || !readFloat(j, "volume", out.volume, 0.0f, 4.0f, "", error))
    return false;
  auto layers = j.find("layers");
  if (layers == j.end() || !layers->is_array() || layers->empty())
    return fail(error, "layers", "must be a non-empty list of layers");
  if (layers->size() > 16) return fail(error, "layers", "at most 16 layers");
  double longest = 0;
  for (size_t i = 0; i < layers->size(); ++i) {
    SynthLayer L;
    if (!parseLayer((*layers)[i], L, false, fmt::format("layers[{}]", i), error)) return false;
    longest = std::max<double>(longest, L.delay + L.duration + L.envelope.release);
    out.layers.push_back(std::move(L));
  }
  // Tested in frames, because a time above zero can still round to none.
  if (toFrames(longest) == 0) return fail(error, "layers", "the sound is empty: every layer has zero length");
  return true;
}

// The order matters: tracks refer to voices by name and the sequence refers to patterns, so each
// part is read after the one it depends on.
bool parseMusic(const json& j, MusicParams& out, std::string& error) {
  out = MusicParams{};
  if (!checkObject(j, "", error) ||
      !checkKeys(j, {"tempo", "stepsPerBeat", "channels", "volume", "voices", "patterns", "sequence"}, "", error) ||
      !readFloat(j, "tempo", out.tempo, 20.0f, 400.0f, "", error) ||
      !readInt(j, "stepsPerBeat", out.stepsPerBeat, 1, 16, "", error) || !readChannels(j, out.channels, error) ||
      !readFloat(j, "volume", out.volume, 0.0f, 4.0f, "", error))
    return false;

  auto voices = j.find("voices");
  if (voices == j.end() || !voices->is_object() || voices->empty())
    return fail(error, "voices", "must be an object of named voices");
  for (auto it = voices->begin(); it != voices->end(); ++it) {
    SynthLayer L;
    if (!parseLayer(it.value(), L, true, "voices." + it.key(), error)) return false;
    // The two lists grow together, so a position found in the names is also the index of the voice
    // that the notes store.
    out.voiceNames.push_back(it.key());
    out.voices.push_back(std::move(L));
  }

  // A pattern is expanded once into notes relative to its start.
  struct Pattern {
    int steps = 0;
    std::vector<MusicNote> notes;
  };
  std::map<std::string, Pattern> patterns;
  auto pats = j.find("patterns");
  if (pats == j.end() || !pats->is_object() || pats->empty())
    return fail(error, "patterns", "must be an object of named patterns");
  for (auto it = pats->begin(); it != pats->end(); ++it) {
    std::string ppath = "patterns." + it.key();
    if (!checkObject(it.value(), ppath, error)) return false;
    Pattern pat;
    // -1 means that no track has set the length yet.
    pat.steps = -1;
    for (auto track = it->begin(); track != it->end(); ++track) {
      std::string tpath = ppath + "." + track.key();
      auto v = std::find(out.voiceNames.begin(), out.voiceNames.end(), track.key());
      if (v == out.voiceNames.end()) return fail(error, tpath, "no voice of that name");
      if (!track->is_string()) return fail(error, tpath, "must be a string of notes");
      int voice = static_cast<int>(v - out.voiceNames.begin());
      std::istringstream tokens(track->get<std::string>());
      std::string tok;
      int step = 0;
      // Says whether '-' may extend the latest note. "C4 - . E4" gives C4 at step 0 for two steps,
      // a rest, and E4 at step 3: four steps in all. It is reset for each track, so a track cannot
      // lengthen the last note of the one before.
      bool tieable = false;
      while (tokens >> tok) {
        // A bar line is for the reader of the score and takes no step.
        if (tok == "|") continue;
        if (tok == "-") {
          if (!tieable)
            return fail(error, tpath, fmt::format("step {}: '-' holds a note, but no note comes before it", step));
          ++pat.notes.back().steps;
        } else if (tok == ".") {
          tieable = false;
        } else {
          float f = noteFrequency(tok);
          if (f <= 0)
            return fail(error, tpath,
                        fmt::format("step {}: '{}' is not a note (like C4, F#3, Bb2), '.' or '-'", step, tok));
          pat.notes.push_back({voice, step, 1, f});
          tieable = true;
        }
        ++step;
      }
      // Tracks play side by side, and the common length decides where the next pattern begins, so
      // they must agree.
      if (pat.steps >= 0 && step != pat.steps)
        return fail(error, tpath, fmt::format("has {} steps but the pattern's other tracks have {}", step, pat.steps));
      pat.steps = step;
    }
    // Catches both a pattern without tracks, still at -1, and one whose tracks hold no steps.
    if (pat.steps <= 0) return fail(error, ppath, "has no steps");
    patterns.emplace(it.key(), std::move(pat));
  }

  auto seq = j.find("sequence");
  if (seq == j.end() || !seq->is_array() || seq->empty())
    return fail(error, "sequence", "must be a non-empty list of pattern names");
  for (size_t i = 0; i < seq->size(); ++i) {
    const json& name = (*seq)[i];
    // An entry that is not a string is treated like an unknown name, so both give the same error.
    auto p = name.is_string() ? patterns.find(name.get<std::string>()) : patterns.end();
    if (p == patterns.end())
      return fail(error, fmt::format("sequence[{}]", i), fmt::format("no pattern named {}", name.dump()));
    // Checked before the notes are added, so a long sequence is refused before it fills memory.
    if ((out.totalSteps + p->second.steps) * out.stepSeconds() > kMaxMusicSeconds)
      return fail(error, "sequence", fmt::format("the music is longer than {} s", kMaxMusicSeconds));
    // Taken by copy, since the pattern may come again. In a pattern of 16 steps played twice from
    // the start, the note at step 4 is added at 4 and at 20.
    for (MusicNote n : p->second.notes) {
      n.startStep += out.totalSteps;
      out.notes.push_back(n);
    }
    out.totalSteps += p->second.steps;
  }
  return true;
}

// The buffer ends with the layer that ends last. Delay and length are rounded separately, as
// renderLayer does, so that rounding does not cut off a final frame.
std::vector<int16_t> renderSfx(const SfxParams& p) {
  size_t frames = 0;
  for (const SynthLayer& L : p.layers)
    frames = std::max(frames, toFrames(L.delay) + toFrames(L.duration + L.envelope.release));
  std::vector<float> mix(frames * static_cast<size_t>(p.channels), 0.0f);
  for (const SynthLayer& L : p.layers)
    renderLayer(L, L.delay, L.duration, L.freq, L.freqEnd, 1.0f, mix, p.channels, false);
  return toPcm(mix, p.volume);
}

std::vector<int16_t> renderMusic(const MusicParams& p) {
  const double step = p.stepSeconds();
  // The buffer is exactly as long as the sequence, without room for releases, so that it repeats
  // in time; the wrap passed below folds the tails back.
  std::vector<float> mix(toFrames(p.totalSteps * step) * static_cast<size_t>(p.channels), 0.0f);
  for (const MusicNote& n : p.notes) {
    const SynthLayer& voice = p.voices[static_cast<size_t>(n.voice)];
    // Start times come from the step number, so notes do not drift. Equal start and end
    // frequencies mean no slide.
    renderLayer(voice, n.startStep * step, n.steps * step, n.freq, n.freq, 1.0f, mix, p.channels, true);
  }
  return toPcm(mix, p.volume);
}

}  // namespace fq
