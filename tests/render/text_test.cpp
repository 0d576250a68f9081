// Text: Cyrillic glyphs and pixels, line breaks, and the cache's key.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "render/support/canvas.h"

namespace fq::test {
namespace {

TEST_F(CanvasTest, CyrillicTextRendersInsideItsBox) {
  TextStyle style;
  style.size = 28;
  TextImage img = text.render("Привет, мир! Ёлка", style);
  ASSERT_NE(img.image, 0u);
  Rect box{20, 40, float(img.width), float(img.height)};
  screen.addScreenRect(box, img.image, {0, 0, box.w, box.h}, Color::white(), {});
  render();
  int lit = 0, outside = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // The mask drops the alpha byte, so a pixel with any colour at all counts as lit; even a
      // faint glyph edge outside the box would fail the test.
      bool on = (canvas.pixel(x, y) & 0xffffff) != 0;
      if (box.contains({float(x), float(y)}))
        lit += on;
      else
        outside += on;
    }
  EXPECT_GT(lit, img.width * img.height / 20) << "glyphs cover a fair part of their box";
  EXPECT_EQ(outside, 0);
}

TEST_F(CanvasTest, FontsProvideEveryCyrillicLetter) {
  for (bool bold : {false, true}) {
    TTF_Font* f = text.font(20, bold);
    ASSERT_NE(f, nullptr);
    // This range is the 64 letters from А to я. Ё and ё lie outside it in Unicode, so they are
    // checked on their own.
    for (uint32_t ch = 0x0410; ch <= 0x044F; ++ch) EXPECT_TRUE(TTF_GlyphIsProvided32(f, ch)) << std::hex << ch;
    EXPECT_TRUE(TTF_GlyphIsProvided32(f, 0x0401)) << "Ё";
    EXPECT_TRUE(TTF_GlyphIsProvided32(f, 0x0451)) << "ё";
  }
}

TEST_F(CanvasTest, LineBreaksInEitherFormMakeTheSameLines) {
  TextStyle style;
  TextImage one = text.render("Строка", style);
  TextImage lf = text.render("Строка\nдва", style);
  TextImage crlf = text.render("Строка\r\nдва", style);
  ASSERT_NE(one.image, 0u);
  EXPECT_GE(lf.height, one.height * 2 - 2);
  EXPECT_EQ(crlf.height, lf.height);
  EXPECT_EQ(crlf.width, lf.width);
  // CR LF must become one break rather than two, and a lone CR counts as a break as well.
  EXPECT_EQ(TextCache::normaliseLineBreaks("a\r\nb\rc\nd\r\n"), "a\nb\nc\nd\n");
}

TEST_F(CanvasTest, AlignmentPlacesShortLinesInsideTheWidestOne) {
  // Returns the first column with alpha above 128 in one row of the second line, or -1 if there is
  // none. The row lies a quarter of the height up from the bottom: row 48 of 64, halfway down the
  // lower line.
  auto firstLitColumnOfLastLine = [&](TextAlign align) {
    TextStyle style;
    style.align = align;
    TextImage img = text.render("WWWWWWWW\nii", style);
    SDL_Surface* s = store.surface(img.image);
    int y = img.height - img.height / 4;
    for (int x = 0; x < s->w; ++x) {
      uint32_t p = static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x];
      if ((p >> 24) > 128) return x;
    }
    return -1;
  };
  int left = firstLitColumnOfLastLine(TextAlign::Left);
  int centre = firstLitColumnOfLastLine(TextAlign::Center);
  int right = firstLitColumnOfLastLine(TextAlign::Right);
  // Ruling out -1 here is enough for all three, as the other two must be larger still.
  ASSERT_GE(left, 0);
  EXPECT_LT(left, centre);
  EXPECT_LT(centre, right);
}

TEST_F(CanvasTest, TextCacheKeysOnStringSizeAndColourButNotAlpha) {
  TextStyle white;
  TextStyle faded = white;
  faded.color.a = 0.25f;
  TextStyle red = white;
  red.color = Color::red();
  TextStyle big = white;
  big.size = 40;
  ImageId a = text.render("Очки: 100", white).image;
  EXPECT_EQ(text.render("Очки: 100", white).image, a);
  EXPECT_EQ(text.render("Очки: 100", faded).image, a) << "alpha is applied when drawn";
  EXPECT_NE(text.render("Очки: 100", red).image, a);
  EXPECT_NE(text.render("Очки: 100", big).image, a);
  EXPECT_NE(text.render("Очки: 200", white).image, a);
  // The four entries are white, red, size 40 and the text with 200; the faded style shares the
  // white one.
  EXPECT_EQ(text.cachedTexts(), 4u);
}

TEST_F(CanvasTest, UnusedTextsAreReleased) {
  text.setKeepFrames(30);
  TextStyle style;
  ImageId kept = text.render("kept", style).image;
  ImageId dropped = text.render("dropped", style).image;
  // 120 frames go well past the 30 set above. Rendering one text in each frame renews it, while
  // the other is left to expire.
  for (int frame = 0; frame < 120; ++frame) {
    text.render("kept", style);
    text.endFrame();
  }
  EXPECT_TRUE(store.valid(kept));
  EXPECT_FALSE(store.valid(dropped));
  EXPECT_EQ(text.cachedTexts(), 1u);
  EXPECT_EQ(text.render("", style).image, 0u);
}

}  // namespace
}  // namespace fq::test
