#pragma once
// CPU-side pictures shared by every draw device: sprites, tilesets, rendered text, generated masks.
//
// An ImageId names a slot; re-using a slot bumps its version, so a device that uploaded a texture
// for an older picture in the same slot notices and uploads again instead of drawing stale pixels.
// All surfaces are kept in one 32-bit format with alpha so devices never meet surprises. The store
// needs no window or renderer and works headless.
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace fq {

using ImageId = uint32_t;  // 0 = no picture

class ImageStore {
 public:
  ImageStore() = default;
  ~ImageStore();
  ImageStore(const ImageStore&) = delete;
  ImageStore& operator=(const ImageStore&) = delete;

  // Takes ownership of `surface` (converted to the store's format); returns 0 if it is null.
  ImageId add(SDL_Surface* surface);
  // Frees the picture; the id reads as invalid from here on. Releasing 0 or a stale id is a no-op.
  void release(ImageId id);

  bool valid(ImageId id) const;
  SDL_Surface* surface(ImageId id) const;
  // Changes whenever the slot's picture changes; 0 for an invalid id.
  uint32_t version(ImageId id) const;
  int width(ImageId id) const;
  int height(ImageId id) const;
  size_t liveCount() const { return live_; }

  // A small opaque magenta picture, made on first use, drawn wherever a picture is missing.
  ImageId placeholder();

 private:
  struct Slot {
    SDL_Surface* surface = nullptr;
    uint32_t version = 0;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
  ImageId placeholder_ = 0;
};

}  // namespace fq
