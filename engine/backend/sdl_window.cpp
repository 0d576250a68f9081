/*
 * Turns command-line options and settings into an SDL window with a renderer and a draw device on
 * top. Opening runs in one direction: start SDL video, pick software or accelerated, make the
 * window, make the renderer, then record what SDL really gave and build the device. A choice that
 * ends in software makes a fresh window first, since the framebuffer hint is tied to the window.
 * Failures while opening pass through close(), so a window that exists after open() also has its
 * renderer and device. Later changes to size, fullscreen and internal resolution act on that same
 * trio.
 */
#include "engine/backend/sdl_window.h"

#include <SDL.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace fq {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, without pulling in GL headers

// Matches by substring, because the GL string usually carries more than the name, such as a
// version and CPU details after "llvmpipe". The match is case-sensitive.
bool isSoftwareGl(std::string_view glRenderer) {
  for (const char* s : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "swrast"})
    if (glRenderer.find(s) != std::string_view::npos) return true;
  return false;
}

// The OpenGL implementation behind an accelerated renderer ("" if it is not OpenGL).
std::string glRendererString(SDL_Renderer* r) {
  SDL_RendererInfo info;
  // Comparing six characters accepts every driver whose name starts with "opengl", so "opengles2"
  // is queried as well as "opengl".
  if (SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned);
  // The function is looked up at run time, so this code needs no link to a GL library. glGetString
  // answers for the current context, so the renderer has to exist before this is called.
  auto fn = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!fn) return {};
  const unsigned char* s = fn(kGlRenderer);
  return s ? reinterpret_cast<const char*>(s) : "";
}

// Whether the kernel offers a GPU the user may open (a DRM render node or card). Without one every
// OpenGL context is a software one; trying it would load it (tens of MB and a thread per core)
// only to throw it away.
bool hasGpuDevice() {
  // With an error code the iterator does not throw when /dev/dri is missing; it starts at its end,
  // the loop is skipped and the answer is false.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = e.path().filename().string();
    // A node counts only if this user can read and write it. A card that exists but is closed to
    // the user is passed over, and the search goes on to the next entry.
    if ((name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) && access(e.path().c_str(), R_OK | W_OK) == 0)
      return true;
  }
  return false;
}

// Gives -1 when no driver has the name. SDL_CreateRenderer reads -1 as "the first driver that
// supports the flags", so the result can be handed on unchecked.
int driverIndex(const char* name) {
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

// Accepts a number only if it fills the whole text: "640" passes, while "640p", an empty text or a
// value too big for int does not. `out` may already be written when this returns false, as with
// "640p", so callers must check the result first.
bool parseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

bool parseRendererChoice(std::string_view text, RendererChoice& out) {
  if (text == "auto")
    out = RendererChoice::Auto;
  else if (text == "software")
    out = RendererChoice::Software;
  else if (text == "accelerated")
    out = RendererChoice::Accelerated;
  else
    return false;
  return true;
}

const char* rendererChoiceName(RendererChoice c) {
  switch (c) {
    case RendererChoice::Auto:
      return "auto";
    case RendererChoice::Software:
      return "software";
    case RendererChoice::Accelerated:
      return "accelerated";
  }
  return "auto";
}

// Splits at the first 'x': "640x360" gives 640 and 360, while "640x360x2" is refused because
// "360x2" is not a whole number. The sides are parsed into locals, so w and h keep their old
// values on refusal.
bool parseResolution(std::string_view text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int pw = 0, ph = 0;
  if (!parseInt(text.substr(0, x), pw) || !parseInt(text.substr(x + 1), ph)) return false;
  // Zero is allowed only for both sides together: "0x0" passes, "0x360" fails the range check
  // below.
  bool native = pw == 0 && ph == 0;
  if (!native && (pw < 1 || ph < 1 || pw > 8192 || ph > 8192)) return false;
  w = pw;
  h = ph;
  return true;
}

bool parseWindowArguments(int argc, const char* const* argv, WindowSettings& s, std::string& error) {
  bool ok = true;
  // Keeps the first error only. Parsing carries on after it, so later valid options still take
  // effect even though the result is false.
  auto fail = [&](std::string msg) {
    if (ok) error = std::move(msg);
    ok = false;
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    std::string_view value;
    bool hasValue = false;
    std::string_view name = a;
    // Only arguments starting with "--" are split at '=', so the value may itself contain further
    // '=' signs.
    if (size_t eq = a.find('='); eq != std::string_view::npos && a.rfind("--", 0) == 0) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
      hasValue = true;
    }
    // Yields the part after '=' or else the next argument. Moving i forward keeps that argument
    // from being read as an option of its own; at the end of argv it returns false.
    auto takeValue = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= argc) return false;
      value = argv[++i];
      return true;
    };
    if (name == "--fullscreen") {
      s.fullscreen = true;
    } else if (name == "--renderer") {
      if (!takeValue())
        fail("--renderer needs auto, software or accelerated");
      else if (!parseRendererChoice(value, s.renderer))
        fail("--renderer: unknown value \"" + std::string(value) + "\" (auto, software or accelerated)");
    } else if (name == "--internal-res") {
      int w = 0, h = 0;
      if (!takeValue())
        fail("--internal-res needs WxH, e.g. 640x360");
      else if (!parseResolution(value, w, h))
        fail("--internal-res: \"" + std::string(value) + "\" is not WxH with sides 1..8192");
      else {
        s.internalWidth = w;
        s.internalHeight = h;
      }
    }
  }
  return ok;
}

// ------------------------------------------------------------------------------------------------

SdlWindow::SdlWindow(ImageStore& store) : store_(store) {}

SdlWindow::~SdlWindow() { close(); }

// The device goes first because it borrows the renderer. Both pointers are cleared, so a second
// call does nothing and open() can make a new pair.
void SdlWindow::destroyRenderer() {
  delete device_;
  device_ = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

// Tears down in reverse order of creation: device, renderer, window, then SDL video. Video is shut
// down only if open() started it, so a subsystem started elsewhere keeps running. Calling it on a
// closed window is harmless.
void SdlWindow::close() {
  destroyRenderer();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (startedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  startedVideo_ = false;
}

// Replaces any window already held. A renderer on the old window must be destroyed before this
// call, as open() does when it falls back to software.
bool SdlWindow::createWindow(const WindowSettings& s, bool forSoftware, std::string& error) {
  if (window_) SDL_DestroyWindow(window_);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The hint is read when the window's framebuffer is made: without it SDL may back the software
  // renderer's framebuffer with OpenGL, which is llvmpipe on machines without a GPU.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, forSoftware ? "0" : "1");
  window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, s.width),
                             std::max(1, s.height), flags);
  if (!window_) {
    error = std::string("window could not be made: ") + SDL_GetError();
    return false;
  }
  fullscreen_ = s.fullscreen;
  return true;
}

bool SdlWindow::createSoftware(std::string& error) {
  int index = driverIndex("software");
  renderer_ = SDL_CreateRenderer(window_, index, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = std::string("software renderer could not be made: ") + SDL_GetError();
    return false;
  }
  return true;
}

bool SdlWindow::createAccelerated(std::string& error) {
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    error = std::string("accelerated renderer could not be made: ") + SDL_GetError();
    return false;
  }
  return true;
}

// Asks SDL what was obtained instead of relying on what was requested, and takes the driver name,
// software and vsync state from that. It runs once per open(), after a renderer exists, and makes
// the device that close() later deletes.
void SdlWindow::noteRenderer() {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  driverName_ = info.name ? info.name : "";
  software_ = (info.flags & SDL_RENDERER_SOFTWARE) || driverName_ == "software";
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  if (software_ && vsync_) {
    SDL_RenderSetVSync(renderer_, 0);
    vsync_ = false;
  }
  device_ = new SdlRenderDevice(renderer_, store_);
  device_->setInternalResolution(settings_.internalWidth, settings_.internalHeight);
}

bool SdlWindow::open(const WindowSettings& settings, std::string* errorOut) {
  close();
  settings_ = settings;
  std::string error;
  auto failed = [&](const std::string& e) {
    log::error("Window: {}", e);
    if (errorOut) *errorOut = e;
    close();
    return false;
  };
  // Remembers whether video was started here, which decides if close() may stop it.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      return failed(std::string("SDL video did not start: ") + SDL_GetError());
    startedVideo_ = true;
  }
  // Choosing a driver by name switches batching off unless it is asked for explicitly.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");

  const char* video = SDL_GetCurrentVideoDriver();
  bool headlessVideo = video && (std::strcmp(video, "dummy") == 0 || std::strcmp(video, "offscreen") == 0);
  RendererChoice choice = settings.renderer;
  bool wantSoftware = choice == RendererChoice::Software || (choice == RendererChoice::Auto && headlessVideo);
  bool reportedFallback = false;
  // Only auto is turned away by a missing GPU device. An explicit request for accelerated skips
  // this check and is still tried.
  if (!wantSoftware && choice == RendererChoice::Auto && !hasGpuDevice()) {
    log::info("Renderer: no GPU device under /dev/dri; using the software renderer");
    wantSoftware = true;
  }

  if (!wantSoftware) {
    if (!createWindow(settings, false, error)) return failed(error);
    if (createAccelerated(error)) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(renderer_, &info);
      std::string gl = glRendererString(renderer_);
      bool gotSoftware = (info.flags & SDL_RENDERER_SOFTWARE) || std::strcmp(info.name, "software") == 0;
      // An accelerated renderer on a software GL is dropped only under auto; when accelerated was
      // asked for, it is kept. The renderer is destroyed here because createWindow below replaces
      // the window it draws to.
      if (choice == RendererChoice::Auto && (gotSoftware || isSoftwareGl(gl))) {
        log::info("Renderer: {} runs on {}, no GPU driver; using the software renderer", info.name,
                  gl.empty() ? "a software path" : gl);
        destroyRenderer();
        wantSoftware = true;
      } else if (!gl.empty()) {
        log::info("Renderer: OpenGL implementation {}", gl);
      }
    } else if (choice == RendererChoice::Accelerated) {
      log::warning("Renderer: accelerated was asked for but {}; using the software renderer", error);
      reportedFallback = true;
      wantSoftware = true;
    } else {
      wantSoftware = true;
    }
  }
  if (wantSoftware) {
    if (!createWindow(settings, true, error)) return failed(error);
    if (!createSoftware(error)) return failed(error);
  }
  noteRenderer();
  // Covers the case where creation succeeded but gave a software renderer. The flag prevents a
  // second warning when the failed attempt was already reported above.
  if (choice == RendererChoice::Accelerated && software_ && !reportedFallback)
    log::warning("Renderer: accelerated was asked for, got {}", driverName_);
  if (choice == RendererChoice::Software && !software_)
    log::warning("Renderer: software was asked for, got {}", driverName_);
  log::info("Renderer: {} (asked for {}; video driver {}; vsync {}; internal resolution {}x{})", driverName_,
            rendererChoiceName(choice), video ? video : "none", vsync_ ? "on" : "off", settings.internalWidth,
            settings.internalHeight);
  return true;
}

// The stored state changes only when SDL succeeds, so after a failure the next F11 tries the same
// switch again.
void SdlWindow::setFullscreen(bool on) {
  if (!window_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::warning("Fullscreen could not be {}: {}", on ? "entered" : "left", SDL_GetError());
    return;
  }
  fullscreen_ = on;
}

void SdlWindow::apply(const WindowRequest& r) {
  if (!window_) return;
  settings_.internalWidth = std::max(0, r.internalWidth);
  settings_.internalHeight = std::max(0, r.internalHeight);
  device_->setInternalResolution(settings_.internalWidth, settings_.internalHeight);
  // Fullscreen is left before resizing, so the new size applies to a normal window, and entered
  // only after it. A fullscreen request leaves the stored window size alone.
  if (fullscreen_ && !r.fullscreen) setFullscreen(false);
  if (!r.fullscreen && r.width > 0 && r.height > 0) {
    settings_.width = r.width;
    settings_.height = r.height;
    SDL_SetWindowSize(window_, r.width, r.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  if (r.fullscreen && !fullscreen_) setFullscreen(true);
  log::info("Window: {}, {}x{}, world drawn at {}", fullscreen_ ? "fullscreen" : "windowed", settings_.width,
            settings_.height,
            settings_.internalHeight > 0 ? fmt::format("{}x{}", settings_.internalWidth, settings_.internalHeight)
                                         : std::string("window resolution"));
}

bool SdlWindow::handleEvent(const SDL_Event& e) {
  // Key repeats are ignored; otherwise holding F11 would flip the mode over and over.
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
    setFullscreen(!fullscreen_);
    return true;
  }
  // Size changes need nothing here: the device re-measures its output every frame and remakes
  // the internal target only when the aspect changes.
  return false;
}

void SdlWindow::present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

bool SdlWindow::screenshot(const std::string& path) {
  if (!renderer_) {
    log::error("Screenshot {} not written: no window", path);
    return false;
  }
  int w = 0, h = 0;
  // Measured in renderer pixels, not window units, because the window allows high DPI and the two
  // can differ.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  // The read uses the surface's own format and pitch, so rows land in place without conversion
  // afterwards.
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
  if (!ok)
    log::error("Screenshot {} not written: {}", path, SDL_GetError());
  else
    ok = saveSurfacePng(s, path);
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace fq
