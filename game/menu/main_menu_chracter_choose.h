#pragma once
// MainMenu_ChracterChoose: one character's card in the shop. It unlocks the character for coins
// and picks it as the one to play in the next level.
//
// What it promises:
// - The save record holds characters 1 and 2 only. Unlocking any other id is refused before a
//   coin is taken (logged as an error); a card that cannot be saved never charges.
// - Unlocking with exactly the price leaves 0 coins; one coin short changes nothing.
// - Picking the character already chosen does nothing (no sound, no save). A missing or 0
//   "choosenCharacterID" counts as character 1, here as everywhere.
// - A pick writes the character id and, for older readers of the file, a stable identity under
//   "ChoosenCharacterInstanceID" (the id itself; never a per-run object number), and saves.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace fq {

class GameObject;
class SoundManager;
class UiText;

class MainMenu_ChracterChoose final : public Component {
  FQ_COMPONENT(MainMenu_ChracterChoose, Component)
 public:
  int characterID = 1;  // 1-based
  int price = 0;
  TemplateRef character;
  bool unlockDefault = false;
  Handle<GameObject> UnlockButton;
  static inline std::string characterUnlockKey;  // the last unlocked "Character" key
  Handle<UiText> pricetxt;
  Handle<UiText> state;
  bool isUnlock = false;
  Handle<SoundManager> soundManager;
  AudioClipRef pickedSound;

  void Unlock();
  void Pick();
  // Whether the save record has a place for this character's unlock.
  bool recordHolds() const { return characterID == 1 || characterID == 2; }

  void start() override;
  void update() override;

 private:
  void refreshState();

  const char* shownKey_ = nullptr;  // the state text's key last shown
};

}  // namespace fq
