#pragma once
// The developer GUI: Dear ImGui over the SDL renderer, for the developer console, cheats and
// frame-time overlays. It draws over everything, at window resolution, right before the frame is
// presented. Developer tools call ImGui between beginFrame() and the device's frame. The font is
// DejaVu Sans with Cyrillic, so Russian log lines read in the console.
#include <string>

#include "engine/render/font_find.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace fq {

class SdlRenderDevice;

class DevGui {
 public:
  DevGui() = default;
  ~DevGui();
  DevGui(const DevGui&) = delete;
  DevGui& operator=(const DevGui&) = delete;

  // Starts ImGui on a window's renderer and hooks its drawing into the device.
  bool init(SDL_Window* window, SDL_Renderer* renderer, SdlRenderDevice& device,
            const std::string& fontPath = regularFontFile(), float fontSize = 16);
  void shutdown();
  bool ready() const { return ready_; }

  // Hands an SDL event to ImGui; true if ImGui wants it (the game should then ignore it).
  bool processEvent(const SDL_Event& e);
  // Starts an ImGui frame; windows made after this are drawn with the next device frame.
  void beginFrame();
  bool visible = true;

 private:
  void draw();
  SdlRenderDevice* device_ = nullptr;
  bool ready_ = false;
  bool inFrame_ = false;
};

}  // namespace fq
