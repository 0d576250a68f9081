/*
 * Pins down how AudioSystem and SoundSource turn volumes, buses, pitch and pauses into voices on a
 * null backend. A SoundSource is built on a system and starts its voices through it; music runs on
 * a separate channel that does not appear among the voices. Time passes only through update, which
 * advance() calls in frame-sized steps, so the moment a clip ends can be checked closely. Where a
 * test holds several voices it keeps their ids, and looks up the gain by id after each change.
 */
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include "audio/support/pcm_probe.h"
#include "engine/audio/audio_clip.h"
#include "engine/backend/audio_null.h"

namespace fq {
namespace {

using test::toneClip;

class NullAudio : public ::testing::Test {
 protected:
  NullAudio() {
    auto b = std::make_unique<NullAudioBackend>();
    // Taken before the move, as b is empty afterwards. The system owns the backend, so this
    // pointer is good only while sys lives.
    null = b.get();
    sys = std::make_unique<AudioSystem>(std::move(b));
  }
  // Runs whole steps of dt and shortens the last so that the total comes to seconds: 0.19 gives 11
  // steps of 1/60 and one of about 0.0067. The 1e-9 keeps rounding from adding a further, tiny
  // step.
  void advance(double seconds, double dt = 1.0 / 60) {
    for (double t = 0; t < seconds - 1e-9; t += dt) sys->update(static_cast<float>(std::min(dt, seconds - t)));
  }
  // Gives -1 for a voice that no longer exists, so that it cannot pass for a silent one.
  float gainOf(VoiceId v) const {
    auto* voice = null->voice(v);
    return voice ? voice->gain : -1.0f;
  }

  NullAudioBackend* null = nullptr;
  std::unique_ptr<AudioSystem> sys;
  std::shared_ptr<AudioClip> jump = toneClip("jump", 0.3);
  std::shared_ptr<AudioClip> hum = toneClip("hum", 0.3);
};

TEST_F(NullAudio, OneShotsOverlapOnOneSourceAndEndWithTheirClip) {
  SoundSource fx(*sys);
  fx.playOneShot(jump, 0.5f);
  advance(0.1);
  // Starts 0.1 s after the first, so the 0.3 s clips end at 0.3 and 0.4.
  fx.playOneShot(jump, 0.5f);
  EXPECT_EQ(null->playingCount("jump"), 2u) << "a new one-shot must not cut the earlier one";
  EXPECT_EQ(fx.activeOneShots(), 2u);
  EXPECT_FALSE(fx.isPlaying()) << "one-shots are not the source's own clip";
  for (const auto& v : null->voices()) EXPECT_FLOAT_EQ(v.gain, 0.5f);

  advance(0.19);  // first at 0.29 s
  EXPECT_EQ(null->playingCount("jump"), 2u);
  advance(0.02);  // first at 0.31 s
  EXPECT_EQ(null->playingCount("jump"), 1u);
  advance(0.1);
  EXPECT_EQ(null->playingCount("jump"), 0u);
  EXPECT_EQ(fx.activeOneShots(), 0u);
  // playCount counts starts, so it stays at 2 after both have ended.
  EXPECT_EQ(null->playCount("jump"), 2u);
}

TEST_F(NullAudio, GainIsVolumeTimesScaleTimesMuteTimesMaster) {
  // Volume times scale is limited to 0..1 before the master is applied: 1 x 3 becomes 1, and a
  // master of 0.5 gives 0.5, not 1. The scale alone is not cut to 1, as 0.5 x 2 reaches full gain.
  struct {
    float volume, scale;
    bool mute;
    float master, gain;
  } cases[] = {
      {1, 0.5f, false, 1, 0.5f},       {0, 0.5f, false, 1, 0},  // effects switched off: silent
      {0.8f, 0.5f, false, 0.5f, 0.2f}, {1, 1, true, 1, 0},     {0.5f, 2, false, 1, 1},
      {1, 3, false, 0.5f, 0.5f},       {1.7f, 1, false, 1, 1}, {-1, 1, false, 1, 0},
  };
  for (auto c : cases) {
    SCOPED_TRACE(::testing::Message() << c.volume << " x " << c.scale << " mute " << c.mute << " master " << c.master);
    SoundSource fx(*sys);
    // The system outlives each case, so the master has to be set every time.
    sys->setMasterVolume(c.master);
    fx.setVolume(c.volume);
    fx.setMute(c.mute);
    fx.playOneShot(jump, c.scale);
    ASSERT_EQ(null->voices().size(), 1u);
    EXPECT_FLOAT_EQ(null->voices().back().gain, c.gain);
    fx.stop();
  }
}

TEST_F(NullAudio, VolumeMuteAndMasterReachSoundsAlreadyPlaying) {
  SoundSource music(*sys);
  music.setClip(hum);
  music.setLoop(true);
  music.play();
  SoundSource fx(*sys);
  fx.playOneShot(jump, 0.5f);
  VoiceId loopVoice = null->voices()[0].id, shotVoice = null->voices()[1].id;
  // Played on the system directly, with no source behind it, yet the master volume still reaches
  // it.
  VoiceId loose = sys->playOneShot(jump, 0.8f);

  sys->setMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(gainOf(loopVoice), 0.5f);
  EXPECT_FLOAT_EQ(gainOf(shotVoice), 0.25f);
  EXPECT_FLOAT_EQ(gainOf(loose), 0.4f);
  fx.setVolume(0.5f);
  // 0.5 volume x 0.5 scale x 0.5 master. The scale given when the one-shot started is kept and
  // applied again on each change.
  EXPECT_FLOAT_EQ(gainOf(shotVoice), 0.125f);
  music.setMute(true);
  EXPECT_FLOAT_EQ(gainOf(loopVoice), 0.0f);
  EXPECT_TRUE(music.isPlaying()) << "a muted source keeps playing";
  music.setClip(jump);  // a new clip stays muted
  music.play();
  EXPECT_FLOAT_EQ(null->voices().back().gain, 0.0f);
  music.setMute(false);
  EXPECT_FLOAT_EQ(null->voices().back().gain, 0.5f);
}

TEST_F(NullAudio, EachBusVolumeReachesOnlyItsOwnSoundsAndZeroSilencesUntilRestored) {
  SoundSource song(*sys);
  song.setBus(AudioBus::Music);
  song.setClip(hum);
  song.setLoop(true);
  song.play();
  SoundSource fx(*sys);
  // No setBus here: a source is on the effects bus unless told otherwise.
  fx.setClip(jump);
  fx.setLoop(true);
  fx.play();
  sys->playMusic(hum, 0.5f);
  // The music started just above takes no slot in voices, so index 1 is the effects loop.
  const VoiceId songVoice = null->voices()[0].id, fxVoice = null->voices()[1].id;
  sys->setMasterVolume(0.8f);

  sys->setBusVolume(AudioBus::Effects, 0);
  EXPECT_FLOAT_EQ(gainOf(fxVoice), 0.0f);
  EXPECT_FLOAT_EQ(gainOf(songVoice), 0.8f) << "the music bus is not the effects bus";
  fx.playOneShot(jump, 1.0f);
  EXPECT_FLOAT_EQ(null->voices().back().gain, 0.0f) << "a sound started while silenced is silent too";

  sys->setBusVolume(AudioBus::Music, 0.25f);
  // 1 x 0.8 master x 0.25 bus.
  EXPECT_FLOAT_EQ(gainOf(songVoice), 0.2f);
  ASSERT_NE(null->music(), nullptr);
  EXPECT_FLOAT_EQ(null->music()->gain, 0.5f * 0.8f * 0.25f) << "the music channel is on the music bus";

  sys->setBusVolume(AudioBus::Effects, 1);
  EXPECT_FLOAT_EQ(gainOf(fxVoice), 0.8f) << "restoring the volume brings a playing sound back";
  // The one-shot that started while its bus was at 0 was not dropped; it becomes audible too.
  EXPECT_FLOAT_EQ(null->voices().back().gain, 0.8f);

  song.setBus(AudioBus::Effects);
  EXPECT_FLOAT_EQ(gainOf(songVoice), 0.8f) << "moving a source to another bus takes that bus's volume";
  sys->setBusVolume(AudioBus::Music, 7);
  // Bus volumes are limited as well: 7 is stored as 1.
  EXPECT_FLOAT_EQ(sys->busVolume(AudioBus::Music), 1.0f);
}

TEST_F(NullAudio, LoopingSourcePlaysUntilStopped) {
  SoundSource src(*sys);
  src.setClip(hum);
  src.setLoop(true);
  src.play();
  // More than 33 rounds of the 0.3 s clip.
  advance(10);
  EXPECT_TRUE(src.isPlaying());
  src.playOneShot(jump);
  src.stop();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_TRUE(null->voices().empty()) << "stop ends the clip and the source's one-shots";

  src.setLoop(false);
  src.play();
  advance(0.29);
  EXPECT_TRUE(src.isPlaying());
  advance(0.02);
  EXPECT_FALSE(src.isPlaying());
}

TEST_F(NullAudio, PlayRestartsAndANewClipStopsTheOld) {
  SoundSource src(*sys);
  src.setClip(hum);
  src.play();
  advance(0.2);
  src.play();
  ASSERT_EQ(null->voices().size(), 1u);
  // Play on a playing source replaces its voice and starts from 0, unlike one-shots, which add up.
  EXPECT_DOUBLE_EQ(null->voices()[0].elapsed, 0.0);
  // Setting a clip stops the old one but does not start the new one.
  src.setClip(jump);
  EXPECT_TRUE(null->voices().empty());
  EXPECT_FALSE(src.isPlaying());

  src.setClip(nullptr);  // a missing clip plays nothing
  src.play();
  src.playOneShot(nullptr);
  // 0 is the id returned when no voice was started.
  EXPECT_EQ(sys->playOneShot(nullptr), 0u);
  EXPECT_TRUE(null->voices().empty());
}

TEST_F(NullAudio, PitchPlaysAResampledCopyAndRestartsALoop) {
  SoundSource walk(*sys);
  walk.setClip(hum);
  walk.setPitch(1.5f);
  walk.play();
  ASSERT_EQ(null->history().size(), 1u);
  EXPECT_FLOAT_EQ(null->history()[0].pitch, 1.5f);
  advance(0.19);
  EXPECT_TRUE(walk.isPlaying());
  advance(0.02);  // 0.3 s at pitch 1.5 lasts 0.2 s
  EXPECT_FALSE(walk.isPlaying());

  walk.setLoop(true);
  walk.play();
  walk.setPitch(1.502f);  // the same hundredth: no restart
  EXPECT_EQ(null->history().size(), 2u);
  walk.setPitch(2.0f);
  // A real pitch change starts the running loop again as a new voice: the history grows to 3,
  // while only one voice remains because the old one was stopped.
  EXPECT_EQ(null->history().size(), 3u);
  EXPECT_FLOAT_EQ(null->history().back().pitch, 2.0f);
  EXPECT_EQ(null->voices().size(), 1u);

  walk.playOneShot(jump);  // one-shots take the source's pitch
  EXPECT_FLOAT_EQ(null->history().back().pitch, 2.0f);
  sys->playOneShot(jump, 1.0f, 0.5f);
  // 0.3 s at pitch 0.5 lasts 0.6 s. The duration is read from the voice's clip, which is the
  // resampled copy and not jump itself.
  EXPECT_NEAR(null->voices().back().clip->duration(), 0.6, 1e-4);
}

TEST_F(NullAudio, PauseFreezesEverythingIncludingNewSounds) {
  SoundSource src(*sys);
  src.playOneShot(jump);
  sys->playMusic(hum, 0.5f);
  sys->pauseAll();
  // Starts during the pause: the voice exists but does not advance.
  src.playOneShot(jump);
  advance(1.0);
  EXPECT_TRUE(sys->paused());
  EXPECT_EQ(null->playingCount("jump"), 2u);
  EXPECT_DOUBLE_EQ(null->music()->elapsed, 0.0);
  sys->resumeAll();
  // Neither one-shot has used up any of its 0.3 s, so both end within this 0.31 s.
  advance(0.31);
  EXPECT_EQ(null->playingCount("jump"), 0u);
  EXPECT_TRUE(sys->isMusicPlaying());
}

TEST_F(NullAudio, APausedSourceHoldsUntilUnpausedWhateverTheGlobalPauseDoes) {
  SoundSource src(*sys);
  src.setClip(hum);
  src.play();
  src.playOneShot(jump);
  advance(0.1);
  src.pause();
  EXPECT_FALSE(src.isPlaying()) << "a paused source does not count as playing";
  sys->pauseAll();
  sys->resumeAll();
  advance(1.0);
  EXPECT_EQ(null->voices().size(), 2u) << "the global resume must not release a source's own pause";
  // Both voices stay at the 0.1 s reached before the source was paused, through the global resume
  // and a further second.
  for (const auto& v : null->voices()) EXPECT_NEAR(v.elapsed, 0.1, 1e-6);
  src.playOneShot(jump);  // a new one-shot on a paused source plays at once
  advance(0.31);
  // The new one-shot has run out; the two held voices are what remains.
  EXPECT_EQ(null->voices().size(), 2u);
  src.unPause();
  EXPECT_TRUE(src.isPlaying());
  // 0.1 + 0.21 = 0.31 s, just past the end of both clips.
  advance(0.21);
  EXPECT_TRUE(null->voices().empty());

  src.play();
  src.pause();
  src.play();  // play starts over, unpaused
  EXPECT_TRUE(src.isPlaying());
  src.pause();
  src.stop();
  // Stop clears the source's own pause as well, so the next play does not start held.
  EXPECT_FALSE(src.paused());
}

TEST_F(NullAudio, MusicChannelLoopsWithItsOwnVolume) {
  sys->playMusic(hum, 0.5f);
  // Far longer than the 0.3 s clip: music loops without being asked to.
  advance(2.0);
  ASSERT_TRUE(sys->isMusicPlaying());
  EXPECT_FLOAT_EQ(null->music()->gain, 0.5f);
  sys->setMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(null->music()->gain, 0.25f);
  sys->setMusicVolume(0.2f);
  EXPECT_FLOAT_EQ(null->music()->gain, 0.1f);
  EXPECT_FLOAT_EQ(sys->musicVolume(), 0.2f);

  sys->playMusic(jump);  // replaces, keeps the volume
  EXPECT_EQ(null->music()->clip.get(), jump.get());
  // With no volume given the 0.2 set before still holds, times the master of 0.5.
  EXPECT_FLOAT_EQ(null->music()->gain, 0.1f);
  EXPECT_EQ(sys->music(), jump);
  EXPECT_TRUE(null->voices().empty()) << "music is not a voice";
  sys->stopMusic();
  EXPECT_FALSE(sys->isMusicPlaying());
  EXPECT_EQ(null->playCount("hum"), 1u);
  EXPECT_TRUE(null->history()[0].music);
}

TEST_F(NullAudio, SourcesAndSystemMayEndInEitherOrder) {
  {
    SoundSource src(*sys);
    src.setClip(hum);
    src.setLoop(true);
    src.play();
    src.playOneShot(jump);
    EXPECT_EQ(sys->sourceCount(), 1u);
  }
  // Leaving the block destroyed the source, which took itself off the system's list and ended both
  // its loop and its one-shot.
  EXPECT_EQ(sys->sourceCount(), 0u);
  EXPECT_TRUE(null->voices().empty()) << "a destroyed source leaves nothing playing";

  auto late = std::make_unique<SoundSource>(*sys);
  late->setClip(hum);
  late->play();
  // Destroys the backend too, so null must not be used from here on. The source has to know that
  // its system is gone: the calls below do nothing.
  sys.reset();
  late->play();
  late->playOneShot(jump);
  late->setVolume(0.3f);
  EXPECT_FALSE(late->isPlaying());
  EXPECT_EQ(late->activeOneShots(), 0u);
  // The destructor must also cope with the missing system, having nothing left to unregister from.
  late.reset();
}

}  // namespace
}  // namespace fq
