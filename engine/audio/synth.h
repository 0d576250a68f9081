#pragma once
// The sound synthesizer: turns small parameter files into PCM, so the game's effects and music
// ship as text. Pure C++ with no device and no global state: the same parameters always render
// the same samples (noise comes from a seeded generator per layer), which is what lets tests
// compare sounds by hash.
//
// Two formats, both JSON and both documented with examples in content/sounds/README.md:
//  - effects (*.sfx.json): one or more layers mixed; a layer is an oscillator with a frequency
//    slide, vibrato, arpeggio, ADSR envelope, filters, bit-crush, volume, pan, delay and duration;
//  - music (*.music.json): a tempo, named voices (layers without pitch or timing) and note
//    patterns played in a sequence, rendered once into a buffer that loops without a seam.
// Parsers reject unknown keys and out-of-range values with a message that names the key, so a
// typo in content is reported instead of silently ignored.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace fq {

// Rendered music is cached by parameter text and this revision: change it whenever a change to
// the synthesizer changes what renderMusic produces, or players keep hearing the old render.
inline constexpr const char* kMusicRenderRevision = "music-render-1";

enum class Wave { Sine, Square, Triangle, Saw, Noise };
enum class Slide { Linear, Exponential, EaseIn, EaseOut };

struct Envelope {
  float attack = 0.005f;  // seconds from 0 to full level
  float decay = 0.0f;     // seconds from full level down to `sustain`
  float sustain = 1.0f;   // level held until the end of the layer's duration
  float release = 0.02f;  // seconds from the held level to 0, after the duration
};

struct SynthLayer {
  Wave wave = Wave::Square;
  float duty = 0.5f;  // square only: fraction of the period spent high
  float freq = 440.0f;
  float freqEnd = 440.0f;  // reached at the end of the release
  Slide slide = Slide::Exponential;
  float vibratoDepth = 0.0f;    // semitones
  float vibratoRate = 0.0f;     // Hz
  std::vector<float> arpeggio;  // semitone offsets, each held for `arpeggioStep` seconds
  float arpeggioStep = 0.0f;
  bool arpeggioLoop = true;  // false: the last offset holds (a one-off pitch jump)
  Envelope envelope;
  float lowpass = 0.0f;    // cutoff in Hz, 0 = off
  float highpass = 0.0f;   // cutoff in Hz, 0 = off
  int crushBits = 0;       // 1..16, 0 = off
  float crushRate = 0.0f;  // sample-and-hold rate in Hz, 0 = off
  float volume = 1.0f;
  float pan = 0.0f;       // -1 left .. 1 right, stereo output only
  float delay = 0.0f;     // seconds of silence before the layer starts
  float duration = 0.2f;  // seconds held before the release
  uint32_t seed = 1;      // noise only
};

struct SfxParams {
  int channels = 1;
  float volume = 1.0f;
  std::vector<SynthLayer> layers;
};

struct MusicNote {
  int voice = 0;
  int startStep = 0;
  int steps = 1;  // held steps, ties included
  float freq = 0.0f;
};

struct MusicParams {
  float tempo = 120.0f;  // beats per minute
  int stepsPerBeat = 4;
  int channels = 2;
  float volume = 1.0f;
  std::vector<std::string> voiceNames;
  std::vector<SynthLayer> voices;  // pitch, delay and duration come from the notes
  std::vector<MusicNote> notes;    // the whole sequence, patterns already expanded
  int totalSteps = 0;
  double stepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
};

// Limits on what a parameter file may ask for; past them the file is refused, not rendered.
constexpr float kMaxSfxSeconds = 30.0f;
// Music is held as PCM for the whole run (a stereo minute is about 10 MB, twice that while it is
// rendered), so long pieces are refused rather than eating the memory budget.
constexpr float kMaxMusicSeconds = 180.0f;

// Fill `out` from parsed JSON. On failure returns false and sets `error` to a message naming the
// offending key, e.g. "layers[1].wave: unknown oscillator 'sinus' (sine, square, triangle, saw, noise)".
bool parseSfx(const nlohmann::json& j, SfxParams& out, std::string& error);
bool parseMusic(const nlohmann::json& j, MusicParams& out, std::string& error);

// Interleaved 16-bit PCM at kSampleRate. The length of an effect is the end of its latest layer
// (delay + duration + release); the length of music is its steps, with tails that run past the
// end wrapped onto the start so that the buffer loops cleanly.
std::vector<int16_t> renderSfx(const SfxParams& p);
std::vector<int16_t> renderMusic(const MusicParams& p);

// Frequency in Hz of a note name such as "A4", "C#5" or "Bb2"; 0 if it is not one.
float noteFrequency(const std::string& name);

}  // namespace fq
