/*
 * Publishes the level's marker through Instance and clears the handle only while it still points
 * here.
 */
#include "game/flow/level_map_type.h"

namespace fq {

FQ_REGISTER(LevelMapType) { b.field("levelType", &LevelMapType::levelType); }

void LevelMapType::awake() { Instance = this; }

void LevelMapType::onDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

}  // namespace fq
