/*
 * Ties one shop card to the preference store, the save record and the coin balance. start settles
 * whether the character is unlocked, and refreshState then keeps the state text in step with the
 * chosen id. Pick on a locked card passes to Unlock, while on an unlocked one it stores the
 * choice. Both paths write the preferences and GameBridge::savesData before calling SaveProgress,
 * so the two hold the same result.
 */
#include "game/menu/main_menu_chracter_choose.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "engine/ui/ui_widgets.h"
#include "game/flow/sound_manager.h"
#include "game/localization/localization.h"
#include "game/menu/character_holder.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"

namespace fq {

FQ_REGISTER(MainMenu_ChracterChoose) {
  b.field("characterID", &MainMenu_ChracterChoose::characterID);
  b.field("price", &MainMenu_ChracterChoose::price);
  b.field("character", &MainMenu_ChracterChoose::character);
  b.field("unlockDefault", &MainMenu_ChracterChoose::unlockDefault);
  b.field("UnlockButton", &MainMenu_ChracterChoose::UnlockButton);
  b.field("pricetxt", &MainMenu_ChracterChoose::pricetxt);
  b.field("state", &MainMenu_ChracterChoose::state);
  b.field("isUnlock", &MainMenu_ChracterChoose::isUnlock);
  b.field("soundManager", &MainMenu_ChracterChoose::soundManager);
  b.field("pickedSound", &MainMenu_ChracterChoose::pickedSound);
  b.method("Unlock", &MainMenu_ChracterChoose::Unlock);
  b.method("Pick", &MainMenu_ChracterChoose::Pick);
}

namespace {

std::string unlockKey(int characterID) { return fmt::format("{}{}", GlobalValue::Character, characterID); }

// Without a store the value is only logged and the caller carries on, so the in-memory state still
// changes.
void writePref(std::string_view key, int value) {
  if (PrefStore* s = GlobalValue::Store())
    s->setInt(key, value);
  else
    log::error("no preference store: \"{}\" = {} is not kept", key, value);
}

}  // namespace

// A default character is written as unlocked on each start, so code that reads the preference key
// finds it without a purchase.
void MainMenu_ChracterChoose::start() {
  soundManager = SoundManager::Instance.get() ? SoundManager::Instance.get() : world().findObjectOfType<SoundManager>();
  if (unlockDefault) {
    writePref(unlockKey(characterID), 1);
    isUnlock = true;
  } else {
    isUnlock = GlobalValue::CheckUnlockCharacter(characterID);
  }
  if (GameObject* b = UnlockButton.get()) b->setActive(!isUnlock);
  if (UiText* t = pricetxt.get()) t->setText(std::to_string(price));
  refreshState();
}

// Polled each frame because picking another card changes the chosen id without telling this one.
void MainMenu_ChracterChoose::update() { refreshState(); }

void MainMenu_ChracterChoose::refreshState() {
  UiText* t = state.get();
  if (!t || !isUnlock) return;
  const char* key = CharacterHolder::ChosenCharacterID() == characterID ? "Picked" : "Choose";
  if (key != shownKey_) {
    shownKey_ = key;
    t->setText(Localization::GetText(key));
  }
}

void MainMenu_ChracterChoose::Unlock() {
  SoundManager::Click();
  // Refused before any coin is taken: an unlock the save file cannot keep would be lost at the
  // next start, and the coins with it.
  if (!recordHolds()) {
    log::error("Неверное значение сharacterUnlockID");
    return;
  }
  // With a price of 100, 99 coins return here unchanged and 150 leave 50.
  const int coins = GlobalValue::SavedCoins();
  if (coins < price) return;
  GlobalValue::SavedCoins(coins - price);
  const std::string key = unlockKey(characterID);
  writePref(key, 1);
  characterUnlockKey = key;
  log::info("{}", key);
  (characterID == 1 ? GameBridge::savesData.Character1 : GameBridge::savesData.Character2) = 1;
  // Comes after the record field is set; saving earlier would leave the unlock out of the file.
  GameBridge::SaveProgress();
  isUnlock = true;
  if (CharacterHolder* h = CharacterHolder::Instance.get()) h->UpdateUnlockCharacter();
  if (GameObject* b = UnlockButton.get()) b->setActive(false);
  // Forgetting the last key makes refreshState write the text again.
  shownKey_ = nullptr;
  refreshState();
}

void MainMenu_ChracterChoose::Pick() {
  SoundManager::Click();
  // Unlocking does not also pick: after a successful purchase the player has to press again.
  if (!isUnlock) {
    Unlock();
    return;
  }
  if (CharacterHolder::ChosenCharacterID() == characterID) return;
  SoundManager::PlaySfx(pickedSound);
  writePref(GlobalValue::ChoosenCharacterID, characterID);
  log::info("Выбран {}{}", GlobalValue::ChoosenCharacterID, characterID);
  const int identity = CharacterHolder::StableIdentity(characterID);
  writePref(GlobalValue::ChoosenCharacterInstanceID, identity);
  log::info("!!!!!  {} {}", GlobalValue::ChoosenCharacterInstanceID, identity);
  GameBridge::savesData.ChoosenCharacterInstanceID = identity;
  GameBridge::savesData.ChoosenCharacterID = characterID;
  GameBridge::SaveProgress();
  if (CharacterHolder* h = CharacterHolder::Instance.get()) h->CharacterPicked = character;
  refreshState();
}

}  // namespace fq
