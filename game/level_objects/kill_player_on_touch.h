#pragma once
// KillPlayerOnTouch: spikes, pits and kill zones. A contact is judged at the end of its frame and
// only while the level is being played. The hero always dies through the level's kill path (so it
// respawns), also from a zone that kills anything. A hidden hero is spared by every hazard here
// but a kill zone (spikes that ignore shields kill it outright only while it is visible).
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class KillPlayerOnTouch : public Component {
  FQ_COMPONENT(KillPlayerOnTouch, Component)
 public:
  bool killEnemies = false;
  bool killAnything = false;
  bool ignoreShield = false;
  bool thisIsKillZone = false;

  void onTriggerEnter(Collider2D& other) override;

 private:
  Sequence Judge(Handle<GameObject> other, bool isPlayer);
};

}  // namespace fq
