#pragma once
// The developer side of the developer GUI (a window's F8 panel, drawn with the advert panel):
// - the hidden console, opened by the configured shortcut whether or not the panel shows; the
//   configured code typed into it switches the developer mode on;
// - with the mode on, the developer buttons (reset progress, unlock levels, add coins), the
//   cheats and the switch that turns the mode off;
// - the frame-time and resolution overlays, drawn in the top-left corner while switched on.
// The settings (code, shortcut, click count of the hidden area) come from content/devmode.json.
#include <string>

namespace fq {
class World;

struct DevModeSettings {
  std::string developerCode;  // empty: the console never switches the mode on
  std::string shortcut;       // a key name; empty: no console
  int clicks = 0;             // of the hidden area; below 2: the area does nothing
};
// Reads the settings file; a missing or broken file leaves both paths off (and says why).
DevModeSettings loadDevModeSettings(const std::string& contentDir);

enum class DevToolAction { None, ResetProgress, UnlockLevels, PlusCoins, UnlockAll, Give5000, ModeOff };

struct DeveloperPanel {
  DevModeSettings settings;
  bool consoleOpen = false;
  char consoleText[64] = {};
  bool showFrameTime = true;
  bool showResolution = true;
  float smoothedFrame = 1.0f / 60;  // seconds

  // Toggles the console when its shortcut went down in this frame's events.
  void onKey(const std::string& keyName);
  // Inside a developer GUI frame: the console (when open) and, with `panelVisible`, the section.
  DevToolAction draw(World& world, bool panelVisible, float unscaledFrameTime, int screenW, int screenH);
  void run(World& world, DevToolAction action);
};

}  // namespace fq
