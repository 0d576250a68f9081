#pragma once
// Text: UTF-8 strings (Latin and Cyrillic) rendered with the DejaVu fonts through SDL2_ttf into
// pictures of the image store, for the UI and for floating texts in the world.
//
// Line breaks may be LF or CR LF (a lone CR counts as one too); lines are aligned left, centre or
// right inside the text's width. Rendered text is cached by string, size, weight, alignment, wrap
// width and colour (RGB). Alpha is not part of the key: it is applied when the text is drawn, so a
// fading text reuses one picture instead of making one per frame. Looking up a cached text does
// not allocate; texts unused for a while are dropped at endFrame().
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/render/font_find.h"
#include "engine/render/image_store.h"

typedef struct _TTF_Font TTF_Font;

namespace fq {

enum class TextAlign : uint8_t { Left, Center, Right };

struct TextStyle {
  int size = 24;  // pixels
  Color color = Color::white();
  bool bold = false;
  TextAlign align = TextAlign::Left;
  int wrapWidth = 0;  // pixels; 0 breaks only at line breaks
};

struct TextImage {
  ImageId image = 0;  // 0 for an empty string or when no font could be opened
  int width = 0, height = 0;
};

class TextCache {
 public:
  explicit TextCache(ImageStore& store, std::string regularFont = regularFontFile(),
                     std::string boldFont = boldFontFile());
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  TextImage render(std::string_view utf8, const TextStyle& style);
  // The font for a size and weight (opened on first use); null if the file cannot be opened
  // (reported once).
  TTF_Font* font(int size, bool bold);

  // Advances the cache clock; texts not drawn for `keepFrames` frames are released.
  void endFrame();
  void setKeepFrames(uint32_t frames) { keepFrames_ = frames; }
  size_t cachedTexts() const { return entries_.size(); }

  // LF and CR LF and lone CR all become LF.
  static std::string normaliseLineBreaks(std::string_view utf8);

 private:
  struct Entry {
    std::string text;
    TextStyle style;
    TextImage image;
    uint64_t lastUsed = 0;
  };
  static uint64_t hashOf(std::string_view text, const TextStyle& style);
  static bool sameStyle(const TextStyle& a, const TextStyle& b);

  ImageStore& store_;
  std::string regularPath_, boldPath_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  bool fontReported_[2] = {false, false};
  std::unordered_map<uint64_t, Entry> entries_;
  uint64_t frame_ = 0;
  uint32_t keepFrames_ = 180;
  bool ttfReady_ = false;
};

}  // namespace fq
