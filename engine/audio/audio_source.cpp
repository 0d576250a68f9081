/*
 * Connects sound to the object model. An AudioSource keeps its settings in plain fields and
 * mirrors them into a SoundSource, which awake() creates only if the world has an AudioSubsystem;
 * a null source_ is what turns the component's calls into no-ops in a silent world. Clips are
 * named by AudioClipRef and resolved through AudioSubsystem::clip(). Once per frame the subsystem
 * passes the world's volume and pause state to the AudioSystem and then advances it.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/trigger_hearing.h"

namespace fq {

// The path is taken from the clip's name, so a reference made from a loaded clip still has
// something to write in toJson(). A null clip gives an empty reference.
AudioClipRef::AudioClipRef(std::shared_ptr<const AudioClip> clip) : loaded(std::move(clip)) {
  if (loaded) path = loaded->name();
}

bool FieldTraits<AudioClipRef>::fromJson(const Json& j, AudioClipRef& out, const FieldContext&, std::string& err) {
  if (j.is_null()) {
    out = {};
    return true;
  }
  // On a wrong type out keeps its earlier value. A string is only stored here; whether it names a
  // loadable sound shows when clip() first resolves it.
  if (!j.is_string()) {
    err = "expected a sound path (a string)";
    return false;
  }
  out = AudioClipRef(j.get<std::string>());
  return true;
}

// ---- AudioSubsystem ---------------------------------------------------------------------------

AudioSubsystem::AudioSubsystem(std::unique_ptr<AudioBackend> backend, std::filesystem::path contentRoot)
    : system_(std::move(backend), std::move(contentRoot)) {}

std::shared_ptr<const AudioClip> AudioSubsystem::clip(const AudioClipRef& ref) {
  // The result is stored in the reference itself, whose loaded member is mutable. A failed load
  // leaves it null, so the next call asks the system again.
  if (!ref.loaded && !ref.path.empty()) ref.loaded = system_.clip(ref.path);
  return ref.loaded;
}

void AudioSubsystem::playOneShot(const AudioClipRef& ref, float volume) { system_.playOneShot(clip(ref), volume); }

// Written so that NaN fails the comparison and becomes 0, as negative values do.
void AudioSubsystem::setSettingsVolume(float v) { settings_ = v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }

void AudioSubsystem::afterLateUpdate(World& world) {
  // An arbiter value of 0.8 with a settings volume of 0.5 gives 0.4. Volume and pause are both
  // settled before system_.update(), so the frame advances with its own values.
  float master = std::clamp(world.masterVolume().value(), 0.0f, 1.0f) * settings_;
  if (master != system_.masterVolume()) system_.setMasterVolume(master);
  // The world's sound hold drives the master pause; a direct pauseAll() stands until the hold
  // changes (nothing but the hold uses it in the game).
  const bool hold = world.soundPause().any();
  if (hold != heldByWorld_) {
    heldByWorld_ = hold;
    if (hold)
      system_.pauseAll();
    else
      system_.resumeAll();
  }
  system_.update(world.time().unscaledDeltaTime);
}

AudioSubsystem& AudioSubsystem::install(World& world) {
  return world.addSubsystem(std::make_unique<AudioSubsystem>(openAudioBackend()));
}

AudioSubsystem& AudioSubsystem::installNull(World& world) {
  return world.addSubsystem(std::make_unique<AudioSubsystem>(makeNullAudioBackend()));
}

// ---- AudioSource ------------------------------------------------------------------------------

FQ_REGISTER(AudioSource) {
  // Fields are bound by member pointer, so a write through them bypasses the setters;
  // applyFields() carries it to source_ at the next enable or play().
  b.field("clip", &AudioSource::clip);
  b.field("volume", &AudioSource::volume);
  b.field("pitch", &AudioSource::pitch);
  b.field("loop", &AudioSource::loop);
  b.field("mute", &AudioSource::mute);
  b.field("playOnAwake", &AudioSource::playOnAwake);
  b.field("music", &AudioSource::music);
}

AudioSource::~AudioSource() = default;

AudioSubsystem* AudioSource::audio() const { return world().subsystem<AudioSubsystem>(); }

// Pushes every field, because any of them may have been written directly since the last call.
void AudioSource::applyFields() {
  if (!source_) return;
  if (AudioSubsystem* a = audio()) source_->setClip(a->clip(clip));
  source_->setVolume(volume);
  source_->setPitch(pitch);
  source_->setLoop(loop);
  source_->setMute(mute);
  source_->setBus(music ? AudioBus::Music : AudioBus::Effects);
}

void AudioSource::awake() {
  AudioSubsystem* a = audio();
  if (!a) return;
  source_ = std::make_unique<SoundSource>(a->system());
  // Resolving the clip now keeps the first play() from having to load it.
  a->preload(clip);
}

void AudioSource::onEnable() {
  applyFields();
  // This runs on every enable, not just the first. onDisable() stops the sound instead of pausing
  // it, so with playOnAwake off a re-enabled source stays quiet until play() is called.
  if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() {
  if (source_) source_->stop();
}

// The SoundSource was built on the subsystem's AudioSystem, so it is released here without waiting
// for the destructor. Later setter calls only store their fields.
void AudioSource::onDestroy() { source_.reset(); }

void AudioSource::setClip(const AudioClipRef& c) {
  clip = c;
  // Without a source_ the clip is not resolved, so merely setting the field loads nothing.
  if (AudioSubsystem* a = source_ ? audio() : nullptr) source_->setClip(a->clip(clip));
}

void AudioSource::setVolume(float v) {
  volume = v;
  if (source_) source_->setVolume(v);
}

void AudioSource::setPitch(float p) {
  pitch = p;
  if (source_) source_->setPitch(p);
}

void AudioSource::setLoop(bool l) {
  loop = l;
  if (source_) source_->setLoop(l);
}

void AudioSource::setMusic(bool m) {
  music = m;
  if (source_) source_->setBus(m ? AudioBus::Music : AudioBus::Effects);
}

void AudioSource::setMute(bool m) {
  mute = m;
  if (source_) source_->setMute(m);
}

void AudioSource::play() {
  if (!source_ || !isActiveAndEnabled()) return;
  applyFields();
  source_->play();
}

void AudioSource::stop() {
  if (source_) source_->stop();
}

void AudioSource::pause() {
  if (source_) source_->pause();
}

void AudioSource::unPause() {
  if (source_ && isActiveAndEnabled()) source_->unPause();
}

bool AudioSource::isPlaying() const { return source_ && source_->isPlaying(); }

// The parameter hides the clip field, so this plays the given sound and leaves the component's own
// clip alone. Unlike play() it does not call applyFields(), so fields written directly are not
// pushed first.
void AudioSource::playOneShot(const AudioClipRef& clip, float volumeScale) {
  AudioSubsystem* a = source_ && isActiveAndEnabled() ? audio() : nullptr;
  if (a) source_->playOneShot(a->clip(clip), volumeScale);
}

size_t AudioSource::activeOneShots() const { return source_ ? source_->activeOneShots() : 0; }

// No trigger hooks: pairs made only for these would report to nobody.
[[maybe_unused]] static const bool fq_hears_AudioSource = declareTriggerHearing(AudioSource::staticType(), {});

}  // namespace fq
