#pragma once
// The SDL_Renderer draw device, and the software canvas that renders headless into a surface.
//
// The device draws the world into an internal-resolution target texture (default 640x360) and
// scales it to the output once: on the software renderer this is far cheaper than filling every
// window pixel. The target keeps the internal height and follows the output's aspect ratio, so a
// wide window shows more world rather than stretched pixels. Given the raster density, the world
// is drawn at it 1:1 into as much of the target as the camera's view needs, and the zoom happens
// in that one stretch (see FrameDesc). Pictures from the image store are
// uploaded on first use and again only when their slot's version changes.
//
// SoftwareCanvas needs no window: it owns a surface and a software renderer over it, so tests and
// `--screenshot` read exactly the pixels a frame produced.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/image_store.h"
#include "engine/render/render_device.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;

namespace fq {

class SdlRenderDevice final : public RenderDevice {
 public:
  // Borrows `renderer`; it must outlive the device.
  SdlRenderDevice(SDL_Renderer* renderer, ImageStore& store);
  ~SdlRenderDevice() override;
  SdlRenderDevice(const SdlRenderDevice&) = delete;
  SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

  // Height of the internal target (its width follows the output's aspect); 0 draws straight
  // into the output.
  void setInternalResolution(int width, int height);
  // Whether renderFrame ends with SDL_RenderPresent (a window) or only flushes (a surface).
  void setPresent(bool present) { present_ = present; }
  // Drawn last, straight onto the output, just before presenting (the developer GUI).
  void setOverlay(std::function<void(SDL_Renderer*)> overlay) { overlay_ = std::move(overlay); }

  void renderFrame(const FrameDesc& frame) override;
  int targetWidth() const override;
  int targetHeight() const override;
  int outputWidth() const override;
  int outputHeight() const override;

  SDL_Renderer* renderer() const { return renderer_; }
  size_t uploadedTextures() const;
  // Items skipped because they were entirely off the target in the last frame.
  size_t culledLastFrame() const { return culled_; }
  // Where the last frame's time went, in milliseconds (for benchmarks).
  struct Times {
    double world = 0, stretch = 0, screen = 0, present = 0;
  };
  const Times& lastTimes() const { return times_; }

 private:
  struct Xform {
    float ox = 0, oy = 0, sx = 1, sy = 1;
    float px(float x) const { return ox + x * sx; }
    float py(float y) const { return oy + y * sy; }
  };
  struct Tex {
    SDL_Texture* texture = nullptr;
    uint32_t version = 0;
  };

  SDL_Texture* texture(ImageId id);
  SDL_Texture* scaledTexture(ImageId id, int sx, int sy, int sw, int sh, int w, int h);
  void dropUnusedScaled();
  bool ensureTarget(int w, int h);
  void drawList(const DrawList& list, const Xform& xf, int w, int h);
  void drawQuad(const DrawItem& it, const Xform& xf, int w, int h);
  void drawTriangles(const DrawList& list, const DrawItem& it, const Xform& xf);
  void drawTiles(const DrawItem& it, const Xform& xf, int w, int h);
  void drawDarkRoom(const DrawItem& it, const Xform& xf, int w, int h);
  SDL_Texture* lightMask();

  SDL_Renderer* renderer_;
  ImageStore& store_;
  std::vector<Tex> textures_;
  // Screen items (the HUD, menus) drawn at another size than their picture: a copy at the drawn
  // size, made once, so each frame draws them 1:1. Dropped when a frame goes by without them.
  struct Scaled {
    ImageId image = 0;
    uint32_t version = 0;
    int sx = 0, sy = 0, sw = 0, sh = 0;
    int w = 0, h = 0;
    SDL_Texture* texture = nullptr;
    uint64_t lastUsed = 0;
  };
  std::vector<Scaled> scaled_;
  uint64_t frameNumber_ = 0;
  bool screenPass_ = false;
  std::vector<SDL_Vertex> scratch_;  // reused between frames
  SDL_Texture* target_ = nullptr;
  int internalW_ = 0, internalH_ = 0;
  int targetW_ = 0, targetH_ = 0;
  SDL_Texture* lightMask_ = nullptr;
  bool present_ = true;
  bool exact_ = false;  // drawing the world 1:1 at the raster density this frame
  Times times_;
  size_t culled_ = 0;
  std::function<void(SDL_Renderer*)> overlay_;
};

class SoftwareCanvas {
 public:
  SoftwareCanvas(int width, int height, ImageStore& store);
  ~SoftwareCanvas();
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  bool ok() const { return device_ != nullptr; }
  SdlRenderDevice& device() { return *device_; }
  SDL_Surface* surface() const { return surface_; }
  int width() const;
  int height() const;

  // 0xAARRGGBB of a pixel (0 outside the canvas).
  uint32_t pixel(int x, int y) const;
  Color color(int x, int y) const;
  bool savePng(const std::string& path) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SdlRenderDevice* device_ = nullptr;
};

// Writes a surface as PNG; false (and an error line) on failure.
bool saveSurfacePng(SDL_Surface* surface, const std::string& path);

class RenderSystem;
// `--screenshot FILE`: draws the render subsystem's last built frame with the software renderer
// into a width x height picture (the world through an internal target of internalHeight, 0 for
// none) and writes it as PNG. Needs no window.
bool saveFrameScreenshot(RenderSystem& rs, int width, int height, int internalWidth, int internalHeight,
                         const std::string& path);

}  // namespace fq
