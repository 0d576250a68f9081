#pragma once
// LevelChoose: pages of the level select shown one block at a time. The current block is kept
// within the blocks there are (1-based), so Previous on the first and Next on the last stay put.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class GameObject;

class LevelChoose final : public Component {
  FQ_COMPONENT(LevelChoose, Component)
 public:
  std::vector<Handle<GameObject>> Levels;
  int numberBlock = 0;
  int currentBlock = 1;

  void Next();
  void Previous();
  void TurnOnBlock();

  void onEnable() override;
  void onDisable() override;
  void start() override;
};

}  // namespace fq
