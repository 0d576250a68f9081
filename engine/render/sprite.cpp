#include "engine/render/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/content_root.h"
#include "engine/core/log.h"

namespace fq {

namespace {

constexpr int kMaxRasterSide = 4096;

bool isSvg(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".svg";
}

int rasterSide(int natural, float scale) { return std::clamp(int(std::lround(natural * scale)), 1, kMaxRasterSide); }

}  // namespace

SpriteLibrary::SpriteLibrary(ImageStore& store) : store_(store), contentRoot_(fq::contentRoot().string()) {}

SpriteLibrary::~SpriteLibrary() {
  for (auto& [key, id] : images_) store_.release(id);
}

std::string SpriteLibrary::resolve(const std::string& path) const {
  if (path.empty() || path[0] == '/' || contentRoot_.empty()) return path;
  return contentRoot_ + "/" + path;
}

bool SpriteLibrary::naturalSize(const std::string& resolved, bool svg, Natural& out) {
  if (auto it = natural_.find(resolved); it != natural_.end()) {
    out = it->second;
    return true;
  }
  // A file that failed once is not read again: animation may ask for it every frame.
  if (reported_.count(resolved)) return false;
  // SDL2_image offers no way to read an SVG's size without rasterising it once; this happens at
  // load time only, and the result is cached.
  SDL_Surface* s = IMG_Load(resolved.c_str());
  if (!s) {
    if (reported_.insert(resolved).second)
      log::error("Sprite image could not be loaded: {} ({})", resolved, IMG_GetError());
    return false;
  }
  out = {s->w, s->h};
  natural_[resolved] = out;
  if (!svg) {
    // The decoded PNG is the picture at scale 1; keep it rather than decoding it twice.
    auto key = std::make_tuple(resolved, s->w, s->h);  // add() may free s
    images_[key] = store_.add(s);
  } else {
    SDL_FreeSurface(s);
  }
  return true;
}

ImageId SpriteLibrary::image(const std::string& path, float rasterScale, int* sourceW, int* sourceH) {
  std::string resolved = resolve(path);
  bool svg = isSvg(resolved);
  Natural natural;
  if (!naturalSize(resolved, svg, natural)) return 0;
  if (sourceW) *sourceW = natural.w;
  if (sourceH) *sourceH = natural.h;
  if (!(rasterScale > 0)) rasterScale = 1;
  int w = rasterSide(natural.w, rasterScale), h = rasterSide(natural.h, rasterScale);
  auto key = std::make_tuple(resolved, w, h);
  if (auto it = images_.find(key); it != images_.end() && store_.valid(it->second)) return it->second;

  SDL_Surface* s = nullptr;
  if (svg) {
    SDL_RWops* rw = SDL_RWFromFile(resolved.c_str(), "rb");
    if (rw) {
      s = IMG_LoadSizedSVG_RW(rw, w, h);
      SDL_RWclose(rw);
    }
  } else if (w != natural.w || h != natural.h) {
    // A PNG wanted at another density (a tileset or a background drawn at the target's) is
    // scaled once here, nearest texel as drawing would, so that every frame draws it 1:1: scaled
    // copies are what the software renderer does slowest.
    ImageId original = image(path, 1);
    if (SDL_Surface* from = original ? store_.surface(original) : nullptr) {
      s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
      SDL_GetSurfaceBlendMode(from, &mode);
      SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
      if (s && SDL_BlitScaled(from, nullptr, s, nullptr) != 0) {
        SDL_FreeSurface(s);
        s = nullptr;
      }
      SDL_SetSurfaceBlendMode(from, mode);
    }
  } else {
    s = IMG_Load(resolved.c_str());
  }
  if (!s) {
    if (reported_.insert(resolved).second)
      log::error("Sprite image could not be loaded: {} ({})", resolved, IMG_GetError());
    return 0;
  }
  ImageId id = store_.add(s);
  images_[key] = id;
  return id;
}

Sprite SpriteLibrary::placeholder(Vec2 size) {
  Sprite sp;
  sp.image = store_.placeholder();
  sp.texRect = {0, 0, float(store_.width(sp.image)), float(store_.height(sp.image))};
  sp.size = size;
  sp.placeholder = true;
  return sp;
}

Sprite SpriteLibrary::load(const SpriteDesc& desc) {
  float ppu = desc.pixelsPerUnit;
  if (!(ppu > 0)) {
    log::error("Sprite {} has pixels per unit {}; using 100", desc.path, ppu);
    ppu = 100;
  }
  bool svg = isSvg(desc.path);
  // Raster pixels per natural pixel: 36 per unit over a sprite's 100 gives 0.36, so an SVG 200
  // wide is rasterised at 72.
  float scale = (svg && rasterPpu_ > 0) ? rasterPpu_ / ppu : 1.0f;
  int naturalW = 0, naturalH = 0;
  ImageId id = image(desc.path, scale, &naturalW, &naturalH);

  Rect src = desc.sourceRect;
  bool whole = src.w <= 0 || src.h <= 0;
  Sprite sp;
  if (!id) {
    // The placeholder keeps the world size the source rectangle asks for, or one unit square when
    // there is none.
    Vec2 size = whole ? Vec2{1, 1} : Vec2{src.w / ppu, src.h / ppu};
    sp = placeholder(size);
  } else {
    if (whole) src = {0, 0, float(naturalW), float(naturalH)};
    // sourceRect is in natural pixels, texRect in raster pixels. For an SVG 200 wide rasterised at
    // 72, sx is 0.36 and x 100 becomes 36. size divides natural pixels by ppu, which keeps the
    // world size independent of the raster density.
    float sx = float(store_.width(id)) / float(naturalW), sy = float(store_.height(id)) / float(naturalH);
    sp.image = id;
    sp.texRect = {src.x * sx, src.y * sy, src.w * sx, src.h * sy};
    sp.size = {src.w / ppu, src.h / ppu};
  }
  sp.pivot = desc.pivot;
  sp.path = desc.path;
  return sp;
}

}  // namespace fq
