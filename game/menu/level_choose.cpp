/*
 * Steps through a list of blocks, of which TurnOnBlock leaves one active. Next and Previous move
 * the counter without checking it and rely on TurnOnBlock to bring it back into range.
 */
#include "game/menu/level_choose.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/flow/sound_manager.h"

namespace fq {

FQ_REGISTER(LevelChoose) {
  b.field("Levels", &LevelChoose::Levels);
  b.field("numberBlock", &LevelChoose::numberBlock);
  b.field("currentBlock", &LevelChoose::currentBlock);
  b.method("Next", &LevelChoose::Next);
  b.method("Previous", &LevelChoose::Previous);
  b.method("TurnOnBlock", &LevelChoose::TurnOnBlock);
}

void LevelChoose::onEnable() {
  currentBlock = 1;
  SoundManager::Click();
}

void LevelChoose::onDisable() { SoundManager::Click(); }

// The list size replaces whatever count came from the data.
void LevelChoose::start() { numberBlock = static_cast<int>(Levels.size()); }

void LevelChoose::Next() {
  ++currentBlock;
  TurnOnBlock();
}

void LevelChoose::Previous() {
  --currentBlock;
  TurnOnBlock();
}

void LevelChoose::TurnOnBlock() {
  SoundManager::Click();
  for (const Handle<GameObject>& b : Levels)
    if (GameObject* o = b.get()) o->setActive(false);
  // numberBlock may be set in data beyond the list, or be 0: never index outside the list.
  const int count = std::min(numberBlock, static_cast<int>(Levels.size()));
  if (count < 1) {
    currentBlock = 1;
    return;
  }
  // With three blocks, Next on the third makes 4, which is clamped back to 3; Previous on the
  // first makes 0, clamped to 1.
  currentBlock = std::clamp(currentBlock, 1, count);
  if (GameObject* o = Levels[static_cast<size_t>(currentBlock - 1)].get()) o->setActive(true);
}

}  // namespace fq
