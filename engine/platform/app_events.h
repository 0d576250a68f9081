#pragma once
// What the window system tells the game about the application as a whole: focus gained or lost,
// a request to quit; plus the few window-level values game code reads or asks for (target frame
// rate, window size, a requested resolution).
//
// The SDL backend feeds the hub; game code listens. Focus notifications fire only on a change,
// so repeated "lost" reports from the window system reach listeners once. A listener registered
// with an owner object is never called after that object is destroyed, and listeners may add or
// remove listeners (themselves included) while being notified. Everything runs on the main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace fq {

enum class AppEvent { FocusGained, FocusLost, QuitRequested };

struct ResolutionRequest {
  int width = 0;
  int height = 0;
  bool fullscreen = false;
};

// What the player chose on the options screen for the desktop window: fullscreen, else a window of
// this size; and the size the world is drawn at before it is scaled (0 x 0: the window's own).
// Apart from ResolutionRequest, which is a phone-style render resolution the desktop app leaves
// alone (the start-up scene asks for one every run).
struct WindowRequest {
  bool fullscreen = false;
  int width = kDefaultWindowWidth;
  int height = kDefaultWindowHeight;
  int internalWidth = 640;
  int internalHeight = 360;
  static constexpr int kDefaultWindowWidth = 1280;
  static constexpr int kDefaultWindowHeight = 720;
};

class AppEvents {
 public:
  using Callback = std::function<void(AppEvent)>;
  using ListenerId = uint64_t;

  static constexpr int kDefaultFrameRate = 60;
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  // `owner` may be null for listeners that live as long as the app (removed by id only).
  ListenerId addListener(const Object* owner, Callback callback);
  void removeListener(ListenerId id);
  void removeListeners(const Object* owner);

  // Fed by the window backend.
  void focusGained();
  void focusLost();
  // Also called by game code (a Quit button); the main loop ends after the current frame.
  void requestQuit();

  bool hasFocus() const { return focused_; }
  bool quitRequested() const { return quitRequested_; }

  // Values of 0 or below mean "the default" (60).
  void setTargetFrameRate(int fps);
  int targetFrameRate() const { return targetFrameRate_; }

  // The window backend reports the drawable size; a minimised window's 0 x 0 is ignored so that
  // game code can always divide by these.
  void setScreenSize(int width, int height);
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }

  // The real time between the last two passes of the main loop, measured by the window backend
  // (a stall shows here, unlike in the fixed logic step); 0 where nothing measures it.
  void setLoopFrameTime(float seconds) { loopFrameTime_ = seconds > 0 ? seconds : 0; }
  float loopFrameTime() const { return loopFrameTime_; }

  // Game code asks; the window backend takes the request once per frame and applies it.
  void requestResolution(int width, int height, bool fullscreen);
  std::optional<ResolutionRequest> takeResolutionRequest();
  // The same for the desktop window; the app takes it once per frame (and before the first).
  void requestWindow(const WindowRequest& r) { pendingWindow_ = r; }
  std::optional<WindowRequest> takeWindowRequest() { return std::exchange(pendingWindow_, std::nullopt); }

  // Back to a fresh state (for tests and for a restart of the app).
  void reset();

 private:
  struct Listener {
    ListenerId id;
    bool hasOwner;
    Handle<const Object> owner;
    Callback callback;
  };

  void notify(AppEvent event);
  void compact();

  std::vector<Listener> listeners_;
  ListenerId nextId_ = 1;
  int dispatchDepth_ = 0;
  bool needsCompact_ = false;
  bool focused_ = true;
  bool quitRequested_ = false;
  int targetFrameRate_ = kDefaultFrameRate;
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  float loopFrameTime_ = 0;
  std::optional<ResolutionRequest> pendingResolution_;
  std::optional<WindowRequest> pendingWindow_;
};

// The one hub of the running app.
AppEvents& appEvents();

}  // namespace fq
