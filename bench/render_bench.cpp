// Frame time of drawing 2000 sprites into the 640x360 internal target with SDL's software
// renderer, headless: once as a raw draw list, once through renderer components and the render
// subsystem (collect, sort, draw); and a menu of 60 buttons with labels through the UI (layout,
// pointer routing, drawing at 1280x720). Also counts heap allocations in steady frames.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/backend/sdl_render.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSprites = 2000;
// Frames that run in full but are not recorded, so that first-use costs stay out of the steady
// figures.
constexpr int kWarmup = 20;
constexpr int kFrames = 200;

// A soft disc with an outline: per-pixel alpha, like the game's art.
fq::ImageId makeDisc(fq::ImageStore& store, int size, Uint8 r, Uint8 g, Uint8 b) {
  // This format keeps alpha in the top byte, then red, green and blue, which is the layout the
  // pixel loop packs by hand.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_LockSurface(s);
  float half = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distance of the pixel's centre from the disc's, with 1 at the rim. For size 36, pixel (0,
      // 18) gives about 0.97 and becomes opaque outline, (18, 18) gives 0.04 and gets the fill at
      // alpha 220, and the corner gives 1.37 and stays clear.
      float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
      Uint32 a = d > 1 ? 0 : (d > 0.85f ? 255 : 220);
      Uint32 rgb = d > 0.85f ? 0x202020u : (Uint32(r) << 16 | Uint32(g) << 8 | b);
      // The pitch is in bytes and may include padding, so a row's start is found from pitch / 4
      // and not from the width.
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = a << 24 | rgb;
    }
  SDL_UnlockSurface(s);
  return store.add(s);
}

struct Stats {
  double meanMs, p50Ms, p95Ms, maxMs;
};

// Sorts the caller's samples in place and needs at least one. With 200 samples, p50 is element
// 100, p95 is element 190 and the maximum is element 199.
Stats summarise(std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double v : ms) sum += v;
  return {sum / ms.size(), ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back()};
}

void print(const char* what, const Stats& s, double allocsPerFrame) {
  std::printf("%-44s mean %6.2f ms  p50 %6.2f  p95 %6.2f  max %6.2f  (%.0f fps)  allocations/frame %.1f\n", what,
              s.meanMs, s.p50Ms, s.p95Ms, s.maxMs, 1000.0 / s.meanMs, allocsPerFrame);
}

}  // namespace

int main() {
  fq::log::setEcho(false);
  // Set before the first canvas is made, because SDL reads this hint when it creates a renderer.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");

  // --- raw draw list ---
  {
    fq::ImageStore store;
    fq::SoftwareCanvas canvas{640, 360, store};
    if (!canvas.ok()) return 1;
    fq::ImageId discs[4] = {makeDisc(store, 36, 220, 80, 60), makeDisc(store, 24, 60, 160, 220),
                            makeDisc(store, 48, 90, 200, 90), makeDisc(store, 18, 230, 210, 70)};
    // A fixed seed places the same sprites in every run, so that results can be compared.
    fq::Random rng(42);
    struct Item {
      fq::Sprite sprite;
      fq::Vec2 pos, vel;
      float rot;
    };
    std::vector<Item> items(kSprites);
    for (Item& it : items) {
      // Has to stay within 0 to 3, as it picks one of the four discs.
      int k = rng.range(0, 4);
      int px = store.width(discs[k]);
      it.sprite.image = discs[k];
      it.sprite.texRect = {0, 0, float(px), float(px)};
      // 36 pixels make one world unit, so the 18-pixel disc is half a unit wide and the 48-pixel
      // one about 1.33.
      it.sprite.size = {px / 36.0f, px / 36.0f};
      it.pos = {rng.range(-9.0f, 9.0f), rng.range(-5.0f, 5.0f)};
      it.vel = {rng.range(-1.0f, 1.0f), rng.range(-1.0f, 1.0f)};
      // About one sprite in ten is rotated; the rest keep an angle of exactly 0.
      it.rot = rng.chance(0.1f) ? rng.range(0.0f, 360.0f) : 0;
    }
    fq::DrawList list;
    // Room for all the sprites up front keeps the list from growing during the frames.
    list.reserve(kSprites + 16, 64);
    fq::FrameDesc f;
    // The frame description holds a pointer, so it is set up once and sees whatever the list
    // contains when each frame is drawn.
    f.world = &list;
    f.clearColor = fq::Color{0.3f, 0.5f, 0.8f, 1};
    std::vector<double> ms;
    long allocs = 0;
    for (int frame = 0; frame < kWarmup + kFrames; ++frame) {
      long a0 = gAllocations.load();
      auto t0 = Clock::now();
      list.clear();
      for (size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        // A fixed step of 1/60, not the measured time, so the scene in a given frame is the same
        // on a slow machine and a fast one.
        it.pos += it.vel * (1.0f / 60);
        // Every seventh sprite is mirrored by a negative x scale. The last part of the sort key is
        // the index, which is unique, so no two keys are equal: sprite 7 gets 1, 2, 7.
        list.addSprite(it.sprite, {it.pos, it.rot, {(i % 7) ? 1.0f : -1.0f, 1}}, fq::Color::white(), false, false,
                       {int(i % 3), int(i % 5), uint32_t(i)});
      }
      list.sort();
      canvas.device().renderFrame(f);
      double dt = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      if (frame >= kWarmup) {
        ms.push_back(dt);
        allocs += gAllocations.load() - a0;
      }
    }
    print("2000 sprites, draw list -> software 640x360", summarise(ms), double(allocs) / kFrames);
  }

  // --- the same through components and the render subsystem ---
  {
    fq::World world{42};
    auto& rs = world.addSubsystem(std::make_unique<fq::RenderSystem>());
    // The canvas draws from the render system's own image store. The discs below go into that same
    // store, because their ids are looked up there.
    fq::SoftwareCanvas canvas{640, 360, rs.images()};
    rs.setDevice(&canvas.device());
    world.createObject("Main Camera").addComponent<fq::Camera>();
    fq::ImageId discs[2] = {makeDisc(rs.images(), 36, 220, 80, 60), makeDisc(rs.images(), 24, 60, 160, 220)};
    fq::Random rng(7);
    std::vector<fq::GameObject*> objects;
    for (int i = 0; i < kSprites; ++i) {
      fq::GameObject& o = world.createObject("s");
      o.transform().setPosition(fq::Vec2{rng.range(-9.0f, 9.0f), rng.range(-5.0f, 5.0f)});
      auto& sr = o.addComponent<fq::SpriteRenderer>();
      fq::Sprite s;
      s.image = discs[i % 2];
      float px = float(rs.images().width(s.image));
      s.texRect = {0, 0, px, px};
      s.size = {px / 36, px / 36};
      s.path = "generated";
      sr.setSprite(s);
      // Orders run from 0 to 3 while images alternate, so each order holds a single image: even
      // orders the first disc, odd ones the second.
      sr.sortingOrder = i % 4;
      objects.push_back(&o);
    }
    std::vector<double> ms;
    long allocs = 0;
    for (int frame = 0; frame < kWarmup + kFrames; ++frame) {
      // Objects move before the clock and the counter are read, so changing the transforms is not
      // part of the figure.
      for (size_t i = 0; i < objects.size(); ++i) objects[i]->transform().translate({(i % 2 ? 0.01f : -0.01f), 0});
      long a0 = gAllocations.load();
      auto t0 = Clock::now();
      // Called directly and not through a world step, which limits the measurement to the render
      // system's own work.
      rs.draw(world);
      double dt = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      if (frame >= kWarmup) {
        ms.push_back(dt);
        allocs += gAllocations.load() - a0;
      }
    }
    print("2000 SpriteRenderers, render subsystem", summarise(ms), double(allocs) / kFrames);
  }
  // --- a menu: 60 buttons with labels, one finger held down, drawn at window resolution ---
  {
    fq::World world{42};
    auto& rs = world.addSubsystem(std::make_unique<fq::RenderSystem>());
    auto& ui = world.addSubsystem(std::make_unique<fq::UiSystem>());
    fq::Input input;
    input.setWindowSize(1280, 720);
    ui.setInput(&input);
    ui.attachToRenderer(rs);
    fq::SoftwareCanvas canvas{1280, 720, rs.images()};
    // The world keeps its 640x360 target although the canvas is 1280x720, the size at which the
    // interface is drawn.
    canvas.device().setInternalResolution(640, 360);
    rs.setDevice(&canvas.device());
    world.createObject("Main Camera").addComponent<fq::Camera>();
    fq::GameObject& root = world.createObject("Canvas");
    root.addComponent<fq::Canvas>();
    for (int i = 0; i < 60; ++i) {
      fq::GameObject& b = world.createObject("button", &root);
      auto& r = b.addComponent<fq::UiRect>();
      // Ten columns and six rows, 100 apart. Button 37 is in column 7 and row 3, so its centre is
      // (200, 50). The offsets below make each button 90 by 80, which leaves gaps between
      // neighbours.
      fq::Vec2 c{-500.0f + 100.0f * float(i % 10), -250.0f + 100.0f * float(i / 10)};
      r.offsetMin = c - fq::Vec2{45, 40};
      r.offsetMax = c + fq::Vec2{45, 40};
      b.addComponent<fq::UiImage>().color = fq::Color{0.2f, 0.3f, 0.6f, 1};
      b.addComponent<fq::UiButton>();
      fq::GameObject& label = world.createObject("label", &b);
      label.addComponent<fq::UiRect>().stretch();
      auto& t = label.addComponent<fq::UiText>();
      // The number makes every label different, so no two buttons show the same text.
      t.text = "Уровень " + std::to_string(i + 1);
      t.fontSize = 18;
      t.alignment = fq::TextAlign::Center;
    }
    // The finger goes down once and is never lifted. The moves in the loop use the same id, 1, and
    // so continue this touch.
    input.touch(1, fq::TouchAction::Down, {0.5f, 0.5f});
    std::vector<double> ms;
    long allocs = 0;
    for (int frame = 0; frame < kWarmup + kFrames; ++frame) {
      long a0 = gAllocations.load();
      auto t0 = Clock::now();
      // Jumps between 0.3 and 0.7 of the width on alternate frames, so the pointer is in a new
      // place every time and has to be routed again.
      input.touch(1, fq::TouchAction::Move, {0.3f + 0.4f * float(frame % 2), 0.5f});
      // The touch is passed in first, then the input frame begins, and only then does the world
      // step, so that the step works with this frame's position.
      input.beginFrame();
      world.step();
      double dt = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      if (frame >= kWarmup) {
        ms.push_back(dt);
        allocs += gAllocations.load() - a0;
      }
    }
    print("60 labelled buttons, UI frame at 1280x720", summarise(ms), double(allocs) / kFrames);
  }
  return 0;
}
