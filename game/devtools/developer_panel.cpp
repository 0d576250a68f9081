/*
 * Draws the hidden console, the read-out and the developer section with ImGui, and carries out
 * what was pressed in a separate step. draw returns at most one action, and run passes it to the
 * devmode functions after the frame; most of these reload the scene, which must not happen while
 * the windows are being built. The mode itself is not kept here but asked from devmode on each
 * draw.
 */
#include "game/devtools/developer_panel.h"

#include <imgui.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/devtools/dev_mode.h"
#include "game/menu/fps_display.h"

namespace fq {

void DeveloperPanel::onKey(const std::string& keyName) {
  // Names are compared as plain text, so the setting must be spelled just as the key event spells
  // it.
  if (settings.shortcut.empty() || keyName != settings.shortcut) return;
  consoleOpen = !consoleOpen;
  // Ending the text at its first byte empties the field, so a half-typed code does not wait there
  // at the next opening.
  consoleText[0] = '\0';
  log::info("Developer console shortcut \"{}\" used", settings.shortcut);
}

DevToolAction DeveloperPanel::draw(World& /*world*/, bool panelVisible, int screenW, int screenH) {
  DevToolAction action = DevToolAction::None;
  // Read once per call: a code accepted further down brings up the section and the read-out at the
  // next draw, not in this one.
  const bool on = devmode::IsOn();
  // The figures are the start-up scene's FPSDisplay's; a scene opened on its own has none.
  const FPSDisplay* fps = FPSDisplay::Instance.get();
  // Independent of panelVisible: the read-out stays on screen when the panel is closed.
  if (on && fps && fps->showInfor && (showFrameTime || showResolution)) {
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    // Never below 8 px: a small window would make the read-out unreadable.
    const float size = static_cast<float>(std::max(FPSDisplay::fontSize(screenH), 8));
    const Color c = FPSDisplay::kTextColor;
    const ImU32 colour = ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
    if (showFrameTime) dl->AddText(nullptr, size, ImVec2(4, 2), colour, fps->frameTimeText().c_str());
    // The fixed x of 250 keeps the resolution in place when the frame time is hidden.
    if (showResolution)
      dl->AddText(nullptr, size, ImVec2(250, 2), colour, FPSDisplay::resolutionText(screenW, screenH).c_str());
  }
  if (consoleOpen) {
    ImGui::SetNextWindowPos(ImVec2(16, 400), ImGuiCond_FirstUseEver);
    // ImGui clears consoleOpen when the window's close button is pressed.
    ImGui::Begin("Console", &consoleOpen, ImGuiWindowFlags_AlwaysAutoResize);
    // Focus is taken only as the window appears; asking each frame would keep pulling it away from
    // other windows.
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    // True on each edit, so no Enter is needed. The buffer holds 63 bytes and the terminator,
    // which is the longest code that can match here.
    if (ImGui::InputText("##code", consoleText, sizeof consoleText, ImGuiInputTextFlags_Password) &&
        devmode::CodeMatches(consoleText, settings.developerCode)) {
      log::info("Developer code accepted: developer mode on");
      devmode::Set(true);
      consoleOpen = false;
      consoleText[0] = '\0';
    }
    ImGui::End();
  }
  if (!panelVisible || !on) return action;
  ImGui::SetNextWindowPos(ImVec2(450, 16), ImGuiCond_FirstUseEver);
  if (!ImGui::Begin("Developer (F8)")) {
    // ImGui wants End after each Begin, even when Begin returns false for a collapsed window.
    ImGui::End();
    return action;
  }
  if (ImGui::Button("Reset progress")) action = DevToolAction::ResetProgress;
  ImGui::SameLine();
  if (ImGui::Button("Unlock levels")) action = DevToolAction::UnlockLevels;
  ImGui::SameLine();
  if (ImGui::Button("+10000 coins")) action = DevToolAction::PlusCoins;
  ImGui::Separator();
  ImGui::TextUnformatted("Cheats");
  if (ImGui::Button("Unlock all levels")) action = DevToolAction::UnlockAll;
  ImGui::SameLine();
  if (ImGui::Button("+5000 coins")) action = DevToolAction::Give5000;
  ImGui::Separator();
  // The checkboxes write their flags directly and need no action; the read-out above follows at
  // the next draw.
  ImGui::Checkbox("frame time", &showFrameTime);
  ImGui::SameLine();
  ImGui::Checkbox("resolution", &showResolution);
  if (ImGui::Button("Developer mode off")) action = DevToolAction::ModeOff;
  ImGui::End();
  return action;
}

// None is accepted, so the result of draw can be passed on unchecked.
void DeveloperPanel::run(World& world, DevToolAction action) {
  switch (action) {
    case DevToolAction::None:
      break;
    case DevToolAction::ResetProgress:
      devmode::ResetValueDev(world);
      break;
    case DevToolAction::UnlockLevels:
      devmode::UnlockLevelsDev(world);
      break;
    case DevToolAction::PlusCoins:
      devmode::PlusCoinsDev(world);
      break;
    case DevToolAction::UnlockAll:
      devmode::UnlockAllLevels(world);
      break;
    case DevToolAction::Give5000:
      devmode::Give5000Coins();
      break;
    case DevToolAction::ModeOff:
      // Hides the section and the read-out from the next draw on; the console can still be opened
      // to switch the mode on again.
      devmode::Set(false);
      break;
  }
}

}  // namespace fq
