/*
 * Starts sounds on the backend and keeps their gains in step with the volume settings. What is
 * stored beside a voice is its own volume or scale, not the final gain, so a change of master,
 * bus, source volume or mute recomputes the gain from its parts and pushes it to the running
 * voice. System and sources hold plain pointers to each other: a source attaches on construction,
 * and whichever of the two is destroyed first breaks the link.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"

namespace fq {

namespace {
float clamp01(float v) { return v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }  // NaN becomes 0
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, std::filesystem::path contentRoot)
    : backend_(std::move(backend)), clips_(std::move(contentRoot)) {}

AudioSystem::~AudioSystem() {
  // Sources may outlive the system. With the back pointer null their methods return early instead
  // of reaching a destroyed backend, and the voice ids are dropped because they mean nothing
  // without it.
  for (SoundSource* s : sources_) {
    s->system_ = nullptr;
    s->voice_ = 0;
    s->shots_.clear();
  }
}

void AudioSystem::detach(SoundSource* s) { std::erase(sources_, s); }

VoiceId AudioSystem::playOneShot(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch) {
  if (!clip) return 0;
  // Finished voices are dropped here, at the next loose shot, which keeps the list from growing
  // and refreshAll from walking over old ids.
  std::erase_if(shots_, [this](const LooseShot& s) { return !backend_->isPlaying(s.voice); });
  volume = clamp01(volume);
  VoiceId v = backend_->play(clip->atPitch(pitch), gain(volume), false);
  // The volume is kept before master and bus are applied, so refreshAll can work out the gain
  // afresh.
  if (v) shots_.push_back({v, volume});
  return v;
}

void AudioSystem::setMasterVolume(float volume) {
  master_ = clamp01(volume);
  refreshAll();
}

void AudioSystem::setBusVolume(AudioBus bus, float volume) {
  bus_[static_cast<int>(bus)] = clamp01(volume);
  refreshAll();
}

void AudioSystem::refreshAll() {
  for (const LooseShot& s : shots_) backend_->setGain(s.voice, gain(s.volume));
  for (SoundSource* s : sources_) s->refreshGains();
  backend_->setMusicGain(gain(musicVolume_, AudioBus::Music));
}

void AudioSystem::pauseAll() { backend_->setPaused(true); }
void AudioSystem::resumeAll() { backend_->setPaused(false); }

void AudioSystem::playMusic(const std::shared_ptr<const AudioClip>& clip) {
  music_ = clip;
  if (clip)
    backend_->playMusic(clip, gain(musicVolume_, AudioBus::Music));
  else
    backend_->stopMusic();
}

void AudioSystem::playMusic(const std::shared_ptr<const AudioClip>& clip, float volume) {
  // Set before the clip starts, so that it begins at the new volume.
  musicVolume_ = clamp01(volume);
  playMusic(clip);
}

void AudioSystem::stopMusic() {
  music_.reset();
  backend_->stopMusic();
}

void AudioSystem::setMusicVolume(float volume) {
  musicVolume_ = clamp01(volume);
  backend_->setMusicGain(gain(musicVolume_, AudioBus::Music));
}

void AudioSystem::update(float unscaledDt) { backend_->update(unscaledDt); }

// ---- SoundSource -----------------------------------------------------------------------------

SoundSource::SoundSource(AudioSystem& system) : system_(&system) { system.attach(this); }

SoundSource::~SoundSource() {
  if (!system_) return;
  // Stopping needs the backend, so it comes before the link to the system is given up.
  stop();
  system_->detach(this);
}

float SoundSource::effective(float scale) const {
  // The product is clamped before master and bus apply. Volume 0.5 with scale 1.5 gives 0.75;
  // under master 0.8 and bus 0.5 the gain is 0.3.
  return mute_ || !system_ ? 0.0f : system_->gain(clamp01(volume_ * scale), bus_);
}

void SoundSource::setBus(AudioBus bus) {
  if (bus == bus_) return;
  bus_ = bus;
  refreshGains();
}

void SoundSource::refreshGains() {
  if (!system_) return;
  AudioBackend& b = system_->backend();
  if (voice_) b.setGain(voice_, effective(1.0f));
  for (const Shot& s : shots_) b.setGain(s.voice, effective(s.scale));
}

void SoundSource::pruneShots() {
  if (!system_) return;
  AudioBackend& b = system_->backend();
  std::erase_if(shots_, [&b](const Shot& s) { return !b.isPlaying(s.voice); });
}

void SoundSource::setClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again leaves it playing.
  if (clip == clip_) return;
  if (system_ && voice_) system_->backend().stop(voice_);
  voice_ = 0;
  clip_ = std::move(clip);
}

void SoundSource::setVolume(float volume) {
  volume_ = clamp01(volume);
  refreshGains();
}

void SoundSource::setPitch(float pitch) {
  pitch_ = pitch;
  // Pitches are compared by key, so a change too small to alter the key does not restart the clip.
  if (AudioClip::pitchKey(pitch) != voicePitchKey_ && isPlaying()) play();
}

void SoundSource::setMute(bool mute) {
  mute_ = mute;
  refreshGains();
}

void SoundSource::play() {
  if (!system_) return;
  AudioBackend& b = system_->backend();
  if (voice_) b.stop(voice_);
  voice_ = 0;
  // The pause flag covers the one-shots too, so clearing it has to release those that pause()
  // held.
  if (paused_) {
    paused_ = false;
    for (const Shot& s : shots_) b.setVoicePaused(s.voice, false);
  }
  if (!clip_) return;
  voicePitchKey_ = AudioClip::pitchKey(pitch_);
  voice_ = b.play(clip_->atPitch(pitch_), effective(1.0f), loop_);
}

void SoundSource::stop() {
  if (!system_) return;
  AudioBackend& b = system_->backend();
  if (voice_) b.stop(voice_);
  voice_ = 0;
  for (const Shot& s : shots_) b.stop(s.voice);
  shots_.clear();
  paused_ = false;
}

void SoundSource::pause() {
  // A second pause() returns here and so leaves alone a one-shot started since the first.
  if (!system_ || paused_) return;
  paused_ = true;
  AudioBackend& b = system_->backend();
  if (voice_) b.setVoicePaused(voice_, true);
  for (const Shot& s : shots_) b.setVoicePaused(s.voice, true);
}

void SoundSource::unPause() {
  if (!system_ || !paused_) return;
  paused_ = false;
  AudioBackend& b = system_->backend();
  if (voice_) b.setVoicePaused(voice_, false);
  for (const Shot& s : shots_) b.setVoicePaused(s.voice, false);
}

bool SoundSource::isPlaying() const { return system_ && !paused_ && voice_ && system_->backend().isPlaying(voice_); }

void SoundSource::playOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
  if (!system_ || !clip) return;
  pruneShots();
  // The scale itself is not clamped: a quiet source may ask for a louder one-shot, up to full scale.
  volumeScale = std::max(0.0f, volumeScale);
  VoiceId v = system_->backend().play(clip->atPitch(pitch_), effective(volumeScale), false);
  if (v) shots_.push_back({v, volumeScale});
}

// Counts without pruning, since the method is const; finished shots may still be in the list.
size_t SoundSource::activeOneShots() const {
  if (!system_) return 0;
  const AudioBackend& b = system_->backend();
  return static_cast<size_t>(
      std::count_if(shots_.begin(), shots_.end(), [&b](const Shot& s) { return b.isPlaying(s.voice); }));
}

}  // namespace fq
