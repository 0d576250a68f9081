#pragma once
// Sprites: a rectangle of a picture with a pivot and a size in world units.
//
// The library loads PNG and SVG files through SDL2_image. SVG is rasterised at the library's
// raster density (pixels per world unit) so that it is sharp on the internal target; PNG is used
// as drawn. Pictures are cached by path and raster size, so many sprites cut from one atlas, or
// loaded again, share one picture. A missing or unreadable file is reported once (per path) as an
// error and yields a visible magenta placeholder sprite; nothing throws and nothing crashes.
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/math.h"
#include "engine/render/image_store.h"

namespace fq {

struct SpriteDesc {
  std::string path;           // absolute, or relative to the library's content root
  float pixelsPerUnit = 100;  // source pixels (SVG user units) per world unit
  Vec2 pivot{0.5f, 0.5f};     // normalised in the sprite; (0,0) bottom-left, (1,1) top-right
  Rect sourceRect;            // sub-rectangle in source pixels (top-left origin); empty = all
};

struct Sprite {
  ImageId image = 0;
  Rect texRect;  // in the picture's pixels (top-left origin)
  Vec2 size;     // world units
  Vec2 pivot{0.5f, 0.5f};
  bool placeholder = false;
  std::string path;  // what it was loaded from (for clones, animation and logs)

  explicit operator bool() const { return image != 0; }
};

class SpriteLibrary {
 public:
  explicit SpriteLibrary(ImageStore& store);
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  void setContentRoot(std::string root) { contentRoot_ = std::move(root); }
  const std::string& contentRoot() const { return contentRoot_; }
  // SVG raster density in pixels per world unit; 0 rasterises at the file's own size.
  void setRasterPixelsPerUnit(float ppu) { rasterPpu_ = ppu; }
  float rasterPixelsPerUnit() const { return rasterPpu_; }

  Sprite load(const SpriteDesc& desc);
  Sprite load(const std::string& path) {
    SpriteDesc d;
    d.path = path;
    return load(d);
  }
  // A placeholder of `size` world units, centred.
  Sprite placeholder(Vec2 size = {1, 1});

  // The cached picture for a file at a raster scale (1 = the file's own size; a PNG at another
  // scale is a scaled copy of it); 0 when it cannot be read (reported once). Used by tile and
  // image layers, which cut their own rectangles.
  ImageId image(const std::string& path, float rasterScale, int* sourceW = nullptr, int* sourceH = nullptr);

  std::string resolve(const std::string& path) const;
  size_t cachedImages() const { return images_.size(); }
  ImageStore& store() { return store_; }

 private:
  struct Natural {
    int w = 0, h = 0;
  };
  bool naturalSize(const std::string& resolved, bool svg, Natural& out);

  ImageStore& store_;
  std::string contentRoot_;
  float rasterPpu_ = 0;
  std::map<std::tuple<std::string, int, int>, ImageId> images_;
  std::map<std::string, Natural> natural_;
  std::set<std::string> reported_;
};

}  // namespace fq
