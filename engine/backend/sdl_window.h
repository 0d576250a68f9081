#pragma once
// The game window over SDL2: title "Flintquake", resizable, desktop fullscreen on --fullscreen or
// F11, and the choice of SDL renderer.
//
// Renderer choice: `auto` takes an accelerated renderer only on a real GPU driver. Without one
// (Xvfb, Mesa's llvmpipe, the dummy video driver) an OpenGL renderer costs several times more CPU
// than SDL's software renderer over a plain framebuffer (SDL_FRAMEBUFFER_ACCELERATION=0), so auto
// falls back to that. A machine with no GPU device at all is known without making an OpenGL
// renderer; one with a device is probed and the renderer dropped if it turns out to be software. `software` and
// `accelerated` force a kind; SDL silently substitutes a renderer it cannot make, so the window always checks and logs
// what it actually got. VSync is off on the software renderer: the main loop paces itself.
#include <string>
#include <string_view>

#include "engine/backend/sdl_render.h"
#include "engine/platform/app_events.h"

union SDL_Event;
struct SDL_Window;

namespace fq {

enum class RendererChoice { Auto, Software, Accelerated };

struct WindowSettings {
  std::string title = "Flintquake";
  int width = 1280, height = 720;
  bool fullscreen = false;
  RendererChoice renderer = RendererChoice::Auto;
  int internalWidth = 640, internalHeight = 360;  // 0x0 draws at window resolution
};

bool parseRendererChoice(std::string_view text, RendererChoice& out);
// "WxH" with both sides 1..8192 (or "0x0"); anything else is refused.
bool parseResolution(std::string_view text, int& w, int& h);
const char* rendererChoiceName(RendererChoice c);

// Reads --fullscreen, --renderer auto|software|accelerated and --internal-res WxH (also in the
// --name=value form) from argv, leaving other arguments alone. A bad value is an error (returned
// in `error`, settings unchanged for that option) rather than a silent default.
bool parseWindowArguments(int argc, const char* const* argv, WindowSettings& settings, std::string& error);

class SdlWindow {
 public:
  explicit SdlWindow(ImageStore& store);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Starts SDL video if needed, makes the window and renderer. False (with `error`) on failure.
  bool open(const WindowSettings& settings, std::string* error = nullptr);
  void close();
  bool isOpen() const { return renderer_ != nullptr; }

  // F11 and window size changes; true if the event was used.
  bool handleEvent(const SDL_Event& e);
  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // What the player chose (through AppEvents): fullscreen or a window of that size, and the
  // internal resolution.
  void apply(const WindowRequest& r);

  SdlRenderDevice& device() { return *device_; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // The SDL renderer that was obtained ("software", "opengl", ...), and whether it is SDL's
  // software renderer.
  const std::string& driverName() const { return driverName_; }
  bool isSoftware() const { return software_; }
  bool vsync() const { return vsync_; }

  // Reads back what the renderer holds and writes it as PNG. Accelerated renderers keep nothing
  // after presenting, so take it between drawing and presenting: device().setPresent(false),
  // renderFrame, screenshot, present().
  bool screenshot(const std::string& path);
  void present();

 private:
  bool createWindow(const WindowSettings& s, bool forSoftware, std::string& error);
  bool createSoftware(std::string& error);
  bool createAccelerated(std::string& error);
  void destroyRenderer();
  void noteRenderer();

  ImageStore& store_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SdlRenderDevice* device_ = nullptr;
  std::string driverName_;
  bool software_ = false;
  bool vsync_ = false;
  bool fullscreen_ = false;
  bool startedVideo_ = false;
  WindowSettings settings_;
};

}  // namespace fq
