// svg_bake: rasterises SVG files to PNG with SDL2_image, the same rasteriser the game uses at run
// time, so a baked tileset looks in the level editor exactly as the SVG looks in the game.
//   svg_bake in.svg out.png [scale]
// scale multiplies the SVG's own width and height (default 1).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool naturalSize(const char* path, int& w, int& h) {
  SDL_RWops* rw = SDL_RWFromFile(path, "rb");
  if (!rw) return false;
  SDL_Surface* s = IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  if (!s) return false;
  w = s->w;
  h = s->h;
  SDL_FreeSurface(s);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: svg_bake in.svg out.png [scale]\n");
    return 2;
  }
  const double scale = argc == 4 ? std::atof(argv[3]) : 1.0;
  if (!(scale > 0 && scale <= 16)) {
    std::fprintf(stderr, "svg_bake: scale must be in (0, 16]\n");
    return 2;
  }
  int w = 0, h = 0;
  if (!naturalSize(argv[1], w, h)) {
    std::fprintf(stderr, "svg_bake: cannot read %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  w = static_cast<int>(w * scale + 0.5);
  h = static_cast<int>(h * scale + 0.5);
  SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!s) {
    std::fprintf(stderr, "svg_bake: cannot rasterise %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  const int rc = IMG_SavePNG(s, argv[2]);
  SDL_FreeSurface(s);
  if (rc != 0) {
    std::fprintf(stderr, "svg_bake: cannot write %s: %s\n", argv[2], IMG_GetError());
    return 1;
  }
  return 0;
}
