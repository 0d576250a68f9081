/*
 * Runs once at scene start: it reads the id through CharacterHolder's static lookup, so no holder
 * object has to exist, and sets both objects from that one value.
 */
#include "game/menu/character_activation.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/menu/character_holder.h"

namespace fq {

FQ_REGISTER(CharacterActivation) {
  b.field("character1", &CharacterActivation::character1);
  b.field("character2", &CharacterActivation::character2);
}

void CharacterActivation::start() {
  const int id = CharacterHolder::ChosenCharacterID();
  if (id != 1 && id != 2) {
    log::warning("Недопустимое значение choosenCharacterID: {}", id);
    return;
  }
  // A handle that gives no object is skipped.
  if (GameObject* o = character1.get()) o->setActive(id == 1);
  if (GameObject* o = character2.get()) o->setActive(id == 2);
}

}  // namespace fq
