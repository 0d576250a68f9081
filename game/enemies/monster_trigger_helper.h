#pragma once
// MonsterTriggerHelper: an ambush. Its monsters wait deactivated (and its bodies held kinematic)
// until the hero touches it; then they appear and the bodies fall. With canUseAgain it re-arms at
// once; the checkpoint reset hides the monsters again.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/core/game_types.h"

namespace fq {

class Rigidbody2D;

class MonsterTriggerHelper : public Component, public ITriggerPlayer, public IPlayerRespawnListener, public IListener {
  FQ_COMPONENT(MonsterTriggerHelper, Component)
 public:
  bool canUseAgain = true;
  AudioClipRef soundShowUp;
  std::vector<Handle<GameObject>> Monsters;
  std::vector<Handle<Rigidbody2D>> rigidbodyObjs;
  bool isWorked = false;  // runtime

  void OnTrigger() override;
  void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;

  void awake() override;

 private:
  void hideMonsters();
};

}  // namespace fq
