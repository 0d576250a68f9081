#pragma once
// The backend for runs without sound: nothing is mixed, but every voice is kept with its clip,
// gain and loop flag and ends when update() has advanced it past the clip's length, so game code
// behaves exactly as with a device and tests can ask what played, how loud and for how long.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace fq {

class NullAudioBackend final : public AudioBackend {
 public:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    float gain = 0;
    bool loop = false;
    double elapsed = 0;   // seconds played (of the clip as pitched)
    bool paused = false;  // held by setVoicePaused
  };
  // One entry per play() and playMusic(), oldest first; the oldest are dropped past kHistoryLimit.
  struct PlayEvent {
    // The clip's name, viewed in the clip it keeps alive: recording a play allocates nothing.
    std::shared_ptr<const AudioClip> source;
    std::string_view clip;
    float pitch = 1;
    float gain = 0;
    bool loop = false;
    bool music = false;
  };
  static constexpr size_t kHistoryLimit = 4096;

  const char* name() const override { return "null"; }
  VoiceId play(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop) override;
  void stop(VoiceId voice) override;
  void setGain(VoiceId voice, float gain) override;
  bool isPlaying(VoiceId voice) const override;
  void setVoicePaused(VoiceId voice, bool paused) override;
  void playMusic(const std::shared_ptr<const AudioClip>& clip, float gain) override;
  void stopMusic() override;
  void setMusicGain(float gain) override;
  bool isMusicPlaying() const override { return music_.clip != nullptr; }
  void setPaused(bool paused) override { paused_ = paused; }
  bool paused() const override { return paused_; }
  void update(float dt) override;

  // What is sounding now (music not included), in start order.
  const std::vector<Voice>& voices() const { return voices_; }
  const Voice* voice(VoiceId id) const;
  size_t playingCount(const std::string& clipName) const;
  // Null when no music plays.
  const Voice* music() const { return music_.clip ? &music_ : nullptr; }
  const std::vector<PlayEvent>& history() const { return history_; }
  size_t playCount(const std::string& clipName) const;
  void clearHistory() { history_.clear(); }

 private:
  void record(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop, bool music);

  std::vector<Voice> voices_;
  Voice music_;
  std::vector<PlayEvent> history_;
  VoiceId nextId_ = 1;
  bool paused_ = false;
};

}  // namespace fq
