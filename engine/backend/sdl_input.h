#pragma once
// SDL input backend: turns SDL events (keyboard, mouse, fingers, game controllers, window size
// and focus) into an fq::Input. The app's event pump hands every event to handleEvent(); nothing
// else in the engine sees SDL input. Controllers are opened on hot-plug and closed on removal or
// when the backend goes away.
//
// Keys are read by scancode, i.e. by physical position, named as on a US layout: a Russian (or any
// non-Latin) layout would otherwise turn the F key into a Cyrillic keycode and no binding would
// match, and WASD stays where the fingers expect it on AZERTY.
#include <SDL.h>

#include <array>

#include "engine/input/input.h"

namespace fq {

// Key for an SDL scancode, Key::None when the engine has no such key.
Key keyFromScancode(SDL_Scancode scancode);
SDL_Scancode scancodeFromKey(Key key);  // SDL_SCANCODE_UNKNOWN for mouse buttons and None

class SdlInput {
 public:
  explicit SdlInput(Input& input) : input_(input) {}
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Opens every controller already attached (SDL also sends an added event for each of them at
  // start-up; opening twice is harmless).
  void openAttachedControllers();
  // True when the event was input (the caller may still look at it).
  bool handleEvent(const SDL_Event& event);

 private:
  void openController(int deviceIndex);
  void closeController(SDL_JoystickID id);

  Input& input_;
  std::array<SDL_GameController*, kMaxGamepads> controllers_{};
};

}  // namespace fq
