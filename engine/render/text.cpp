/*
 * Renders styled strings to pictures and reuses them while they stay in use. render() looks up a
 * hash of text and style, and on a miss opens or reuses a font, draws the text and hands the
 * surface to the image store. The cache releases the pictures it added, so callers should ask
 * again each frame: that request is also what marks an entry as used. endFrame() advances the
 * clock those marks are measured by.
 */
#include "engine/render/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <functional>

#include "engine/core/log.h"

namespace fq {

namespace {

// Clamping before the cast keeps the result within a byte; 0.5 gives 127.5, which rounds to 128.
uint8_t channel(float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); }

uint64_t mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

}  // namespace

TextCache::TextCache(ImageStore& store, std::string regularFont, std::string boldFont)
    : store_(store), regularPath_(std::move(regularFont)), boldPath_(std::move(boldFont)) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) log::error("Text cannot be drawn: SDL_ttf did not start ({})", TTF_GetError());
}

TextCache::~TextCache() {
  for (auto& [key, e] : entries_) store_.release(e.image.image);
  // Failed opens are stored as null, hence the test. Fonts have to be closed before TTF_Quit().
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::font(int size, bool bold) {
  if (!ttfReady_) return nullptr;
  size = std::clamp(size, 1, 512);
  auto key = std::make_pair(size, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::string& path = bold ? boldPath_ : regularPath_;
  TTF_Font* f = TTF_OpenFont(path.c_str(), size);
  if (!f && !fontReported_[bold ? 1 : 0]) {
    fontReported_[bold ? 1 : 0] = true;
    log::error("Font could not be opened: {} ({})", path, TTF_GetError());
  }
  // Null is stored as well, so a font that failed to open is not tried again for this size and
  // weight.
  fonts_[key] = f;
  return f;
}

std::string TextCache::normaliseLineBreaks(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out.push_back('\n');
      // Skips the LF of a CR LF pair so that it counts once: "a\r\n\rb" becomes "a\n\nb".
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// Must use the same fields and colour rounding as sameStyle(), or equal styles could land in
// different slots. Bold takes bit 0 and alignment the bits above, so bold with Right gives 5.
uint64_t TextCache::hashOf(std::string_view text, const TextStyle& st) {
  uint64_t h = std::hash<std::string_view>{}(text);
  h = mix(h, uint64_t(st.size));
  h = mix(h, uint64_t(st.bold) | (uint64_t(st.align) << 1));
  h = mix(h, uint64_t(uint32_t(st.wrapWidth)));
  h = mix(h, (uint64_t(channel(st.color.r)) << 16) | (uint64_t(channel(st.color.g)) << 8) | channel(st.color.b));
  return h;
}

bool TextCache::sameStyle(const TextStyle& a, const TextStyle& b) {
  return a.size == b.size && a.bold == b.bold && a.align == b.align && a.wrapWidth == b.wrapWidth &&
         channel(a.color.r) == channel(b.color.r) && channel(a.color.g) == channel(b.color.g) &&
         channel(a.color.b) == channel(b.color.b);
}

TextImage TextCache::render(std::string_view utf8, const TextStyle& style) {
  if (utf8.empty()) return {};
  uint64_t h = hashOf(utf8, style);
  auto it = entries_.find(h);
  // The hash only picks the slot; text and style are compared because different inputs can share a
  // hash.
  if (it != entries_.end() && it->second.text == utf8 && sameStyle(it->second.style, style)) {
    it->second.lastUsed = frame_;
    return it->second.image;
  }
  TTF_Font* f = font(style.size, style.bold);
  if (!f) return {};

  std::string text = normaliseLineBreaks(utf8);
  int align = style.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
              : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                : TTF_WRAPPED_ALIGN_LEFT;
  // Alignment is state of the font, which other styles of the same size and weight share, so it is
  // set before each rendering.
  TTF_SetFontWrappedAlign(f, align);
  SDL_Color c{channel(style.color.r), channel(style.color.g), channel(style.color.b), 255};
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, Uint32(std::max(0, style.wrapWidth)));
  if (!s) {
    log::error("Text could not be rendered: {}", TTF_GetError());
    return {};
  }
  TextImage img{store_.add(s), 0, 0};
  img.width = store_.width(img.image);
  img.height = store_.height(img.image);

  if (it != entries_.end()) {
    // A hash collision with a different text: the newer one takes the slot.
    store_.release(it->second.image.image);
    // The old entry has to go first, because emplace() leaves an existing key unchanged.
    entries_.erase(it);
  }
  entries_.emplace(h, Entry{std::string(utf8), style, img, frame_});
  return img;
}

void TextCache::endFrame() {
  ++frame_;
  // Sweeps on every 60th call only, so removal can lag: with 180 frames kept, a text last used at
  // frame 0 survives the sweep at 180 and goes at 240.
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > keepFrames_) {
      store_.release(it->second.image.image);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace fq
