/*
 * Runs AudioSource components inside a real World whose audio goes to a null backend, and reads
 * the results back from that backend. Objects come from JSON templates or are built in code, and
 * world.step() moves both the game and the sound. The voices list shows what sounds now, while the
 * history keeps what was started. The last test leaves the audio subsystem out altogether.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/backend/audio_null.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace fq {
namespace {

constexpr const char* kCoin = "sounds/coin.sfx.json";
constexpr const char* kJump = "sounds/jump.sfx.json";

class AudioInWorld : public ::testing::Test {
 protected:
  // The cast is unchecked and relies on installNull having put a NullAudioBackend into the
  // subsystem.
  AudioInWorld() : audio(AudioSubsystem::installNull(world)), null(static_cast<NullAudioBackend&>(audio.backend())) {
    log::setEcho(false);
    log::clearRecent();
  }

  // Parses the template, then instantiates it. A parse error fails the test here, while an error
  // from instantiate goes to the caller through error. Returns null in both cases.
  GameObject* spawn(const std::string& templateJson, std::string* error = nullptr) {
    std::string parseError;
    auto def = parseTemplate(Json::parse(templateJson), "test", parseError);
    EXPECT_TRUE(def) << parseError;
    return def ? world.instantiate(*def, {}, error) : nullptr;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step();
  }
  // Gain of the last voice in the list, or -1 when nothing plays, a value none of the expected
  // gains has.
  float gain() const { return null.voices().empty() ? -1.0f : null.voices().back().gain; }

  // Must stay above the two references: members are initialised in this order, and installNull
  // needs a constructed world.
  World world;
  AudioSubsystem& audio;
  NullAudioBackend& null;
};

TEST_F(AudioInWorld, TemplateSourcePlaysOnAwakeWithItsFields) {
  GameObject* o = spawn(R"({"name":"Buzzer","components":[{"type":"AudioSource","clip":"sounds/coin.sfx.json",
    "volume":0.5,"pitch":1.5,"loop":true}]})");
  ASSERT_TRUE(o);
  auto* src = o->getComponent<AudioSource>();
  ASSERT_TRUE(src && src->source());
  EXPECT_TRUE(src->isPlaying());
  ASSERT_EQ(null.history().size(), 1u);
  EXPECT_EQ(null.history()[0].clip, kCoin);
  EXPECT_FLOAT_EQ(null.history()[0].gain, 0.5f);
  EXPECT_FLOAT_EQ(null.history()[0].pitch, 1.5f);
  EXPECT_TRUE(null.history()[0].loop);
  // The source loops, so it is still playing however short the clip is.
  frames(120);
  EXPECT_TRUE(src->isPlaying());

  o->setActive(false);
  EXPECT_TRUE(null.voices().empty()) << "an inactive object makes no sound";
  src->play();
  EXPECT_TRUE(null.voices().empty());
  o->setActive(true);
  EXPECT_TRUE(src->isPlaying()) << "play on awake plays at every enable";
  world.destroy(o);
  frames(1);
  EXPECT_TRUE(null.voices().empty());
}

TEST_F(AudioInWorld, SoundFieldsAreCheckedAndBrokenClipsPlayNothing) {
  std::string error;
  // The template itself parses, or spawn would fail the test; the wrong field type is found by
  // instantiate, which then returns null.
  EXPECT_FALSE(spawn(R"({"name":"Bad","components":[{"type":"AudioSource","clip":5}]})", &error));
  EXPECT_NE(error.find("expected a sound path"), std::string::npos) << error;

  GameObject* o = spawn(R"({"name":"Quiet","components":[{"type":"AudioSource","clip":"sounds/no_such.sfx.json"}]})");
  ASSERT_TRUE(o);
  // Second request for the same missing file, after the one made on awake. The log still holds a
  // single message.
  o->getComponent<AudioSource>()->playOneShot(AudioClipRef("sounds/no_such.sfx.json"));
  EXPECT_TRUE(null.history().empty());
  EXPECT_EQ(log::count("no_such.sfx.json"), 1u) << "a missing file is reported once";
}

TEST_F(AudioInWorld, SourceAddedAtRunTimeFollowsItsSetters) {
  GameObject& hero = world.createObject("Hero");
  auto& walk = hero.addComponent<AudioSource>();
  walk.setClip(AudioClipRef(kJump));
  walk.setLoop(true);
  walk.setVolume(0);
  walk.play();
  // Volume 0 is silent but still counts as playing.
  EXPECT_TRUE(walk.isPlaying());
  EXPECT_FLOAT_EQ(gain(), 0.0f);
  walk.setVolume(0.5f);
  EXPECT_FLOAT_EQ(gain(), 0.5f);
  walk.volume = 0.25f;  // a plain write waits for the next play
  EXPECT_FLOAT_EQ(gain(), 0.5f);
  // Play hands the public fields to the source again, which is when the plain write of 0.25 takes
  // effect.
  walk.play();
  EXPECT_FLOAT_EQ(gain(), 0.25f);
  walk.setMute(true);
  EXPECT_FLOAT_EQ(gain(), 0.0f);
  walk.pause();
  EXPECT_FALSE(walk.isPlaying());
  walk.unPause();
  EXPECT_TRUE(walk.isPlaying());
}

TEST_F(AudioInWorld, MasterVolumeFollowsTheArbiterAndTheSetting) {
  GameObject& o = world.createObject("Fx");
  auto& fx = o.addComponent<AudioSource>();
  fx.setClip(AudioClipRef(kCoin));
  fx.setLoop(true);
  fx.play();
  world.masterVolume().request("focus", 0.0f);
  // Changes to the master volume reach the voices during a frame, so each check steps the world
  // first.
  frames(1);
  EXPECT_FLOAT_EQ(gain(), 0.0f);
  world.masterVolume().release("focus");
  audio.setSettingsVolume(0.5f);
  frames(1);
  EXPECT_FLOAT_EQ(gain(), 0.5f);
  world.masterVolume().request("advert", 0.5f);
  frames(1);
  // The arbiter's value and the setting multiply: 0.5 x 0.5 = 0.25.
  EXPECT_FLOAT_EQ(gain(), 0.25f);
}

TEST_F(AudioInWorld, SoundsRunOnRealTimeAndStopOnlyForThePause) {
  GameObject& o = world.createObject("Fx");
  auto& fx = o.addComponent<AudioSource>();
  world.setTimeScale(0);  // the game's own pause freezes the game, not the sound
  fx.playOneShot(AudioClipRef(kJump));
  ASSERT_EQ(fx.activeOneShots(), 1u);
  // Read while the one-shot is alive; once it ends its voice leaves the list.
  double length = null.voices()[0].clip->duration();
  // The cast drops any part of a frame and the 2 makes up for it with one to spare. A 0.31 s clip
  // gives 18.6, cut to 18, so 20 frames are run.
  frames(static_cast<int>(length * 60) + 2);
  EXPECT_EQ(fx.activeOneShots(), 0u);

  fx.playOneShot(AudioClipRef(kJump));
  audio.pauseAll();
  // A second of frames passes under the pause without using up the sound, which still needs its
  // full length after the resume.
  frames(60);
  EXPECT_EQ(fx.activeOneShots(), 1u);
  audio.resumeAll();
  frames(static_cast<int>(length * 60) + 2);
  EXPECT_EQ(fx.activeOneShots(), 0u);
}

TEST_F(AudioInWorld, ClonesGetTheirOwnSource) {
  GameObject* o =
      spawn(R"({"name":"Buzzer","components":[{"type":"AudioSource","clip":"sounds/coin.sfx.json","loop":true}]})");
  ASSERT_TRUE(o);
  GameObject* copy = world.clone(*o);
  ASSERT_TRUE(copy);
  auto* a = o->getComponent<AudioSource>();
  auto* b = copy->getComponent<AudioSource>();
  ASSERT_NE(a->source(), b->source());
  EXPECT_TRUE(b->isPlaying());
  // Both sources loop, so neither voice can run out before the counts are taken.
  EXPECT_EQ(null.playingCount(kCoin), 2u);
  b->stop();
  EXPECT_TRUE(a->isPlaying());
}

// A plain TEST, as the fixture would install a subsystem. Without one the component has no source,
// and its calls do nothing and log nothing.
TEST(AudioWithoutSubsystem, SourcesAreSilentAndSayNothing) {
  log::setEcho(false);
  log::clearRecent();
  World world;
  GameObject& o = world.createObject("Fx");
  auto& fx = o.addComponent<AudioSource>();
  fx.setClip(AudioClipRef(kCoin));
  fx.play();
  fx.playOneShot(AudioClipRef(kJump));
  world.step();
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_EQ(fx.source(), nullptr);
  EXPECT_TRUE(log::recent().empty());
}

}  // namespace
}  // namespace fq
