#pragma once
// The hidden developer mode and what it opens: the mode switch (a code typed into the hidden
// console, or clicks on an invisible area, remembered in the preference entry "DevMode"), the
// objects a scene shows only in developer mode, the developer buttons and cheats that change
// progress, and the one routine that resets all progress.
//
// Promises:
// - A code switches the mode on only when the whole text equals it; an empty code never matches,
//   so an unset code disables the console path. A click count below 2 disables the click path.
// - ResetAllProgress is the only way progress is wiped: the store is cleared, the save record goes
//   back to its defaults (both characters' keys included) and is copied into the store, the
//   first-start entry is set again, and the record is written at once (atomically, with its
//   backup). Progress made afterwards is saved as usual and survives the next start.
// - Level unlocks use the configured level total (GameMode.totalLevel), never a number of their own.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class World;

// The settings of the two switches (content/devmode.json).
struct DevModeSettings {
  std::string developerCode;  // empty: the console never switches the mode on
  std::string shortcut;       // a key name; empty: no console
  int clicks = 0;             // of the hidden area; below 2: the area does nothing
};
// Reads the settings file; a missing or broken file leaves both paths off (and says why).
DevModeSettings loadDevModeSettings(const std::string& contentDir);

namespace devmode {
inline constexpr std::string_view kPrefKey = "DevMode";
bool IsOn();
void Set(bool on);
bool CodeMatches(std::string_view text, std::string_view code);
// The highest level number of this build: GameMode.totalLevel, or its default without one.
int TotalLevels();
}  // namespace devmode

void ResetAllProgress();

// What the developer buttons and the cheats do; each ends by reloading the active scene, except
// Give5000Coins. Shared by the scene buttons below and the developer panel (F8).
namespace devmode {
void ResetValueDev(World& w);
void UnlockLevelsDev(World& w);
int PlusCoinsDev(World& w);  // returns the coin count read before the bonus
void UnlockAllLevels(World& w);
void Give5000Coins();
}  // namespace devmode

class DevConsole : public Component {
  FQ_COMPONENT(DevConsole, Component)
 public:
  Handle<GameObject> myObject;  // the console panel
  std::string developerCode;    // empty: typing never switches the mode on
  std::string shortcut = "`";   // the key that opens and closes the console (a key name)
  std::string text;             // what is typed in the console now

  // Takes the code and the shortcut from the settings.
  void awake() override;
  // Opens or closes the console.
  void PerformAction();
  void OnInputValueChanged(const std::string& newText);
  bool open() const { return open_; }

  void update() override;

 private:
  bool open_ = false;
};

class DevModeActivateObjectsController : public Component {
  FQ_COMPONENT(DevModeActivateObjectsController, Component)
 public:
  std::vector<Handle<GameObject>> myObjects;

  void SetActiveObjects(bool isActive);
  void awake() override;
  void start() override;
  void update() override;
};

class DevModeOff : public Component {
  FQ_COMPONENT(DevModeOff, Component)
 public:
  void start() override;
};

// The hidden area: an invisible button that switches the mode on after the configured number of
// clicks. It takes the number from the settings when it wakes.
class InvisibleClickCounter : public Component {
  FQ_COMPONENT(InvisibleClickCounter, Component)
 public:
  int clickCount = 0;
  int requiredClicks = 0;  // below 2: the area does nothing
  Handle<GameObject> myObject;

  void awake() override;
  void PerformAction();
  void Click();
  void onPointerClick(const PointerEvent& e) override;
};

class DevButtons : public Component {
  FQ_COMPONENT(DevButtons, Component)
 public:
  int coins = 0;

  void ResetValueDev();
  void UnlockLevelsDev();
  void PlusCoinsDev();
};

class cheats : public Component {
  FQ_COMPONENT(cheats, Component)
 public:
  void UnlockAllLevels();
  void Give5000Coins();
};

class ResetData : public Component {
  FQ_COMPONENT(ResetData, Component)
 public:
  void Reset();
  void ResetGame();
};

}  // namespace fq
