#pragma once
// What the audio system needs from whatever makes the sound: voices that play a clip once or in a
// loop at a gain, one music channel, and a global pause. Gains arrive final (source volume, one-shot
// scale, mute and master volume already multiplied in) and pitch is already baked into the clip,
// so a backend only mixes. Two implementations: SDL_mixer on a real device, and the null backend,
// which plays nothing but keeps the same state, advanced by update(dt), for headless runs and tests.
#include <cstdint>
#include <memory>

namespace fq {

class AudioClip;

// 0 is never a live voice: play() returns it when it could not start the clip.
using VoiceId = uint32_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;

  // The backend keeps the clip alive while the voice plays.
  virtual VoiceId play(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void setGain(VoiceId voice, float gain) = 0;
  // True from play() until the clip ends or is stopped; a paused voice still counts as playing.
  virtual bool isPlaying(VoiceId voice) const = 0;
  // Holds one voice where it is, independently of the global pause: it sounds only when neither
  // holds it.
  virtual void setVoicePaused(VoiceId voice, bool paused) = 0;

  // Music always loops; a new clip replaces the current one.
  virtual void playMusic(const std::shared_ptr<const AudioClip>& clip, float gain) = 0;
  virtual void stopMusic() = 0;
  virtual void setMusicGain(float gain) = 0;
  virtual bool isMusicPlaying() const = 0;

  // Pauses every voice and the music; voices started while paused begin paused.
  virtual void setPaused(bool paused) = 0;
  virtual bool paused() const = 0;

  // Called once per frame with the frame's unscaled time. A device plays in real time on its own;
  // the null backend advances its voices by exactly `dt`.
  virtual void update(float dt) = 0;
};

// The SDL_mixer backend on the default device, or, if no device opens, a warning in the log and
// the null backend: a machine without sound still runs the game.
std::unique_ptr<AudioBackend> openAudioBackend();
// The backend for runs without sound (engine/backend/audio_null.h).
std::unique_ptr<AudioBackend> makeNullAudioBackend();

}  // namespace fq
