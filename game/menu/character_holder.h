#pragma once
// CharacterHolder: the registry of playable characters that lives across scenes. It knows the
// templates (index 0 is always playable), which of them are unlocked and which one is picked; the
// game manager spawns the picked one when a level starts.
//
// What it promises:
// - The pick is resolved by the stable character id "choosenCharacterID" (1-based, so the template
//   at index id - 1). 0, a missing entry or an id outside the list read as character 1. The
//   per-run object identity of a template is never used to find it again.
// - Only the first holder lives; a later copy destroys itself before it does anything.
#include <climits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"

namespace fq {

class CharacterHolder final : public Component, public ICharacterHolder, public IListener {
  FQ_COMPONENT(CharacterHolder, Component)
 public:
  static inline Handle<CharacterHolder> Instance;

  TemplateRef CharacterPicked;
  std::vector<TemplateRef> Characters;
  std::vector<int> CharacterUnlocked;  // character ids (1-based) of the unlocked templates
  int originalPlayerID = INT_MAX;      // not used

  void GetPickedCharacter();
  void UpdateUnlockCharacter();
  // `id` is the 0-based index into Characters.
  bool isThisCharIdUnlock(int id) const;

  // The chosen character id as every reader sees it: 0 or missing is 1.
  static int ChosenCharacterID();
  // The value written under "ChoosenCharacterInstanceID" for a character: its id, which is the
  // same in every run (older files held a run-time identity there; it is no longer read).
  static int StableIdentity(int characterID) { return characterID; }

  const TemplateRef& PickedCharacter() const override { return CharacterPicked; }

  // IListener: nothing to do on the level's events.

  void awake() override;
  void update() override;
  void onDestroy() override;
};

}  // namespace fq
