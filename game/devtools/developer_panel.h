#pragma once
// The developer side of the developer GUI (a window's F8 panel, drawn with the advert panel):
// - the hidden console, opened by the configured shortcut whether or not the panel shows; the
//   configured code typed into it switches the developer mode on;
// - with the mode on, the developer buttons (reset progress, unlock levels, add coins), the
//   cheats and the switch that turns the mode off;
// - the frame-time and resolution read-out of the start-up scene's FPSDisplay, drawn in the
//   top-left corner while the mode is on.
// The settings (code, shortcut, click count of the hidden area) come from content/devmode.json.
#include <string>

#include "game/devtools/dev_mode.h"

namespace fq {
class World;

enum class DevToolAction { None, ResetProgress, UnlockLevels, PlusCoins, UnlockAll, Give5000, ModeOff };

struct DeveloperPanel {
  DevModeSettings settings;
  bool consoleOpen = false;
  char consoleText[64] = {};
  bool showFrameTime = true;
  bool showResolution = true;

  // Toggles the console when its shortcut went down in this frame's events.
  void onKey(const std::string& keyName);
  // Inside a developer GUI frame: the console (when open) and, with `panelVisible`, the section.
  DevToolAction draw(World& world, bool panelVisible, int screenW, int screenH);
  void run(World& world, DevToolAction action);
};

}  // namespace fq
