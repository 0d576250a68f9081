/*
 * Owns SDL surfaces in numbered slots and hands out ids one above the slot index, leaving 0 for no
 * picture. add() converts a surface to the common format and fills a freed slot before growing the
 * list; release() frees the surface and queues its slot for reuse. The accessors go through
 * valid() and answer null or 0 for an empty slot.
 */
#include "engine/render/image_store.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace fq {

namespace {
constexpr Uint32 kStoreFormat = SDL_PIXELFORMAT_ARGB8888;
}

ImageStore::~ImageStore() {
  for (Slot& s : slots_)
    if (s.surface) SDL_FreeSurface(s.surface);
}

ImageId ImageStore::add(SDL_Surface* surface) {
  if (!surface) return 0;
  if (surface->format->format != kStoreFormat) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, kStoreFormat, 0);
    // The source is freed whether or not the conversion worked, so the caller must not touch it
    // after add(), even when 0 comes back.
    SDL_FreeSurface(surface);
    if (!converted) {
      log::error("Could not convert a picture: {}", SDL_GetError());
      return 0;
    }
    surface = converted;
  }
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = uint32_t(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.surface = surface;
  ++s.version;
  ++live_;
  return index + 1;
}

void ImageStore::release(ImageId id) {
  if (!valid(id)) return;
  Slot& s = slots_[id - 1];
  SDL_FreeSurface(s.surface);
  s.surface = nullptr;
  // Filling and emptying both count: a slot goes 1, 2, then 3 when reused.
  ++s.version;
  free_.push_back(id - 1);
  --live_;
  // Forgotten here, or a later picture in this slot would be returned as the placeholder.
  if (id == placeholder_) placeholder_ = 0;
}

bool ImageStore::valid(ImageId id) const { return id > 0 && id <= slots_.size() && slots_[id - 1].surface; }

SDL_Surface* ImageStore::surface(ImageId id) const { return valid(id) ? slots_[id - 1].surface : nullptr; }

uint32_t ImageStore::version(ImageId id) const { return valid(id) ? slots_[id - 1].version : 0; }

int ImageStore::width(ImageId id) const { return valid(id) ? slots_[id - 1].surface->w : 0; }

int ImageStore::height(ImageId id) const { return valid(id) ? slots_[id - 1].surface->h : 0; }

ImageId ImageStore::placeholder() {
  if (valid(placeholder_)) return placeholder_;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, kStoreFormat);
  if (!s) return 0;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
  placeholder_ = add(s);
  return placeholder_;
}

}  // namespace fq
