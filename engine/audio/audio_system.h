#pragma once
// The audio system: the one owner of the backend, the clip cache, the master volume, the global
// pause and the music channel, and the registry of sound sources. Game code talks to sources and
// to this class, never to a backend.
// Promises: a missing (null) clip plays nothing and reports nothing; every gain handed to the
// backend is min(1, source volume x one-shot scale) x (0 if muted) x master volume x the source's
// bus volume, and changes to
// any of them reach sounds that are already playing; playing state advances with update(dt),
// called once a frame with the unscaled frame time (devices play in real time, and so does the
// null backend).
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_cache.h"
#include "engine/core/content_root.h"

namespace fq {

class AudioClip;
class SoundSource;

// The two volumes a player sets apart: everything a level makes, and its music. Each source is on
// one of them; the system's music channel is on Music.
enum class AudioBus { Effects, Music };

class AudioSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend, std::filesystem::path contentRoot = fq::contentRoot());
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioBackend& backend() { return *backend_; }
  ClipCache& clips() { return clips_; }
  // A clip by path (relative to the content folder), loaded once; null if it failed to load.
  std::shared_ptr<AudioClip> clip(const std::string& path) { return clips_.get(path); }

  // A fire-and-forget sound that belongs to no source. Returns 0 if nothing started.
  VoiceId playOneShot(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f, float pitch = 1.0f);

  void setMasterVolume(float volume);  // clamped to 0..1
  float masterVolume() const { return master_; }
  // A bus's volume (clamped to 0..1) under the master volume; it reaches sounds already playing.
  void setBusVolume(AudioBus bus, float volume);
  float busVolume(AudioBus bus) const { return bus_[static_cast<int>(bus)]; }
  void pauseAll();
  void resumeAll();
  bool paused() const { return backend_->paused(); }

  // The music channel: one looping clip with its own volume (under the master volume). A new
  // clip replaces the current one and starts from its beginning.
  void playMusic(const std::shared_ptr<const AudioClip>& clip);
  void playMusic(const std::shared_ptr<const AudioClip>& clip, float volume);
  void stopMusic();
  void setMusicVolume(float volume);  // clamped to 0..1
  float musicVolume() const { return musicVolume_; }
  bool isMusicPlaying() const { return backend_->isMusicPlaying(); }
  const std::shared_ptr<const AudioClip>& music() const { return music_; }

  void update(float unscaledDt);

  size_t sourceCount() const { return sources_.size(); }

 private:
  friend class SoundSource;
  void attach(SoundSource* s) { sources_.push_back(s); }
  void detach(SoundSource* s);
  float gain(float volume, AudioBus bus = AudioBus::Effects) const {
    return volume * master_ * bus_[static_cast<int>(bus)];
  }
  void refreshAll();

  struct LooseShot {
    VoiceId voice;
    float volume;
  };
  std::unique_ptr<AudioBackend> backend_;
  ClipCache clips_;
  std::vector<SoundSource*> sources_;
  std::vector<LooseShot> shots_;
  std::shared_ptr<const AudioClip> music_;
  float master_ = 1.0f;
  float bus_[2] = {1.0f, 1.0f};
  float musicVolume_ = 1.0f;
};

// A sound source: a clip it plays (once or looped) with a volume, pitch and mute, plus any number
// of overlapping one-shots. Sources register with their system and must not outlive it in use:
// if the system goes first, the source goes quiet and every call does nothing.
class SoundSource {
 public:
  explicit SoundSource(AudioSystem& system);
  ~SoundSource();
  SoundSource(const SoundSource&) = delete;
  SoundSource& operator=(const SoundSource&) = delete;

  // A different clip stops the one playing; call play() to start it.
  void setClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Takes effect at the next play().
  void setLoop(bool loop) { loop_ = loop; }
  bool loop() const { return loop_; }
  void setVolume(float volume);  // clamped to 0..1; also scales one-shots already playing
  float volume() const { return volume_; }
  // A different pitch restarts a playing clip at that pitch (positions are not kept).
  void setPitch(float pitch);
  float pitch() const { return pitch_; }
  void setMute(bool mute);  // a muted source keeps playing, silently
  bool mute() const { return mute_; }
  void setBus(AudioBus bus);
  AudioBus bus() const { return bus_; }

  // Starts the clip from its beginning (again, if it was playing), unpaused.
  void play();
  // Stops the clip and every one-shot of this source.
  void stop();
  // Holds the clip and the one-shots playing now where they are, until unPause() or play().
  // A one-shot started while paused plays at once.
  void pause();
  void unPause();
  bool paused() const { return paused_; }
  // True while the clip started by play() sounds, or would but for the system-wide pause; false
  // while this source is paused. One-shots are not counted here.
  bool isPlaying() const;
  void playOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
  size_t activeOneShots() const;

 private:
  friend class AudioSystem;
  float effective(float scale) const;
  void refreshGains();
  void pruneShots();

  struct Shot {
    VoiceId voice;
    float scale;
  };
  AudioSystem* system_;
  std::shared_ptr<const AudioClip> clip_;
  VoiceId voice_ = 0;
  int voicePitchKey_ = 100;
  std::vector<Shot> shots_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool paused_ = false;
  AudioBus bus_ = AudioBus::Effects;
};

}  // namespace fq
