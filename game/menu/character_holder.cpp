/*
 * Turns the saved character id into the picked template and keeps the list of unlocked ids. awake
 * claims the single instance and then resolves both; after that update resolves the pick again
 * every frame, while the unlocked list changes only when UpdateUnlockCharacter is called. Ids are
 * 1-based and indices 0-based, so each crossing between them adds or subtracts one.
 */
#include "game/menu/character_holder.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "game/flow/game_manager.h"
#include "game/persistence/global_value.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(CharacterHolder) {
  b.order(-50);  // before the game manager's first frame reads the pick
  b.field("CharacterPicked", &CharacterHolder::CharacterPicked);
  b.field("Characters", &CharacterHolder::Characters);
  b.field("CharacterUnlocked", &CharacterHolder::CharacterUnlocked);
  b.field("originalPlayerID", &CharacterHolder::originalPlayerID);
  b.method("GetPickedCharacter", &CharacterHolder::GetPickedCharacter);
  b.method("UpdateUnlockCharacter", &CharacterHolder::UpdateUnlockCharacter);
}

int CharacterHolder::ChosenCharacterID() {
  PrefStore* store = GlobalValue::Store();
  // With no store the default 0 is used, which the return maps to 1. Callers therefore get at
  // least 1, but no upper bound is checked here.
  const int id = store ? store->getInt(GlobalValue::ChoosenCharacterID, 0) : 0;
  return id <= 0 ? 1 : id;
}

void CharacterHolder::awake() {
  if (!claimInstance(Instance, this, true)) return;
  // Which character is picked and which one plays, for replays to check across scenes.
  world().addTraceField("character", []() -> Json {
    Json out = {{"picked", ChosenCharacterID()}};
    if (GameManager* gm = GameManager::Instance.get())
      if (Player* p = gm->Player.get()) {
        out["hero"] = p->gameObject().name();
        out["heroID"] = p->ID;
      }
    return out;
  });
  GetPickedCharacter();
  UpdateUnlockCharacter();
}

void CharacterHolder::update() { GetPickedCharacter(); }

void CharacterHolder::onDestroy() {
  // A rejected copy is destroyed too, and must not clear the handle of the holder that lives.
  if (Instance.get() == this) Instance = nullptr;
}

void CharacterHolder::GetPickedCharacter() {
  if (Characters.empty()) {
    CharacterPicked = {};
    return;
  }
  // The id is at least 1, so the subtraction cannot go negative. With three templates, id 3 gives
  // index 2, while id 4 gives index 3 and falls back to Characters[0].
  const size_t index = static_cast<size_t>(ChosenCharacterID() - 1);
  CharacterPicked = index < Characters.size() ? Characters[index] : Characters[0];
}

void CharacterHolder::UpdateUnlockCharacter() {
  std::vector<int> unlocked;
  for (size_t i = 0; i < Characters.size(); ++i) {
    const int id = static_cast<int>(i) + 1;
    // Index 0 is added without asking the save, so the list is non-empty whenever Characters is.
    if (i == 0 || GlobalValue::CheckUnlockCharacter(id)) unlocked.push_back(id);
  }
  CharacterUnlocked = std::move(unlocked);
  log::info("Total Player Available: {}", CharacterUnlocked.size());
}

bool CharacterHolder::isThisCharIdUnlock(int id) const {
  // The range check also keeps the id + 1 below from overflowing; index 1 then looks for id 2.
  if (id < 0 || static_cast<size_t>(id) >= Characters.size()) return false;
  return std::find(CharacterUnlocked.begin(), CharacterUnlocked.end(), id + 1) != CharacterUnlocked.end();
}

}  // namespace fq
