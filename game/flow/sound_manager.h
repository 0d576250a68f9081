#pragma once
// SoundManager: the scene's one audio facade. It owns a looping music source and an effects source
// on its own object; every one-shot effect of the game goes through the effects source, so the
// effects volume scales them all, and the music volume is the music source's volume.
//
// What it promises: the static operations do nothing (and report nothing) when the scene has no
// sound manager, and a missing clip plays nothing. One-shots overlap freely; new music replaces
// the old. A muted music source stays muted across PlayMusic until PauseMusic(false).
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class SoundManager final : public Component {
  FQ_COMPONENT(SoundManager, Component)
 public:
  static inline Handle<SoundManager> Instance;
  AudioClipRef beginSoundInMainMenu;
  AudioClipRef musicsMenu;
  float musicMenuVolume = 0.5f;
  AudioClipRef musicsGame;
  float musicsGameVolume = 0.5f;
  AudioClipRef soundClick;
  AudioClipRef soundGamefinish;
  AudioClipRef soundGameover;
  AudioClipRef soundPause;
  Handle<AudioSource> musicAudio;  // made in awake
  Handle<AudioSource> soundFx;     // made in awake
  AudioClipRef soundCheckpoint;

  static void PlaySfx(const AudioClipRef& clip);
  static void PlaySfx(const AudioClipRef& clip, float volume);
  static void PlayMusic(const AudioClipRef& clip, float volume);
  static void PlayMusic(const AudioClipRef& clip);
  static void Click();
  void ClickBut();
  void PauseMusic(bool isPause);
  static void ResetMusic();

  static float MusicVolume();
  static void SetMusicVolume(float v);
  static float SoundVolume();
  static void SetSoundVolume(float v);

  void awake() override;
  void start() override;
};

}  // namespace fq
