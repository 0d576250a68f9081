/*
 * Adds two audio sources to its own object in awake, then starts the game music in start. The
 * static calls reach those sources through Instance, looking up the manager and then the source
 * each time, so with either one gone the setters do nothing and the volume getters answer 0. Music
 * calls change the one looping source, while effects are played as one-shots on the other.
 */
#include "game/flow/sound_manager.h"

#include "engine/core/game_object.h"

namespace fq {

FQ_REGISTER(SoundManager) {
  b.field("beginSoundInMainMenu", &SoundManager::beginSoundInMainMenu);
  b.field("musicsMenu", &SoundManager::musicsMenu);
  b.field("musicMenuVolume", &SoundManager::musicMenuVolume);
  b.field("musicsGame", &SoundManager::musicsGame);
  b.field("musicsGameVolume", &SoundManager::musicsGameVolume);
  b.field("soundClick", &SoundManager::soundClick);
  b.field("soundGamefinish", &SoundManager::soundGamefinish);
  b.field("soundGameover", &SoundManager::soundGameover);
  b.field("soundPause", &SoundManager::soundPause);
  b.field("soundCheckpoint", &SoundManager::soundCheckpoint);
  b.method("ClickBut", &SoundManager::ClickBut);
  b.method("PauseMusic", &SoundManager::PauseMusic);
}

void SoundManager::awake() {
  Instance = this;
  AudioSource& music = gameObject().addComponent<AudioSource>();
  music.playOnAwake = false;
  music.setLoop(true);
  // A starting level only: start replaces it with musicsGameVolume through PlayMusic.
  music.setVolume(0.5f);
  music.setMusic(true);
  musicAudio = &music;
  AudioSource& fx = gameObject().addComponent<AudioSource>();
  fx.playOnAwake = false;
  soundFx = &fx;
}

void SoundManager::start() { PlayMusic(musicsGame, musicsGameVolume); }

void SoundManager::PlaySfx(const AudioClipRef& clip) { PlaySfx(clip, 1.0f); }

void SoundManager::PlaySfx(const AudioClipRef& clip, float volume) {
  SoundManager* sm = Instance.get();
  if (!sm || clip.empty()) return;
  // The source's own volume (the effects volume) multiplies the one-shot's scale.
  if (AudioSource* fx = sm->soundFx.get()) fx->playOneShot(clip, volume);
}

void SoundManager::PlayMusic(const AudioClipRef& clip, float volume) {
  SoundManager* sm = Instance.get();
  if (!sm) return;
  // The volume goes in before the new clip starts, and it stays on the source, so a later
  // PlayMusic without a volume plays at this level.
  if (AudioSource* m = sm->musicAudio.get()) m->setVolume(volume);
  PlayMusic(clip);
}

void SoundManager::PlayMusic(const AudioClipRef& clip) {
  SoundManager* sm = Instance.get();
  if (!sm) return;
  AudioSource* m = sm->musicAudio.get();
  if (!m) return;
  m->setClip(clip);
  m->play();  // mute is left as it is: muted music changes clip silently
}

// Without a manager an empty clip is passed on, which PlaySfx drops.
void SoundManager::Click() { PlaySfx(Instance ? Instance->soundClick : AudioClipRef{}); }

void SoundManager::ClickBut() { Click(); }

// Mutes instead of stopping, so lifting the pause needs no new play call. It acts on this object's
// own source, not on the one behind Instance.
void SoundManager::PauseMusic(bool isPause) {
  if (AudioSource* m = musicAudio.get()) m->setMute(isPause);
}

void SoundManager::ResetMusic() {
  SoundManager* sm = Instance.get();
  if (!sm) return;
  if (AudioSource* m = sm->musicAudio.get()) {
    // Clip, volume and mute are left as they were; only playback is stopped and started.
    m->stop();
    m->play();
  }
}

float SoundManager::MusicVolume() {
  SoundManager* sm = Instance.get();
  AudioSource* m = sm ? sm->musicAudio.get() : nullptr;
  return m ? m->volume : 0.0f;
}

void SoundManager::SetMusicVolume(float v) {
  SoundManager* sm = Instance.get();
  if (AudioSource* m = sm ? sm->musicAudio.get() : nullptr) m->setVolume(v);
}

float SoundManager::SoundVolume() {
  SoundManager* sm = Instance.get();
  AudioSource* fx = sm ? sm->soundFx.get() : nullptr;
  return fx ? fx->volume : 0.0f;
}

void SoundManager::SetSoundVolume(float v) {
  SoundManager* sm = Instance.get();
  if (AudioSource* fx = sm ? sm->soundFx.get() : nullptr) fx->setVolume(v);
}

}  // namespace fq
