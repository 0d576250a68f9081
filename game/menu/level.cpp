#include "game/menu/level.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_widgets.h"
#include "game/flow/sound_manager.h"
#include "game/menu/main_menu_home_scene.h"
#include "game/menu/scene_flow.h"
#include "game/persistence/global_value.h"
#include "game/persistence/save_record.h"

namespace fq {

FQ_REGISTER(Level) {
  b.field("isUnlock", &Level::isUnlock);
  b.field("numberTxt", &Level::numberTxt);
  b.field("imageLocked", &Level::imageLocked);
  b.field("disableStarGroup", &Level::disableStarGroup);
  b.field("starGroup", &Level::starGroup);
  b.field("star1", &Level::star1);
  b.field("star2", &Level::star2);
  b.field("star3", &Level::star3);
  b.field("shiningFX", &Level::shiningFX);
  b.field("Openning", &Level::Openning);
  b.method("Play", static_cast<void (Level::*)()>(&Level::Play));
}

static std::string levelScene(int n) { return "Level " + std::to_string(n); }

int LastLevelInBuild(World& world) {
  for (int n = SaveRecord::kLevels; n > 0; --n)
    if (SceneExists(world, levelScene(n))) return n;
  return 0;
}

int LevelPassAfterUnlock(World& world, int levelPass) {
  // Level n opens at a furthest-level value of n - 1.
  const int from = std::max(levelPass, 0) + 2;
  for (int n = from; n <= SaveRecord::kLevels; ++n)
    if (SceneExists(world, levelScene(n))) return n - 1;
  return levelPass;
}

static void setActive(const Handle<GameObject>& h, bool on) {
  if (GameObject* o = h.get()) o->setActive(on);
}

int Level::LevelNumber() const {
  const std::string& n = gameObject().name();
  int v = 0;
  auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
  if (ec != std::errc{} || end != n.data() + n.size() || v <= 0) return 0;
  return v;
}

void Level::awake() {
  const int n = LevelNumber();
  if (n == 0) log::warning("Level button \"{}\": its name is not a level number; left locked", gameObject().name());
  // A damaged negative entry counts as nothing reached: level 1 must never lock. 64-bit: a value
  // raised by the unlock-all cheat may sit near the top of int.
  const long long reached = std::max(GlobalValue::LevelPass(), 0);
  open_ = n > 0 && (isUnlock || reached + 1 >= n);
  if (open_ && !SceneExists(world(), levelScene(n))) {
    log::info("Level button {}: \"{}\" is not in this build; shown locked", n, levelScene(n));
    open_ = false;
  }
  highlighted_ = open_ && reached + 1 == n;
  UiButton* button = getComponent<UiButton>();
  if (!open_) {
    setActive(Openning, false);
    setActive(shiningFX, false);
    if (UiText* t = numberTxt.get()) t->gameObject().setActive(false);
    setActive(imageLocked, true);
    if (button) button->interactable = false;
    setActive(starGroup, false);
  } else {
    if (UiText* t = numberTxt.get()) t->setText(gameObject().name());
    setActive(shiningFX, highlighted_);
    setActive(Openning, highlighted_);
    setActive(imageLocked, false);
    if (button) button->interactable = true;
  }
  CheckStars(0, n);
}

// Active as seen from the button: the object and every parent up to the button are active.
// (The button's own panel may be hidden while it is built.)
static bool activeUnder(const GameObject* o, const GameObject* root) {
  for (; o && o != root; o = o->parent())
    if (!o->activeSelf()) return false;
  return o == root;
}

void Level::CheckStars(int /*worldNumber*/, int levelNumber) {
  const Handle<GameObject>* stars[3] = {&star1, &star2, &star3};
  bool any = false;
  for (int id = 1; id <= 3; ++id) {
    GameObject* s = stars[id - 1]->get();
    if (!s) continue;
    s->setActive(levelNumber > 0 && GlobalValue::IsScrollLevelAte(levelNumber, id));
    any = any || activeUnder(s, &gameObject());
  }
  if (!disableStarGroup) setActive(starGroup, any);
}

void Level::Play() {
  if (!open_) return;
  const int n = LevelNumber();
  const int before = GlobalValue::levelPlaying;
  GlobalValue::levelPlaying = n;
  SoundManager::Click();
  MainMenuHomeScene* home = MainMenuHomeScene::Instance.get();
  if (!home) {
    log::error("Level {}: no main menu to load it from", n);
    GlobalValue::levelPlaying = before;
    return;
  }
  // A refused load (a level not in this build) leaves the player in the menu, playing nothing.
  if (!home->TryLoad(levelScene(n))) GlobalValue::levelPlaying = before;
}

void Level::Play(const std::string& /*levelSceneName*/) { Play(); }

}  // namespace fq
