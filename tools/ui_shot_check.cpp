// Checks a screenshot against the UI dump written with it (--ui-dump): every expected text must
// have been drawn, lie inside the picture, and its box must really hold glyphs in the text's colour
// over something else (a box of one flat colour, or one the text's colour fills, is a failure).
// This proves the words are on screen where the widgets say, without reading pixels as letters.
//
//   fq_ui_shot_check SHOT.png DUMP.json [--absent TEXT]... TEXT...
//
// A TEXT matches a dumped text that equals it, or contains it when it starts with '~'. --absent
// texts must not be on screen (the other language's words, a panel that should be closed).
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* at(int x, int y) const { return &rgb[(size_t(y) * w + x) * 3]; }
};

bool matches(const std::string& want, const std::string& got) {
  if (!want.empty() && want[0] == '~') return got.find(want.substr(1)) != std::string::npos;
  return got == want;
}

// Share of the box's pixels near the text colour, and share that differs from it clearly.
struct Ink {
  double textLike = 0, other = 0;
};

Ink inkIn(const Image& img, int x0, int y0, int x1, int y1, const float color[3]) {
  long near = 0, far = 0, total = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const unsigned char* p = img.at(x, y);
      double d = 0;
      for (int c = 0; c < 3; ++c) d += std::pow(p[c] - color[c] * 255.0, 2);
      d = std::sqrt(d);
      if (d < 70)
        ++near;
      else if (d > 120)
        ++far;
      ++total;
    }
  if (total == 0) return {};
  return {double(near) / total, double(far) / total};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s SHOT.png DUMP.json [--absent TEXT]... TEXT...\n", argv[0]);
    return 2;
  }
  Image img;
  int n = 0;
  unsigned char* data = stbi_load(argv[1], &img.w, &img.h, &n, 3);
  if (!data) {
    std::fprintf(stderr, "can't read %s\n", argv[1]);
    return 2;
  }
  img.rgb.assign(data, data + size_t(img.w) * img.h * 3);
  stbi_image_free(data);
  nlohmann::json dump;
  try {
    std::ifstream f(argv[2]);
    dump = nlohmann::json::parse(f);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "can't read %s: %s\n", argv[2], e.what());
    return 2;
  }
  // Screenshots of a whole Xvfb screen hold the window at its top-left corner; the dump is in
  // window pixels, so the two agree as long as the window sits at (0, 0) or the shot is the window.
  int failures = 0;
  for (int i = 3; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--absent" && i + 1 < argc) {
      std::string t = argv[++i];
      for (const auto& e : dump)
        if (matches(t, e.value("text", ""))) {
          std::printf("FAIL  \"%s\" is on screen (%s) but should not be\n", t.c_str(), e.value("object", "").c_str());
          ++failures;
        }
      continue;
    }
    const nlohmann::json* found = nullptr;
    for (const auto& e : dump)
      if (matches(arg, e.value("text", ""))) found = &e;
    if (!found) {
      std::printf("FAIL  \"%s\" was not drawn\n", arg.c_str());
      ++failures;
      continue;
    }
    const auto& e = *found;
    float x = e["x"], y = e["y"], w = e["w"], h = e["h"];
    float color[3] = {e["color"][0], e["color"][1], e["color"][2]};
    int x0 = int(std::floor(x)), y0 = int(std::floor(y)), x1 = int(std::ceil(x + w)), y1 = int(std::ceil(y + h));
    if (x0 < 0 || y0 < 0 || x1 > img.w || y1 > img.h || w < 2 || h < 2) {
      std::printf("FAIL  \"%s\" box %d,%d..%d,%d is not inside the %dx%d picture\n", arg.c_str(), x0, y0, x1, y1, img.w,
                  img.h);
      ++failures;
      continue;
    }
    Ink ink = inkIn(img, x0, y0, x1, y1, color);
    bool ok = ink.textLike >= 0.03 && ink.textLike <= 0.85 && ink.other >= 0.10;
    std::printf("%s  \"%s\" at %d,%d %dx%d: %.0f%% text colour, %.0f%% background\n", ok ? "ok  " : "FAIL",
                e.value("text", "").c_str(), x0, y0, x1 - x0, y1 - y0, ink.textLike * 100, ink.other * 100);
    if (!ok) ++failures;
  }
  return failures ? 1 : 0;
}
