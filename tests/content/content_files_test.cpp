// The shipped content files themselves: sounds and music render audibly without clipping, SVG art
// rasterises, baked PNGs are not stale against their SVG, tilesets match their images, animation
// clips and controllers load.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "content/support/content_walk.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/synth.h"

namespace fq {
namespace {

namespace fs = std::filesystem;
using contenttest::contentDir;
using contenttest::filesEndingIn;
using contenttest::readJson;

// Peak is the largest absolute sample, from 0 to 32768; clippedFraction is a share from 0 to 1.
struct Loudness {
  int peak = 0;
  double clippedFraction = 0;
};

Loudness measure(const std::vector<int16_t>& pcm) {
  Loudness l;
  size_t clipped = 0;
  for (int16_t s : pcm) {
    // Widened to int first because -32768 has no positive counterpart in 16 bits.
    int a = std::abs(static_cast<int>(s));
    l.peak = std::max(l.peak, a);
    // Both ends of the range count as clipped: 32767 and, from the negative side, 32768.
    if (a >= 32767) ++clipped;
  }
  // An empty rendering gives 0 instead of dividing by zero; its peak of 0 then fails the loudness
  // checks.
  l.clippedFraction = pcm.empty() ? 0 : static_cast<double>(clipped) / pcm.size();
  return l;
}

// The peak check catches a sound that parses but renders to near silence. The clipping limit
// tolerates a few stray samples: out of 10000, 9 may sit at full scale but 10 fail.
TEST(ContentSounds, EveryEffectParsesAndIsAudibleWithoutClipping) {
  auto files = filesEndingIn("sounds", ".sfx.json");
  ASSERT_FALSE(files.empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f.string());
    SfxParams p;
    std::string err;
    ASSERT_TRUE(parseSfx(readJson(f), p, err)) << err;
    Loudness l = measure(renderSfx(p));
    EXPECT_GT(l.peak, 3000) << "too quiet to hear in the mix";
    EXPECT_LT(l.clippedFraction, 0.001) << "the layers add up past full scale";
  }
}

TEST(ContentSounds, EveryTuneParsesAndDoesNotClip) {
  auto files = filesEndingIn("music", ".music.json");
  ASSERT_FALSE(files.empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f.string());
    MusicParams p;
    std::string err;
    ASSERT_TRUE(parseMusic(readJson(f), p, err)) << err;
    Loudness l = measure(renderMusic(p));
    // The floor is twice that of the effects, and the clipping limit half, so a tune is held to a
    // stricter standard on both counts.
    EXPECT_GT(l.peak, 6000);
    EXPECT_LT(l.clippedFraction, 0.0005);
  }
}

// A tune heard for a whole level grates if it comes round every few seconds.
TEST(ContentSounds, TunesTheGamePlaysRunAtLeastAMinuteBeforeTheyLoop) {
  std::vector<std::string> tunes;
  std::vector<fs::path> sources = filesEndingIn("templates", ".json");
  auto levels = filesEndingIn("levels", ".tmj");
  sources.insert(sources.end(), levels.begin(), levels.end());
  // Tunes are gathered from the templates and levels that refer to them, so a music file nobody
  // uses is free to be shorter. One named in several places is simply checked again.
  for (const auto& f : sources)
    for (const std::string& p : contenttest::contentPathsIn(readJson(f)))
      if (p.ends_with(".music.json")) tunes.push_back(p);
  ASSERT_FALSE(tunes.empty());
  for (const auto& t : tunes) {
    SCOPED_TRACE(t);
    MusicParams p;
    std::string err;
    ASSERT_TRUE(parseMusic(readJson(contentDir() / t), p, err)) << err;
    // Length is steps times seconds per step: 480 steps of 0.125 s last exactly 60 s and pass,
    // while 479 fail.
    EXPECT_GE(p.totalSteps * p.stepSeconds(), 60.0);
    EXPECT_LE(p.totalSteps * p.stepSeconds(), 120.0);
  }
}

// The helpers bring every picture to one pixel layout, so the tests can read bytes directly.
// Surfaces they return belong to the caller, who must free them.
struct SdlImage : ::testing::Test {
  static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
  // Takes over the surface it is given and frees it after converting. Null passes through, so a
  // failed load can be handed in directly.
  static SDL_Surface* rgba(SDL_Surface* s) {
    if (!s) return nullptr;
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which is why alpha is
    // found at offset 3.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
  }
  static SDL_Surface* loadSvg(const fs::path& p, int w = 0, int h = 0) {
    SDL_RWops* rw = SDL_RWFromFile(p.string().c_str(), "rb");
    if (!rw) return nullptr;
    // A width of 0 renders at the SVG's own size; a positive one asks for the given size. The SVG
    // loaders leave the stream open, so it is closed here.
    SDL_Surface* s = w > 0 ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    return rgba(s);
  }
  static double opaqueFraction(SDL_Surface* s) {
    size_t n = 0;
    for (int y = 0; y < s->h; ++y) {
      // Rows are pitch bytes apart, which may be more than width times 4 because of padding.
      const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < s->w; ++x) n += row[x * 4 + 3] > 200;
    }
    return static_cast<double>(n) / (static_cast<double>(s->w) * s->h);
  }
};

TEST_F(SdlImage, EverySvgRasterisesToAVisiblePicture) {
  std::vector<fs::path> files = filesEndingIn("sprites", ".svg");
  auto tiles = filesEndingIn("tilesets", ".svg");
  files.insert(files.end(), tiles.begin(), tiles.end());
  ASSERT_FALSE(files.empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f.string());
    SDL_Surface* s = loadSvg(f);
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_GT(s->w, 0);
    // A file the rasteriser cannot follow (unsupported elements) comes out blank.
    EXPECT_GT(opaqueFraction(s), 0.02);
    SDL_FreeSurface(s);
  }
}

// The level editor reads the PNG, the game may read either: a PNG not re-baked after its SVG was
// edited shows different art in the editor and in the game.
TEST_F(SdlImage, BakedPngsMatchTheSvgTheyCameFrom) {
  // Counts the pairs really compared, so the test cannot pass by finding no PNG with an SVG beside
  // it.
  int compared = 0;
  for (const char* folder : {"tilesets", "sprites"}) {
    for (const auto& png : filesEndingIn(folder, ".png")) {
      fs::path svg = fs::path(png).replace_extension(".svg");
      if (!fs::exists(svg)) continue;
      SCOPED_TRACE(png.string());
      SDL_Surface* baked = rgba(IMG_Load(png.string().c_str()));
      ASSERT_NE(baked, nullptr) << IMG_GetError();
      // Rendered at the PNG's size, so an image baked at another scale can still be compared byte
      // for byte.
      SDL_Surface* fresh = loadSvg(svg, baked->w, baked->h);
      ASSERT_NE(fresh, nullptr);
      ASSERT_EQ(fresh->w, baked->w);
      ASSERT_EQ(fresh->h, baked->h);
      size_t differ = 0;
      for (int y = 0; y < baked->h; ++y) {
        const uint8_t* a = static_cast<const uint8_t*>(baked->pixels) + y * baked->pitch;
        const uint8_t* b = static_cast<const uint8_t*>(fresh->pixels) + y * fresh->pitch;
        // Each colour and alpha byte is compared separately, and a difference of up to 8 is
        // forgiven as rounding or edge smoothing.
        for (int i = 0; i < baked->w * 4; ++i) differ += std::abs(a[i] - b[i]) > 8;
      }
      // The share is taken over all bytes: a 256 by 256 image has 262144, so up to 262 may differ.
      EXPECT_LT(static_cast<double>(differ) / (baked->w * baked->h * 4.0), 0.001)
          << "re-bake it with tools/art/bake.sh";
      SDL_FreeSurface(baked);
      SDL_FreeSurface(fresh);
      ++compared;
    }
  }
  EXPECT_GT(compared, 0);
}

TEST_F(SdlImage, TilesetsDescribeTheirImageTruthfully) {
  auto files = filesEndingIn("tilesets", ".tsj");
  ASSERT_FALSE(files.empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f.string());
    auto ts = readJson(f);
    ASSERT_TRUE(ts.is_object());
    // The image path is relative to the tileset file, so it is resolved against that file's
    // folder.
    SDL_Surface* img = IMG_Load((f.parent_path() / ts.value("image", "")).string().c_str());
    ASSERT_NE(img, nullptr) << IMG_GetError();
    EXPECT_EQ(img->w, ts.value("imagewidth", 0));
    EXPECT_EQ(img->h, ts.value("imageheight", 0));
    const int tw = ts.value("tilewidth", 0), th = ts.value("tileheight", 0), cols = ts.value("columns", 0);
    const int margin = ts.value("margin", 0), spacing = ts.value("spacing", 0);
    // These two stop the test before the divisions below could divide by zero.
    ASSERT_GT(tw, 0);
    ASSERT_GT(th, 0);
    // a wrong count here shifts every tile after the first row onto the wrong picture
    EXPECT_EQ(cols, (img->w - 2 * margin + spacing) / (tw + spacing));
    // An upper bound only, since the last row may be partly empty. One spacing is added because
    // the last tile has no gap after it: with margin 1, spacing 2 and 32-pixel tiles, a height of
    // 272 gives 272 / 34 = 8 rows.
    EXPECT_LE(ts.value("tilecount", 0), cols * ((img->h - 2 * margin + spacing) / (th + spacing)));
    SDL_FreeSurface(img);
  }
}

// Loading alone is not enough for a controller: each state must also resolve to a clip. Clip files
// are then loaded on their own, which covers those no controller uses.
TEST(ContentAnimation, EveryControllerLoadsWithItsClips) {
  auto files = filesEndingIn("anim", ".controller.json");
  ASSERT_FALSE(files.empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f.string());
    std::string err;
    auto c = AnimatorController::load(f.string(), err);
    ASSERT_NE(c, nullptr) << err;
    for (size_t s = 0; s < c->states.size(); ++s)
      EXPECT_NE(c->clipOf(static_cast<int>(s)), nullptr) << "state " << c->states[s].name << " plays nothing";
  }
  for (const auto& f : filesEndingIn("anim", ".clip.json")) {
    SCOPED_TRACE(f.string());
    std::string err;
    EXPECT_TRUE(AnimationClip::load(f.string(), err).has_value()) << err;
  }
}

}  // namespace
}  // namespace fq
