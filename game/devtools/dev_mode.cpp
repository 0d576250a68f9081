/*
 * Switches the developer mode on and off and changes saved progress for testing. The mode is a 0/1
 * entry in the preference store and is read afresh at each use, so a switch made by the console,
 * the hidden area or the panel shows up in the activating controllers at their next update. The
 * buttons and cheats are thin components over the devmode functions, which change GlobalValue
 * first and reload the scene afterwards so that it starts from the new values. The full reset also
 * replaces the save record and depends on its order of steps.
 */
#include "game/devtools/dev_mode.h"

#include <fstream>

#include "engine/core/content_root.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "engine/scene/runner.h"
#include "game/flow/sound_manager.h"
#include "game/menu/character_holder.h"
#include "game/menu/game_mode.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "game/persistence/persistence_subsystem.h"

namespace fq {

// Typed text and the open state are left out of the registered fields: they belong to the running
// console, not to level data.
FQ_REGISTER(DevConsole) {
  b.field("myObject", &DevConsole::myObject);
  b.field("developerCode", &DevConsole::developerCode);
  b.field("shortcut", &DevConsole::shortcut);
  b.method("PerformAction", &DevConsole::PerformAction);
}
FQ_REGISTER(DevModeActivateObjectsController) { b.field("myObjects", &DevModeActivateObjectsController::myObjects); }
FQ_REGISTER(DevModeOff) {}
FQ_REGISTER(InvisibleClickCounter) {
  b.field("clickCount", &InvisibleClickCounter::clickCount);
  b.field("requiredClicks", &InvisibleClickCounter::requiredClicks);
  b.field("myObject", &InvisibleClickCounter::myObject);
  b.method("PerformAction", &InvisibleClickCounter::PerformAction);
}
FQ_REGISTER(DevButtons) {
  b.method("ResetValueDev", &DevButtons::ResetValueDev);
  b.method("UnlockLevelsDev", &DevButtons::UnlockLevelsDev);
  b.method("PlusCoinsDev", &DevButtons::PlusCoinsDev);
}
FQ_REGISTER(cheats) {
  b.method("UnlockAllLevels", &cheats::UnlockAllLevels);
  b.method("Give5000Coins", &cheats::Give5000Coins);
}
FQ_REGISTER(ResetData) {
  b.method("Reset", &ResetData::Reset);
  b.method("ResetGame", &ResetData::ResetGame);
}

// Each entry is taken only when it has the expected type; otherwise that one setting keeps its
// default and the others are still read.
DevModeSettings loadDevModeSettings(const std::string& contentDir) {
  DevModeSettings s;
  const std::string path = contentDir + "/devmode.json";
  std::ifstream f(path);
  if (!f) {
    log::warning("no developer mode settings at \"{}\": the hidden console and area are off", path);
    return s;
  }
  // With exceptions turned off, a syntax error yields a discarded value, which is not an object
  // either. The one test below therefore covers broken text as well as a valid file whose top
  // level is, say, an array.
  Json j = Json::parse(f, nullptr, false);
  if (!j.is_object()) {
    log::error("the developer mode settings \"{}\" are no JSON object: the hidden console and area are off", path);
    return s;
  }
  if (auto it = j.find("developerCode"); it != j.end() && it->is_string()) s.developerCode = it->get<std::string>();
  if (auto it = j.find("shortcut"); it != j.end() && it->is_string()) s.shortcut = it->get<std::string>();
  // Only a whole number counts: 5 is taken, while 5.0 or "5" leaves clicks at 0 and so the area
  // off.
  if (auto it = j.find("clicks"); it != j.end() && it->is_number_integer()) s.clicks = it->get<int>();
  return s;
}

namespace devmode {

// Without a store the mode is off, and any stored value other than 1 counts as off too.
bool IsOn() {
  const PrefStore* s = GlobalValue::Store();
  return s && s->getInt(kPrefKey, 0) == 1;
}

void Set(bool on) {
  if (PrefStore* s = GlobalValue::Store()) {
    s->setInt(kPrefKey, on ? 1 : 0);
    s->save();
  }
}

// The comparison is exact, including case and spaces. Without the empty test, clearing the text
// field would match an unset code.
bool CodeMatches(std::string_view text, std::string_view code) { return !code.empty() && text == code; }

int TotalLevels() {
  const GameMode* gm = GameMode::Instance.get();
  return gm ? gm->totalLevel : GameMode{}.totalLevel;
}

}  // namespace devmode

// The order matters: the pending write is dropped before the record is replaced, the store is
// refilled from the fresh record, and the write comes last so that it holds the finished state.
// Without a store the record is still reset and written.
void ResetAllProgress() {
  PrefStore* store = GlobalValue::Store();
  PersistenceSubsystem* p = PersistenceSubsystem::current();
  if (p) p->cancelPending();  // a write already asked for holds the progress being wiped
  GameBridge::savesData = SaveRecord{};
  if (store) {
    // The developer mode switch lives in this same store, so the clearing covers its entry as
    // well.
    store->deleteAll();
    // The store mirrors the record: without this the next start would read an empty store
    // against the record and the mirrored setters would have nothing to agree with.
    GameBridge::savesData.LoadPlayerPrefs(*store);
    // Set after the record was copied in, so the copying cannot overwrite it.
    store->setInt("FirstGame", 1);
    store->save();
  }
  GlobalValue::ResetRunTimeValues();
  // A failed write is only logged; callers carry on and reload the scene with the reset values in
  // memory.
  if (p && !p->writeNow()) log::error("the reset progress could not be written yet; it stays pending");
  log::info("progress reset");
}

namespace {
// The build index is preferred, and a scene without one (negative) is loaded by name. With
// neither, nothing is reloaded.
void reloadActiveScene(World& w) {
  const SceneInfo& s = w.activeScene();
  if (s.buildIndex >= 0)
    w.loadScene(s.buildIndex);
  else if (!s.name.empty())
    w.loadScene(s.name);
}
}  // namespace

// ---- DevConsole ----

void DevConsole::awake() {
  // The code from the settings replaces the field even when it is empty, so a code stored in level
  // data never counts. The shortcut is replaced only by a non-empty one; otherwise the key already
  // in the field stays.
  const DevModeSettings s = loadDevModeSettings(contentRoot().string());
  developerCode = s.developerCode;
  if (!s.shortcut.empty()) shortcut = s.shortcut;
}

// The state flips even when no panel object is set, so open() stays in step with the key presses.
void DevConsole::PerformAction() {
  open_ = !open_;
  if (GameObject* o = myObject.get()) o->setActive(open_);
}

void DevConsole::OnInputValueChanged(const std::string& newText) {
  text = newText;
  // Expects the field's whole text on each change, not just the added characters, since a part
  // never equals the code.
  if (!devmode::CodeMatches(text, developerCode)) return;
  log::info("Developer code accepted: developer mode on");
  // This is a toggle: it closes the console the code was typed into.
  PerformAction();
  devmode::Set(true);
  text.clear();
}

void DevConsole::update() {
  const InputSubsystem* in = world().subsystem<InputSubsystem>();
  if (!in || shortcut.empty()) return;
  const Key k = keyFromName(shortcut);
  // An unknown key name gives Key::None and must not be looked up as a key.
  if (k != Key::None && in->input.pressed(k)) {
    PerformAction();
    log::info("Developer console shortcut \"{}\" used", shortcut);
  }
}

// ---- DevModeActivateObjectsController ----

void DevModeActivateObjectsController::SetActiveObjects(bool isActive) {
  // Called on each update, so an object is touched only when its own active flag differs. Handles
  // whose object is gone are skipped.
  for (auto& h : myObjects)
    if (GameObject* o = h.get(); o && o->activeSelf() != isActive) o->setActive(isActive);
}

// Also in awake: the listed objects are right from the scene's first drawn frame.
void DevModeActivateObjectsController::awake() { SetActiveObjects(devmode::IsOn()); }
void DevModeActivateObjectsController::start() { SetActiveObjects(devmode::IsOn()); }
void DevModeActivateObjectsController::update() { SetActiveObjects(devmode::IsOn()); }

// ---- DevModeOff ----

void DevModeOff::start() { devmode::Set(false); }

// ---- InvisibleClickCounter ----

void InvisibleClickCounter::awake() { requiredClicks = loadDevModeSettings(contentRoot().string()).clicks; }

void InvisibleClickCounter::PerformAction() {
  devmode::Set(true);
  clickCount = 0;
  log::info("Developer mode on");
}

// With requiredClicks at 5, four clicks bring the count to 4, and the fifth switches the mode on
// and starts again from 0. There is no time limit between clicks.
void InvisibleClickCounter::Click() {
  // Checked before counting, so clicks on a disabled area leave no trace in clickCount.
  if (requiredClicks < 2) return;
  ++clickCount;
  if (clickCount >= requiredClicks) {
    PerformAction();
    clickCount = 0;
  }
}

void InvisibleClickCounter::onPointerClick(const PointerEvent&) { Click(); }

// ---- DevButtons and cheats ----

namespace devmode {

void ResetValueDev(World& w) {
  ResetAllProgress();
  reloadActiveScene(w);
}

// The save is requested before the reload, while the new level value is already set.
void UnlockLevelsDev(World& w) {
  GlobalValue::LevelPass(TotalLevels());
  GameBridge::SaveProgress();
  reloadActiveScene(w);
}

// From 200 saved coins this stores 10200 and returns 200.
int PlusCoinsDev(World& w) {
  const int before = GlobalValue::SavedCoins();
  GlobalValue::SavedCoins(before + 10000);
  GameBridge::SaveProgress();
  reloadActiveScene(w);
  return before;
}

// The same level change as UnlockLevelsDev, but with no SaveProgress call of its own.
void UnlockAllLevels(World& w) {
  GlobalValue::LevelPass(TotalLevels());
  reloadActiveScene(w);
}

void Give5000Coins() { GlobalValue::SavedCoins(GlobalValue::SavedCoins() + 5000); }

}  // namespace devmode

void DevButtons::ResetValueDev() { devmode::ResetValueDev(world()); }
void DevButtons::UnlockLevelsDev() { devmode::UnlockLevelsDev(world()); }
// Keeps the count from before the bonus, not the new total.
void DevButtons::PlusCoinsDev() { coins = devmode::PlusCoinsDev(world()); }
void cheats::UnlockAllLevels() { devmode::UnlockAllLevels(world()); }
void cheats::Give5000Coins() { devmode::Give5000Coins(); }

// ---- ResetData ----

void ResetData::Reset() {
  SoundManager::Click();
  GlobalValue::LevelPass(0);
  if (CharacterHolder* h = CharacterHolder::Instance.get()) world().destroy(&h->gameObject());
}

void ResetData::ResetGame() {
  SoundManager::Click();
  ResetAllProgress();
  // Must follow the reset, so that the holder updates its unlocks from the wiped values.
  if (CharacterHolder* h = CharacterHolder::Instance.get()) h->UpdateUnlockCharacter();
  reloadActiveScene(world());
}

}  // namespace fq
