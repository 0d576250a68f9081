#pragma once
// Sound in the object model: the AudioSubsystem (one per world) owns the AudioSystem and keeps it
// in step with the frame; the AudioSource component is a SoundSource that a game object carries;
// AudioClipRef is the field type of every "sound" a component names in templates and levels.
//
// Promises: without an AudioSubsystem in the world every call here does nothing and reports
// nothing, so game rules run in worlds built without sound. A source goes quiet when its component
// is disabled, its object deactivated or destroyed; it picks up its fields again when re-enabled.
// Master volume is the world's master-volume arbiter times the settings volume, applied once a
// frame after lateUpdate; sounds advance by the frame's unscaled time (time scale 0 does not
// freeze sound: the explicit pause does).
#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/component.h"
#include "engine/core/content_root.h"
#include "engine/core/world.h"

namespace fq {

class AudioClip;

// A clip named by its path under content/ ("sounds/jump.sfx.json"). Loaded on first use through
// the world's AudioSubsystem (or ahead of time with preload) and then kept by the reference.
struct AudioClipRef {
  std::string path;
  mutable std::shared_ptr<const AudioClip> loaded;
  AudioClipRef() = default;
  AudioClipRef(std::string p) : path(std::move(p)) {}
  AudioClipRef(std::shared_ptr<const AudioClip> clip);
  bool empty() const { return path.empty() && !loaded; }
};

// Level data names a clip by its path; null or "" is no clip.
template <>
struct FieldTraits<AudioClipRef> {
  static constexpr const char* typeName = "sound";
  static bool fromJson(const Json& j, AudioClipRef& out, const FieldContext&, std::string& err);
  static Json toJson(const AudioClipRef& v) { return v.path.empty() ? Json() : Json(v.path); }
  static void copy(const AudioClipRef& s, AudioClipRef& d, const FieldContext&) { d = s; }
};

class AudioSubsystem : public Subsystem {
 public:
  explicit AudioSubsystem(std::unique_ptr<AudioBackend> backend, std::filesystem::path contentRoot = fq::contentRoot());

  AudioSystem& system() { return system_; }
  AudioBackend& backend() { return system_.backend(); }

  // The clip behind a reference, loading it the first time; null if it has none or it failed.
  std::shared_ptr<const AudioClip> clip(const AudioClipRef& ref);
  void preload(const AudioClipRef& ref) { clip(ref); }

  // A fire-and-forget sound at a volume (0..1, under the master volume).
  void playOneShot(const AudioClipRef& ref, float volume = 1.0f);
  void playMusic(const AudioClipRef& ref, float volume) { system_.playMusic(clip(ref), volume); }
  void playMusic(const AudioClipRef& ref) { system_.playMusic(clip(ref)); }

  // The user's own volume setting (0..1); multiplies whatever the master-volume arbiter decides.
  void setSettingsVolume(float v);
  float settingsVolume() const { return settings_; }

  // The world's whole-game pause of sound (the arbiter-free "master pause"): every source and the
  // music hold until resumed. Sounds started meanwhile wait too.
  void pauseAll() { system_.pauseAll(); }
  void resumeAll() { system_.resumeAll(); }
  bool paused() const { return system_.paused(); }

  void afterLateUpdate(World& world) override;

  // With sound, or without: the SDL_mixer device if one opens, else the null backend.
  static AudioSubsystem& install(World& world);
  static AudioSubsystem& installNull(World& world);

 private:
  AudioSystem system_;
  float settings_ = 1.0f;
  bool heldByWorld_ = false;
};

class AudioSource : public Component {
  FQ_COMPONENT(AudioSource, Component)

 public:
  AudioSource() = default;
  ~AudioSource() override;

  // Tunable fields. The setters reach a sound that is already playing; a direct write takes
  // effect at the next play() or enable.
  AudioClipRef clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;  // play whenever the component becomes enabled
  bool music = false;       // on the music volume rather than the effects volume

  void setClip(const AudioClipRef& c);
  void setVolume(float v);
  void setPitch(float p);
  void setLoop(bool l);
  void setMute(bool m);
  void setMusic(bool m);

  // As on SoundSource; all do nothing while the source is not active and enabled.
  void play();
  void stop();
  void pause();
  void unPause();
  bool isPlaying() const;
  void playOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);
  size_t activeOneShots() const;

  // The plain source underneath (null without an AudioSubsystem or before awake).
  SoundSource* source() const { return source_.get(); }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  AudioSubsystem* audio() const;
  void applyFields();

  std::unique_ptr<SoundSource> source_;
};

}  // namespace fq
