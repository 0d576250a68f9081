/*
 * Drives the SDL_mixer backend, by default on SDL's dummy driver, so that voices, music, pausing
 * and channel reuse run against a real mixing thread without a sound card. The fixture opens a new
 * backend for each test, which uses it directly or hands it to an AudioSystem. Since playback runs
 * in real time, a fixed delay shows that something still plays and polling shows that it ended.
 * Only one backend can be open at once, so the order of closing and opening matters.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "audio/support/pcm_probe.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/backend/audio_null.h"
#include "engine/backend/audio_sdl_mixer.h"
#include "engine/core/log.h"

namespace fq {
namespace {

using test::toneClip;

// Waits in real time (the device mixes on its own thread) until `done`, for at most five seconds:
// a loaded CI machine may starve the mixing thread, but never for that long.
template <class F>
bool eventually(F done) {
  // 500 waits of 10 ms make the five seconds; the call after the loop catches a change during the
  // last wait.
  for (int i = 0; i < 500; ++i) {
    if (done()) return true;
    SDL_Delay(10);
  }
  return done();
}

class SdlMixer : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // CTest sets it; so does a plain run of the binary
    log::setEcho(false);
    log::clearRecent();
    std::string error;
    backend = SdlMixerBackend::open(error);
    // A fatal failure here keeps the test body from running with a null backend.
    ASSERT_TRUE(backend) << error;
  }
  std::unique_ptr<SdlMixerBackend> backend;
};

TEST_F(SdlMixer, PlaysASynthesizedClipToItsEnd) {
  // Ownership moves to the system, so the fixture's pointer is null from here on. The source is
  // declared later and is therefore destroyed first.
  AudioSystem sys(std::move(backend));
  auto jump = sys.clip("sounds/jump.sfx.json");
  ASSERT_TRUE(jump);
  SoundSource src(sys);
  src.setClip(jump);
  src.setPitch(1.3f);
  src.play();
  EXPECT_TRUE(src.isPlaying());
  EXPECT_TRUE(eventually([&] { return !src.isPlaying(); })) << "the device never finished the clip";
  src.playOneShot(jump, 0.5f);
  EXPECT_EQ(src.activeOneShots(), 1u);
  EXPECT_FALSE(log::contains(log::Level::Error, "audio"));
}

TEST_F(SdlMixer, LoopsStopsPausesAndKeepsMusicApart) {
  auto shortClip = toneClip("blip", 0.05);
  VoiceId loop = backend->play(shortClip, 0.5f, true);
  ASSERT_NE(loop, 0u);
  // Three times the clip's 50 ms, so only a looping voice can still be playing.
  SDL_Delay(150);
  EXPECT_TRUE(backend->isPlaying(loop));
  backend->stop(loop);
  EXPECT_FALSE(backend->isPlaying(loop));

  backend->playMusic(toneClip("tune", 0.05, 2), 0.5f);
  backend->setPaused(true);
  VoiceId once = backend->play(shortClip, 1.0f, false);
  SDL_Delay(150);
  EXPECT_TRUE(backend->isPlaying(once)) << "a sound started while paused waits";
  backend->setPaused(false);
  EXPECT_TRUE(eventually([&] { return !backend->isPlaying(once); }));
  EXPECT_TRUE(backend->isMusicPlaying()) << "music loops";

  VoiceId held = backend->play(shortClip, 1.0f, false);
  // The voice is now held twice, by its own pause and by the global one; lifting one must leave
  // the other in force.
  backend->setVoicePaused(held, true);
  backend->setPaused(true);
  backend->setPaused(false);
  SDL_Delay(150);
  EXPECT_TRUE(backend->isPlaying(held)) << "the global resume must not release a held voice";
  backend->setVoicePaused(held, false);
  EXPECT_TRUE(eventually([&] { return !backend->isPlaying(held); }));
  backend->stopMusic();
  EXPECT_FALSE(backend->isMusicPlaying());
}

TEST_F(SdlMixer, ManyOverlappingVoicesGetTheirOwnChannels) {
  auto clip = toneClip("hum", 1.0);
  backend->playMusic(clip, 1.0f);
  std::set<VoiceId> voices;
  for (int i = 0; i < 70; ++i) {
    VoiceId v = backend->play(clip, 0.1f, true);
    ASSERT_NE(v, 0u) << "voice " << i;
    voices.insert(v);
  }
  EXPECT_EQ(voices.size(), 70u);
  // 70 voices and the music need 71 channels at once.
  EXPECT_GE(backend->channelCount(), 71);
  for (VoiceId v : voices) EXPECT_TRUE(backend->isPlaying(v));
  EXPECT_TRUE(backend->isMusicPlaying()) << "voices never take the music channel";
  VoiceId first = *voices.begin();
  backend->stop(first);
  // Stopping one voice frees a channel that this one may take, so ids must differ even where the
  // channel is the same.
  VoiceId reused = backend->play(clip, 0.1f, false);
  EXPECT_FALSE(backend->isPlaying(first)) << "an old id must not follow its channel to a new voice";
  EXPECT_TRUE(backend->isPlaying(reused));
}

TEST_F(SdlMixer, ChunksOfClipsThatAreGoneAreFreed) {
  // Each clip dies at the end of its round. Cleaning up may lag behind, so the limit is half of
  // the 300 rather than zero.
  for (int i = 0; i < 300; ++i) {
    auto clip = toneClip("tmp", 0.01);
    backend->stop(backend->play(clip, 0.1f, false));
  }
  EXPECT_LT(backend->cachedChunks(), 150u);
}

TEST_F(SdlMixer, WithoutADeviceTheGameRunsOnTheNullBackend) {
  std::string error;
  // The fixture's backend is still open and blocks a second one.
  EXPECT_FALSE(SdlMixerBackend::open(error)) << "SDL_mixer is global: only one backend at a time";
  EXPECT_FALSE(error.empty());
  auto fallback = openAudioBackend();
  EXPECT_STREQ(fallback->name(), "null");
  EXPECT_TRUE(log::contains(log::Level::Warning, "no sound device"));

  // Closed first, so that the next failure comes from the driver name and not from a backend still
  // in use.
  backend.reset();
  const char* old = SDL_getenv("SDL_AUDIODRIVER");
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  log::clearRecent();
  auto none = openAudioBackend();
  // SetUp made sure the variable has a value, so writing the copy back is enough.
  setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  EXPECT_STREQ(none->name(), "null");
  EXPECT_TRUE(log::contains(log::Level::Warning, "no sound device"));

  auto again = openAudioBackend();
  EXPECT_STREQ(again->name(), "sdl_mixer") << "closing frees the device for the next backend";
}

}  // namespace
}  // namespace fq
