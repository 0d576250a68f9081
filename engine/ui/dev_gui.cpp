/*
 * Runs one ImGui context over an SDL window and ties its drawing to the render device. init()
 * installs draw() as the device's overlay; beginFrame() opens a frame and draw() closes it, with
 * inFrame_ keeping the two paired. shutdown() unwinds the setup in reverse and may be called
 * repeatedly.
 */
#include "engine/ui/dev_gui.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <filesystem>

#include "engine/backend/sdl_render.h"
#include "engine/core/log.h"

namespace fq {

DevGui::~DevGui() { shutdown(); }

bool DevGui::init(SDL_Window* window, SDL_Renderer* renderer, SdlRenderDevice& device, const std::string& fontPath,
                  float fontSize) {
  // A second init() first drops the old context and overlay; on a fresh object this returns at
  // once.
  shutdown();
  if (!window || !renderer) return false;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini dropped in the working folder
  std::error_code ec;
  if (std::filesystem::exists(fontPath, ec))
    io.Fonts->AddFontFromFileTTF(fontPath.c_str(), fontSize, nullptr, io.Fonts->GetGlyphRangesCyrillic());
  else
    log::warning("Developer GUI: font {} not found; Latin only", fontPath);
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForSDLRenderer(window) || !ImGui_ImplSDLRenderer_Init(renderer)) {
    log::error("Developer GUI could not start");
    ImGui::DestroyContext();
    return false;
  }
  device_ = &device;
  // The overlay captures this, so it has to be removed before the object goes away; shutdown()
  // does that first.
  device_->setOverlay([this](SDL_Renderer*) { draw(); });
  ready_ = true;
  return true;
}

void DevGui::shutdown() {
  if (!ready_) return;
  if (device_) device_->setOverlay(nullptr);
  // A frame may still be open when no draw followed beginFrame(); it is closed while its context
  // exists.
  if (inFrame_) ImGui::EndFrame();
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  ready_ = false;
  inFrame_ = false;
  device_ = nullptr;
}

bool DevGui::processEvent(const SDL_Event& e) {
  if (!ready_ || !visible) return false;
  ImGui_ImplSDL2_ProcessEvent(&e);
  const ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

void DevGui::beginFrame() {
  // A repeated call before draw() keeps the same frame open, so windows already made in it are
  // kept.
  if (!ready_ || inFrame_) return;
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  inFrame_ = true;
}

void DevGui::draw() {
  if (!inFrame_) return;
  // Render() also ends the frame, so it runs even when hidden; otherwise inFrame_ would stay set
  // and no new frame could begin.
  ImGui::Render();
  inFrame_ = false;
  if (visible) ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace fq
