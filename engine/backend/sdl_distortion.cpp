#include "engine/backend/sdl_distortion.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/screen_distortion.h"

namespace fq {

void drawDistorted(SDL_Renderer* renderer, SDL_Texture* world, int worldW, int worldH, const ScreenDistortion& d) {
  // The world fills the top-left worldW x worldH of its target, which may be larger.
  const SDL_Rect whole{0, 0, worldW, worldH};
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0 || outW <= 0 || outH <= 0 || worldH <= 0) {
    SDL_RenderCopy(renderer, world, &whole, nullptr);
    return;
  }
  SDL_RenderCopy(renderer, world, &whole, nullptr);
  // Bands of 3 target rows: fine enough to read as a wave, few enough to stay cheap in software.
  constexpr int kBand = 3;
  const float scaleY = float(outH) / float(worldH);
  const float dy = d.offsetY() * float(outH);
  for (int y = 0; y < worldH; y += kBand) {
    const int h = std::min(kBand, worldH - y);
    const float v = (float(y) + 0.5f * float(h)) / float(worldH);
    const SDL_Rect src{0, y, worldW, h};
    const SDL_FRect dst{d.offsetX(v) * float(outW), float(y) * scaleY + dy, float(outW), float(h) * scaleY + 0.5f};
    SDL_RenderCopyF(renderer, world, &src, &dst);
  }
}

}  // namespace fq
