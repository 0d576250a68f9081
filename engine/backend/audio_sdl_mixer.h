#pragma once
// The SDL_mixer backend: one open device, a mixer channel per voice (grown on demand), and one
// reserved channel for music. Clips become mixer chunks on first use, converted by SDL_mixer to
// the device's format, and stay cached by clip until the clip is gone.
// SDL_mixer is process-global, so only one of these can be open at a time.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace fq {

class SdlMixerBackend final : public AudioBackend {
 public:
  // Null, with the reason in `error`, when the device does not open.
  static std::unique_ptr<SdlMixerBackend> open(std::string& error);
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  const char* name() const override { return "sdl_mixer"; }
  VoiceId play(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop) override;
  void stop(VoiceId voice) override;
  void setGain(VoiceId voice, float gain) override;
  bool isPlaying(VoiceId voice) const override;
  void setVoicePaused(VoiceId voice, bool paused) override;
  void playMusic(const std::shared_ptr<const AudioClip>& clip, float gain) override;
  void stopMusic() override;
  void setMusicGain(float gain) override;
  bool isMusicPlaying() const override;
  void setPaused(bool paused) override;
  bool paused() const override { return paused_; }
  void update(float) override {}

  int channelCount() const { return static_cast<int>(channelVoice_.size()); }
  size_t cachedChunks() const { return chunks_.size(); }

 private:
  SdlMixerBackend() = default;
  struct Chunk {
    Mix_Chunk* chunk = nullptr;
    std::weak_ptr<const AudioClip> clip;
  };
  Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip);
  void dropUnusedChunks();
  int channelOf(VoiceId voice) const;

  std::unordered_map<uint64_t, Chunk> chunks_;
  size_t sweepAt_ = 64;
  // Per mixer channel: the voice on it and the clip it plays (kept alive while it plays).
  std::vector<VoiceId> channelVoice_;
  std::vector<std::shared_ptr<const AudioClip>> channelClip_;
  std::vector<uint8_t> channelHeld_;  // paused by setVoicePaused; the global resume leaves it paused
  uint32_t nextSerial_ = 1;
  bool paused_ = false;
  bool warnedFull_ = false;
};

}  // namespace fq
