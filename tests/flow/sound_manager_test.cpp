// The sound facade: nothing happens without one, muted music keeps its mute across a new clip,
// effects overlap on the one effects source and follow its volume.
#include "game/flow/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace fq {
namespace {

// The world has an audio subsystem but no SoundManager, so the static calls have to cope with
// there being no instance.
TEST(SoundManagerTest, WithoutAManagerEffectsAndMusicDoNothingQuietly) {
  World world;
  AudioSubsystem::installNull(world);
  log::setEcho(false);
  // Lines logged earlier would fail the empty-log check below, which is how the test sees that
  // nothing was reported.
  log::clearRecent();
  SoundManager::PlaySfx(AudioClipRef("sounds/jump.sfx.json"), 0.5f);
  SoundManager::PlayMusic(AudioClipRef("music/sample_loop.music.json"), 0.5f);
  SoundManager::Click();
  EXPECT_TRUE(log::recent().empty());
  EXPECT_EQ(SoundManager::SoundVolume(), 0);
}

TEST(SoundManagerTest, MusicMuteSurvivesANewClipAndEffectsOverlap) {
  World world;
  AudioSubsystem::installNull(world);
  SoundManager& sm = world.createObject("Sound").addComponent<SoundManager>();
  // The clip has to be set before the step, since the music is expected to be playing right after
  // it.
  sm.musicsGame = AudioClipRef("music/sample_loop.music.json");
  world.step();
  AudioSource& music = *sm.musicAudio;
  EXPECT_TRUE(music.loop);
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.5f);
  EXPECT_TRUE(music.isPlaying()) << "level music starts with the manager";

  sm.PauseMusic(true);
  SoundManager::PlayMusic(AudioClipRef("sounds/coin.sfx.json"));
  EXPECT_EQ(music.clip.path, "sounds/coin.sfx.json");
  EXPECT_TRUE(music.mute) << "a new clip stays muted";
  sm.PauseMusic(false);
  EXPECT_FALSE(music.mute);

  const AudioClipRef jump("sounds/jump.sfx.json");
  // No frame runs between the two calls, so both effects are still active and the count is 2; the
  // empty clip further down must leave it at 2.
  SoundManager::PlaySfx(jump, 0.5f);
  SoundManager::PlaySfx(jump);
  EXPECT_EQ(sm.soundFx->activeOneShots(), 2u) << "a new effect never cuts an earlier one";
  SoundManager::SetSoundVolume(0);
  EXPECT_FLOAT_EQ(sm.soundFx->volume, 0) << "the effects volume is the effects source's volume";
  SoundManager::PlaySfx(AudioClipRef());  // no clip: nothing
  EXPECT_EQ(sm.soundFx->activeOneShots(), 2u);
}

}  // namespace
}  // namespace fq
