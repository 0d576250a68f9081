/*
 * Holds application-wide state (focus, quit, frame rate, screen size, a pending resolution) and
 * tells listeners when focus changes or a quit is requested. Removed listeners are only blanked at
 * first; compact() erases them once no dispatch is running.
 */
#include "engine/platform/app_events.h"

#include <algorithm>

#include "engine/core/log.h"

namespace fq {

AppEvents::ListenerId AppEvents::addListener(const Object* owner, Callback callback) {
  ListenerId id = nextId_++;
  // Whether there was an owner is stored apart from the handle, since a handle to a dead owner
  // also tests false; ownerless listeners must not be dropped as dead.
  listeners_.push_back({id, owner != nullptr, Handle<const Object>(owner), std::move(callback)});
  return id;
}

// Removal during a dispatch only clears the entry: erasing would shift the loop's indices.
void AppEvents::removeListener(ListenerId id) {
  for (Listener& l : listeners_)
    if (l.id == id && l.callback) {
      l.callback = nullptr;
      needsCompact_ = true;
    }
  compact();
}

void AppEvents::removeListeners(const Object* owner) {
  if (!owner) return;
  Handle<const Object> target(owner);
  for (Listener& l : listeners_)
    if (l.hasOwner && l.owner == target && l.callback) {
      l.callback = nullptr;
      needsCompact_ = true;
    }
  compact();
}

void AppEvents::compact() {
  if (dispatchDepth_ > 0 || !needsCompact_) return;
  std::erase_if(listeners_, [](const Listener& l) { return !l.callback; });
  needsCompact_ = false;
}

void AppEvents::notify(AppEvent event) {
  // A depth rather than a flag, because a callback may raise another event: the inner notify()
  // goes from 2 back to 1 and erases nothing, and the outer one reaches 0 and compacts.
  ++dispatchDepth_;
  // Listeners added by a callback wait for the next event.
  const size_t count = listeners_.size();
  for (size_t i = 0; i < count; ++i) {
    Listener& l = listeners_[i];
    if (!l.callback) continue;
    if (l.hasOwner && !l.owner) {
      l.callback = nullptr;
      needsCompact_ = true;
      continue;
    }
    // The callback may add listeners and reallocate the vector, so call a copy.
    Callback callback = l.callback;
    callback(event);
  }
  --dispatchDepth_;
  compact();
}

void AppEvents::focusGained() {
  if (focused_) return;
  // Set before notifying, so callbacks read the new state and a repeated call from one of them
  // returns at once.
  focused_ = true;
  notify(AppEvent::FocusGained);
}

void AppEvents::focusLost() {
  if (!focused_) return;
  focused_ = false;
  notify(AppEvent::FocusLost);
}

void AppEvents::requestQuit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  notify(AppEvent::QuitRequested);
}

void AppEvents::setTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : kDefaultFrameRate; }

void AppEvents::setScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
}

void AppEvents::requestResolution(int width, int height, bool fullscreen) {
  if (width <= 0 || height <= 0) {
    log::warning("resolution {}x{} refused: both sides must be positive", width, height);
    return;
  }
  // A later request replaces one not yet taken: after 1280x720 and then 1920x1080, only the second
  // is handed out.
  pendingResolution_ = ResolutionRequest{width, height, fullscreen};
}

std::optional<ResolutionRequest> AppEvents::takeResolutionRequest() {
  std::optional<ResolutionRequest> r = pendingResolution_;
  // Cleared on taking, so each request is acted on once.
  pendingResolution_.reset();
  return r;
}

void AppEvents::reset() { *this = AppEvents(); }

AppEvents& appEvents() {
  static AppEvents hub;
  return hub;
}

}  // namespace fq
