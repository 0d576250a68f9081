#pragma once
// The earthquake post-pass on an SDL renderer (software or accelerated alike): the world target is
// copied to the output in thin horizontal bands, each shifted by the distortion's offset for its
// row, over an unshifted copy so the edges never show the clear colour. The world is the top-left
// worldW x worldH of its texture.
struct SDL_Renderer;
struct SDL_Texture;

namespace fq {

class ScreenDistortion;

void drawDistorted(SDL_Renderer* renderer, SDL_Texture* world, int worldW, int worldH, const ScreenDistortion& d);

}  // namespace fq
