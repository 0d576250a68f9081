#pragma once
// A clip is a block of decoded 16-bit PCM at kSampleRate, mono or stereo, plus the name it was
// loaded under. Clips are immutable once built and shared by pointer; every backend plays from this
// one representation, so a synthesized sound and a WAV file behave the same everywhere.
// Pitch is a property of playback, but the mixer cannot pitch, so a clip hands out resampled
// copies of itself, one per pitch rounded to 0.01, made on first use and kept.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fq {

constexpr int kSampleRate = 44100;

// Always owned by a shared_ptr (atPitch(1) hands out the clip itself).
class AudioClip : public std::enable_shared_from_this<AudioClip> {
 public:
  // `samples` is interleaved (L R L R ... for stereo); its size must be a multiple of `channels`.
  AudioClip(std::string name, std::vector<int16_t> samples, int channels, float pitch = 1.0f);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  double duration() const { return static_cast<double>(frames()) / kSampleRate; }
  const std::vector<int16_t>& samples() const { return samples_; }
  // The playback pitch this copy was resampled for; 1 for a clip as loaded.
  float pitch() const { return pitch_; }
  // Unique for the life of the process; backends key their native copies on it, because an
  // address can be reused by a later clip.
  uint64_t serial() const { return serial_; }

  // The clip as heard at `pitch` (clamped to kMinPitch..kMaxPitch, rounded to 0.01): `this` at
  // 1.0, otherwise a cached copy whose length is frames / pitch. Resampling is linear.
  std::shared_ptr<const AudioClip> atPitch(float pitch) const;

  static constexpr float kMinPitch = 0.1f;  // a copy grows by 1/pitch; below this it is huge
  static constexpr float kMaxPitch = 8.0f;
  // The cache key for a pitch: hundredths, after clamping.
  static int pitchKey(float pitch);

 private:
  std::string name_;
  std::vector<int16_t> samples_;
  int channels_;
  float pitch_;
  uint64_t serial_;
  // Resampled copies are made lazily from const clips that many owners share.
  mutable std::map<int, std::shared_ptr<const AudioClip>> pitched_;
};

// Linear resampling of interleaved PCM so that it sounds `pitch` times higher (and lasts
// 1/pitch as long). Exposed for the loaders, which resample decoded files to kSampleRate.
std::vector<int16_t> resamplePcm(const std::vector<int16_t>& samples, int channels, double ratio);

}  // namespace fq
