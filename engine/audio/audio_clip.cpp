/*
 * Holds decoded PCM and makes resampled copies of it on demand. atPitch() turns a pitch into a key
 * in hundredths, looks in the clip's own cache and calls resamplePcm() only on a miss. Each copy
 * is a full clip with its own serial and its own cache.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace fq {

namespace {
std::atomic<uint64_t> g_nextSerial{1};
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, float pitch)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels),
      pitch_(pitch),
      serial_(g_nextSerial.fetch_add(1)) {
  // Checked first, because the modulo below would divide by zero for 0 channels.
  if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("AudioClip: channels must be 1 or 2");
  if (samples_.size() % static_cast<size_t>(channels_) != 0)
    throw std::invalid_argument("AudioClip: sample count is not a whole number of frames");
}

int AudioClip::pitchKey(float pitch) {
  if (!(pitch == pitch)) pitch = 1.0f;  // NaN
  return static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * 100.0f));
}

std::shared_ptr<const AudioClip> AudioClip::atPitch(float pitch) const {
  int key = pitchKey(pitch);
  if (key == 100) return shared_from_this();
  auto it = pitched_.find(key);
  if (it != pitched_.end()) return it->second;
  // Resampling uses the rounded pitch, so requests that share a key can share one copy: 1.234 and
  // 1.23 both give key 123.
  float rounded = static_cast<float>(key) / 100.0f;
  auto copy =
      std::make_shared<const AudioClip>(name_, resamplePcm(samples_, channels_, rounded), channels_, pitch_ * rounded);
  pitched_.emplace(key, copy);
  return copy;
}

std::vector<int16_t> resamplePcm(const std::vector<int16_t>& samples, int channels, double ratio) {
  const size_t inFrames = samples.size() / static_cast<size_t>(channels);
  if (inFrames == 0 || !(ratio > 0)) return {};
  // 100 frames at ratio 2 give 50; input with any frames yields at least one.
  const size_t outFrames =
      std::max<size_t>(1, static_cast<size_t>(std::llround(static_cast<double>(inFrames) / ratio)));
  std::vector<int16_t> out(outFrames * static_cast<size_t>(channels));
  for (size_t i = 0; i < outFrames; ++i) {
    double pos = static_cast<double>(i) * ratio;
    size_t a = std::min(static_cast<size_t>(pos), inFrames - 1);
    // The last frame has no successor and is blended with itself. At ratio 0.5, output frame 1
    // sits at 0.5, halfway between input frames 0 and 1.
    size_t b = std::min(a + 1, inFrames - 1);
    double t = std::min(1.0, pos - static_cast<double>(a));
    for (int c = 0; c < channels; ++c) {
      double va = samples[a * channels + c], vb = samples[b * channels + c];
      out[i * channels + c] = static_cast<int16_t>(std::lround(va + (vb - va) * t));
    }
  }
  return out;
}

}  // namespace fq
