#include "game/devtools/developer_panel.h"

#include <imgui.h>

#include <cstdio>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "game/devtools/dev_mode.h"

namespace fq {

DevModeSettings loadDevModeSettings(const std::string& contentDir) {
  DevModeSettings s;
  const std::string path = contentDir + "/devmode.json";
  std::ifstream f(path);
  if (!f) {
    log::warning("no developer mode settings at \"{}\": the hidden console and area are off", path);
    return s;
  }
  Json j = Json::parse(f, nullptr, false);
  if (!j.is_object()) {
    log::error("the developer mode settings \"{}\" are no JSON object: the hidden console and area are off", path);
    return s;
  }
  if (auto it = j.find("developerCode"); it != j.end() && it->is_string()) s.developerCode = it->get<std::string>();
  if (auto it = j.find("shortcut"); it != j.end() && it->is_string()) s.shortcut = it->get<std::string>();
  if (auto it = j.find("clicks"); it != j.end() && it->is_number_integer()) s.clicks = it->get<int>();
  return s;
}

void DeveloperPanel::onKey(const std::string& keyName) {
  if (settings.shortcut.empty() || keyName != settings.shortcut) return;
  consoleOpen = !consoleOpen;
  consoleText[0] = '\0';
  log::info("Developer console shortcut \"{}\" used", settings.shortcut);
}

DevToolAction DeveloperPanel::draw(World& /*world*/, bool panelVisible, float unscaledFrameTime, int screenW,
                                   int screenH) {
  DevToolAction action = DevToolAction::None;
  if (unscaledFrameTime > 0) smoothedFrame += (unscaledFrameTime - smoothedFrame) * 0.1f;
  const bool on = devmode::IsOn();
  if (on && (showFrameTime || showResolution)) {
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const float size = static_cast<float>(screenH / 50 > 8 ? screenH / 50 : 8);
    char line[64];
    if (showFrameTime) {
      std::snprintf(line, sizeof line, "%.1f ms (%.0f fps)", smoothedFrame * 1000, 1 / smoothedFrame);
      dl->AddText(nullptr, size, ImVec2(4, 2), IM_COL32(0, 0, 128, 255), line);
    }
    if (showResolution) {
      std::snprintf(line, sizeof line, "%dx%d", screenW, screenH);
      dl->AddText(nullptr, size, ImVec2(250, 2), IM_COL32(0, 0, 128, 255), line);
    }
  }
  if (consoleOpen) {
    ImGui::SetNextWindowPos(ImVec2(16, 400), ImGuiCond_FirstUseEver);
    ImGui::Begin("Console", &consoleOpen, ImGuiWindowFlags_AlwaysAutoResize);
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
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
  ImGui::Checkbox("frame time", &showFrameTime);
  ImGui::SameLine();
  ImGui::Checkbox("resolution", &showResolution);
  if (ImGui::Button("Developer mode off")) action = DevToolAction::ModeOff;
  ImGui::End();
  return action;
}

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
      devmode::Set(false);
      break;
  }
}

}  // namespace fq
