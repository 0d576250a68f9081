/*
 * Tests how clips are made and kept: pitch-shifted copies, decoded WAV and Ogg Vorbis files,
 * cached paths and rendered music. Tone clips or file bytes built in memory go in, and most
 * results are judged by measured frequency, peak and length, with tolerances for resampling and
 * lossy decoding. Tests that write files share a fixture that gives each its own directory and
 * clears the recent log, because some of them count files or log messages. The music test also
 * redirects the cache folder through the environment, which outlives a test and so has to be put
 * back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "audio/support/pcm_probe.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_cache.h"
#include "engine/core/log.h"

namespace fq {
namespace {

namespace fs = std::filesystem;
using test::measuredFrequency;
using test::peak;
using test::toneClip;

// Each test gets an empty directory named after it, so tests run side by side in separate
// processes do not meet each other's files.
class ClipFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("fq_audio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that died before TearDown leaves its files behind; they would upset tests that count
    // files.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    log::setEcho(false);
    // The log outlives a single test, and the cache test expects a message exactly once, so older
    // records must go first.
    log::clearRecent();
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path write(const std::string& name, const std::string& bytes) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the path is returned.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }

  fs::path dir_;
};

// A WAV file of a 441 Hz sine in the given sample format: 8 = unsigned 8-bit, 16, 32 = float.
std::string wavBytes(int bits, int channels, int rate, double seconds) {
  // Zero seconds gives zero frames and thus a well-formed header with no samples, which is how
  // empty.wav is made.
  const int frames = static_cast<int>(seconds * rate), bytesPer = bits / 8;
  std::string data;
  for (int i = 0; i < frames; ++i) {
    // Half amplitude: 0.5 * 32767 is about 16384, the peak the layout test looks for in each
    // format.
    double v = 0.5 * std::sin(6.283185307179586 * 441.0 * i / rate);
    // Channels are interleaved and carry the same value, so folding four of them down to two can
    // keep the level.
    for (int c = 0; c < channels; ++c) {
      if (bits == 8) {
        // Silence in 8-bit WAV is 128, not 0. A value of 0.5 gives 128 + 63.5, rounded to 192,
        // which only fits a byte when it is unsigned.
        data.push_back(static_cast<char>(static_cast<uint8_t>(std::lround(128 + v * 127))));
      } else if (bits == 16) {
        int16_t s = static_cast<int16_t>(std::lround(v * 32767));
        data.append(reinterpret_cast<const char*>(&s), 2);
      } else {
        float f = static_cast<float>(v);
        data.append(reinterpret_cast<const char*>(&f), 4);
      }
    }
  }
  // Copies the host's byte order, which is what RIFF wants on a little-endian machine.
  auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  // Format tag 3 means float samples and 1 means integer PCM. The last fields are derived: 16-bit
  // stereo at 44100 Hz has 4 bytes a frame and 176400 bytes a second.
  std::string fmt = u16(bits == 32 ? 3 : 1) + u16(static_cast<uint16_t>(channels)) + u32(static_cast<uint32_t>(rate)) +
                    u32(static_cast<uint32_t>(rate * channels * bytesPer)) +
                    u16(static_cast<uint16_t>(channels * bytesPer)) + u16(static_cast<uint16_t>(bits));
  // The RIFF size counts what follows it: 4 for "WAVE", 8 + 16 for the format chunk and 8 plus the
  // data, so 36 for a sound without samples.
  return "RIFF" + u32(static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + data.size())) + "WAVEfmt " +
         u32(static_cast<uint32_t>(fmt.size())) + fmt + "data" + u32(static_cast<uint32_t>(data.size())) + data;
}

// Half a second is 22050 frames; at pitch 1.5 the copy has 14700 frames and sounds at 661.5 Hz.
// One frame of slack covers rounding of the length.
TEST(ClipPitch, ResampledCopyLastsOneOverPitchAndSoundsHigher) {
  auto clip = toneClip("tone", 0.5);
  for (float pitch : {0.5f, 0.75f, 1.5f, 2.0f, 3.0f}) {
    SCOPED_TRACE(pitch);
    auto copy = clip->atPitch(pitch);
    EXPECT_NEAR(static_cast<double>(copy->frames()), clip->frames() / pitch, 1.0);
    EXPECT_NEAR(measuredFrequency(copy->samples(), 1, 0, 0, copy->duration()), 441 * pitch, 441 * pitch * 0.02);
    EXPECT_EQ(copy->name(), "tone");
    EXPECT_FLOAT_EQ(copy->pitch(), pitch);
  }
}

// Pitch is rounded to two decimals before lookup, so 1.504 and 1.496 both find the 1.50 copy while
// 1.51 gets another. Equal pointers prove sharing, not just equal sound.
TEST(ClipPitch, CopiesAreCachedPerHundredthAndClamped) {
  auto clip = toneClip("tone", 0.2);
  EXPECT_EQ(clip->atPitch(1.0f).get(), clip.get());
  // NaN cannot be rounded or clamped to a useful pitch, so it must give the clip itself, like
  // pitch 1.
  EXPECT_EQ(clip->atPitch(std::nanf("")).get(), clip.get());
  auto a = clip->atPitch(1.5f);
  EXPECT_EQ(clip->atPitch(1.504f), a);
  EXPECT_EQ(clip->atPitch(1.496f), a);
  EXPECT_NE(clip->atPitch(1.51f), a);
  // A pitch of zero or below would need an endless copy.
  EXPECT_NEAR(static_cast<double>(clip->atPitch(0.0f)->frames()), clip->frames() / AudioClip::kMinPitch, 1.0);
  EXPECT_EQ(clip->atPitch(-3.0f), clip->atPitch(0.0f));
  EXPECT_EQ(clip->atPitch(100.0f), clip->atPitch(AudioClip::kMaxPitch));
}

TEST(ClipPitch, StereoChannelsStayApart) {
  auto tone = toneClip("t", 0.2, 2);
  std::vector<int16_t> leftOnly = tone->samples();
  // Odd indexes are the right channel. With it zeroed, a resampler that blends neighbouring
  // samples instead of neighbouring frames would leak sound into it, hence the exact 0 below.
  for (size_t i = 1; i < leftOnly.size(); i += 2) leftOnly[i] = 0;
  auto clip = std::make_shared<AudioClip>("left", std::move(leftOnly), 2);
  auto copy = clip->atPitch(1.7f);
  EXPECT_EQ(copy->channels(), 2);
  // Just under the tone's amplitude of 16000, since interpolation may miss the very top of the
  // wave.
  EXPECT_GT(peak(copy->samples(), 2, 0, 0, copy->duration()), 15000);
  EXPECT_EQ(peak(copy->samples(), 2, 1, 0, copy->duration()), 0);
}

TEST_F(ClipFiles, WavFilesOfEveryCommonLayoutLoadAsEngineSamples) {
  // Four channels must come out as two, and the rates other than 44100 Hz must be resampled
  // without changing length or pitch.
  struct {
    int bits, channels, rate, expectChannels;
  } cases[] = {{8, 1, 22050, 1}, {16, 1, 44100, 1}, {16, 2, 44100, 2}, {32, 2, 48000, 2}, {16, 4, 32000, 2}};
  for (auto c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bits << " bit, " << c.channels << " ch, " << c.rate << " Hz");
    ClipLoad r = loadAudioClip(write("tone.wav", wavBytes(c.bits, c.channels, c.rate, 0.5)), "tone");
    // Has to be fatal, because the lines below dereference the clip.
    ASSERT_TRUE(r.clip) << r.error;
    EXPECT_EQ(r.clip->channels(), c.expectChannels);
    EXPECT_NEAR(r.clip->duration(), 0.5, 0.002);
    // The window stays 10 ms clear of both ends, so edge effects and a slightly short clip do not
    // disturb the count.
    EXPECT_NEAR(measuredFrequency(r.clip->samples(), r.clip->channels(), 0, 0.01, 0.49), 441, 6);
    EXPECT_NEAR(peak(r.clip->samples(), r.clip->channels(), 0, 0.01, 0.49), 16384, 1500);
  }
}

// No backend or audio system is opened here, so decoding has to work without one.
TEST(ClipOgg, VorbisFileDecodesWithoutADevice) {
  ClipLoad r = loadAudioClip(fs::path(FQ_TEST_DIR) / "audio/fixtures/tone_441hz_48k_mono.ogg", "tone");
  ASSERT_TRUE(r.clip) << r.error;
  EXPECT_EQ(r.clip->channels(), 1);
  EXPECT_NEAR(r.clip->duration(), 0.5, 0.01);  // 0.5 s at 48 kHz, now at 44.1 kHz
  EXPECT_NEAR(measuredFrequency(r.clip->samples(), 1, 0, 0.05, 0.45), 441, 6);
}

TEST_F(ClipFiles, BrokenFilesAreReportedByFileNameWithoutThrowing) {
  const std::pair<std::string, std::string> files[] = {
      {"broken.sfx.json", "{\"layers\": [ {\"wave\": \"sine\" "},
      {"sinus.sfx.json", R"({"layers":[{"wave":"sinus"}]})"},
      {"tie.music.json", R"({"voices":{"a":{}},"patterns":{"p":{"a":"- C4"}},"sequence":["p"]})"},
      {"garbage.wav", "RIFF....not a wave at all"},
      {"garbage.ogg", "OggS but nothing after it"},
      {"empty.wav", wavBytes(16, 1, 44100, 0)},
      {"song.mp3", "ID3"},
  };
  // One entry more than the files written: absent.wav is never created and so reaches the failure
  // to open.
  const std::pair<std::string, std::string> expected[] = {
      {"broken.sfx.json", ": not valid JSON"},
      {"sinus.sfx.json", ": layers[0].wave: unknown oscillator 'sinus'"},
      {"tie.music.json", ": patterns.p.a: step 0: '-' holds a note"},
      {"garbage.wav", ": not a readable WAV file"},
      {"garbage.ogg", ": not a readable Ogg Vorbis file"},
      {"empty.wav", ": the sound is empty"},
      {"song.mp3", ": unsupported kind of sound file"},
      {"absent.wav", ": cannot open the file"},
  };
  for (const auto& [name, bytes] : files) write(name, bytes);
  for (const auto& [name, message] : expected) {
    ClipLoad r = loadAudioClip(dir_ / name, name);
    EXPECT_FALSE(r.clip) << name;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test:
    // full path, then message, with further detail allowed after it.
    EXPECT_EQ(r.error.rfind((dir_ / name).string() + message, 0), 0u) << r.error;
  }
}

TEST_F(ClipFiles, CacheLoadsEachPathOnceAndReportsAFailureOnce) {
  write("beep.sfx.json", R"({"layers":[{"duration":0.1}]})");
  write("bad.sfx.json", R"({"layers":[{"wave":"sinus"}]})");
  // Relative names are looked up below this directory.
  ClipCache cache(dir_);
  auto beep = cache.get("beep.sfx.json");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->name(), "beep.sfx.json");
  EXPECT_EQ(cache.get("beep.sfx.json"), beep);
  EXPECT_EQ(cache.get("./beep.sfx.json"), beep) << "one file, one clip, however the path is spelled";
  EXPECT_TRUE(cache.get((dir_ / "beep.sfx.json").string())) << "absolute paths are taken as they are";

  // Asked for twice on purpose: the failure must be remembered as well, or the count below would
  // be 2.
  EXPECT_FALSE(cache.get("bad.sfx.json"));
  EXPECT_FALSE(cache.get("bad.sfx.json"));
  EXPECT_EQ(log::count("bad.sfx.json: layers[0].wave: unknown oscillator 'sinus'"), 1u);
  EXPECT_TRUE(log::contains(log::Level::Error, (dir_ / "bad.sfx.json").string()));
}

TEST(ClipContent, EveryShippedSoundAndMusicFileLoads) {
  size_t loaded = 0;
  for (const char* folder : {"sounds", "music"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(FQ_CONTENT_DIR) / folder)) {
      std::string name = entry.path().filename().string();
      // Markdown notes may lie beside the sounds; anything else found there has to load.
      if (entry.path().extension() == ".md") continue;
      ClipLoad r = loadAudioClip(entry.path(), name);
      EXPECT_TRUE(r.clip) << r.error;
      if (r.clip) {
        // A file can parse and still render silence, so a peak of at least about 3% of full scale
        // is asked for.
        EXPECT_GT(peak(r.clip->samples(), r.clip->channels(), 0, 0, r.clip->duration()), 1000) << name;
      }
      ++loaded;
    }
  }
  // Without this, empty folders would pass with nothing checked.
  EXPECT_GT(loaded, 0u);
}

}  // namespace
}  // namespace fq

namespace fq {
namespace {

// Rendered music is kept in the cache folder by content: a second load reads the same samples
// back, a damaged cache file is rendered again (and replaced), other content gets its own file.
TEST_F(ClipFiles, MusicIsRenderedOncePerContentIntoTheCacheFolder) {
  const fs::path cache = dir_ / "cache";
  const char* before = std::getenv("XDG_CACHE_HOME");
  // Copied because the pointer from getenv may not survive the setenv below; afterwards `before`
  // only tells whether the variable was set.
  const std::string saved = before ? before : "";
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  const std::string tune = R"({"voices":{"a":{}},"patterns":{"p":{"a":"C4 E4 G4 -"}},"sequence":["p"]})";
  const std::string other = R"({"voices":{"a":{}},"patterns":{"p":{"a":"D4 F4 A4 -"}},"sequence":["p"]})";
  // With an error code the iterator comes back empty when the folder does not exist yet, instead
  // of throwing.
  auto files = [&] {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(cache / "flintquake" / "music", ec)) out.push_back(e.path());
    return out;
  };

  ClipLoad first = synthesizeClip(tune, ".music.json", "tune");
  ASSERT_TRUE(first.clip) << first.error;
  // Fatal, since front() on an empty list is undefined.
  ASSERT_EQ(files().size(), 1u);
  const fs::path file = files().front();
  ClipLoad again = synthesizeClip(tune, ".music.json", "tune");
  ASSERT_TRUE(again.clip);
  EXPECT_EQ(again.clip->samples(), first.clip->samples());
  EXPECT_EQ(again.clip->channels(), first.clip->channels());

  // Cut short: not trusted, rendered again and written whole.
  fs::resize_file(file, fs::file_size(file) / 2);
  ClipLoad repaired = synthesizeClip(tune, ".music.json", "tune");
  ASSERT_TRUE(repaired.clip);
  EXPECT_EQ(repaired.clip->samples(), first.clip->samples());
  // A whole file is 20 bytes plus two for each 16-bit sample, so the halved file must have been
  // replaced, not merely ignored.
  EXPECT_EQ(fs::file_size(file), 20 + first.clip->samples().size() * 2);

  // Same structure and length as the first tune with other notes, so the content has to tell them
  // apart.
  ClipLoad second = synthesizeClip(other, ".music.json", "other");
  ASSERT_TRUE(second.clip);
  EXPECT_NE(second.clip->samples(), first.clip->samples());
  EXPECT_EQ(files().size(), 2u);

  // A variable that was not set must be unset again; an empty value is not the same as none.
  if (before)
    setenv("XDG_CACHE_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace fq
