/*
 * Generates and measures interleaved 16-bit PCM. Times in seconds are turned into frame numbers by
 * one helper, and a sample is found at frame * channels + channel.
 */
#include "audio/support/pcm_probe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/audio_clip.h"

namespace fq::test {

namespace {
// Rounds to the nearest frame and clamps to 0..frames, so times outside the clip cannot index past
// the samples.
size_t frameAt(double t, size_t frames) {
  return std::min(frames, static_cast<size_t>(std::llround(std::max(0.0, t) * kSampleRate)));
}
}  // namespace

uint64_t pcmHash(const std::vector<int16_t>& samples) {
  uint64_t h = 1469598103934665603ull;
  for (int16_t s : samples) {
    // Through unsigned, or a negative sample would sign-extend and flip the upper 48 bits too.
    h ^= static_cast<uint16_t>(s);
    h *= 1099511628211ull;
  }
  return h;
}

double measuredFrequency(const std::vector<int16_t>& samples, int channels, int channel, double from, double to) {
  size_t frames = samples.size() / static_cast<size_t>(channels);
  size_t a = frameAt(from, frames), b = frameAt(to, frames);
  int crossings = 0;
  for (size_t i = a + 1; i < b; ++i) {
    int16_t prev = samples[(i - 1) * channels + channel], cur = samples[i * channels + channel];
    if (prev < 0 && cur >= 0) ++crossings;
  }
  // Whole crossings limit the resolution: a 0.05 s window reads in steps of 20 Hz.
  return crossings / (static_cast<double>(b - a) / kSampleRate);
}

int peak(const std::vector<int16_t>& samples, int channels, int channel, double from, double to) {
  size_t frames = samples.size() / static_cast<size_t>(channels);
  // Stays 0 for an empty window.
  int p = 0;
  for (size_t i = frameAt(from, frames); i < frameAt(to, frames); ++i)
    p = std::max(p, std::abs(static_cast<int>(samples[i * channels + channel])));
  return p;
}

std::shared_ptr<AudioClip> toneClip(const std::string& name, double seconds, int channels, double freq) {
  // Rounded, so 0.05 s is 2205 frames.
  size_t frames = static_cast<size_t>(std::llround(seconds * kSampleRate));
  std::vector<int16_t> s(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s[i * channels + c] =
          static_cast<int16_t>(std::lround(16000 * std::sin(6.283185307179586 * freq * i / kSampleRate)));
  return std::make_shared<AudioClip>(name, std::move(s), channels);
}

}  // namespace fq::test
