#pragma once
// BossManager: what the arena's trigger wakes. A boss waits, dormant, until Play() is called once;
// the base does nothing so a level can point a trigger at any boss that overrides it.
#include "engine/core/component.h"

namespace fq {

class BossManager : public Component {
  FQ_COMPONENT(BossManager, Component)
 public:
  virtual void Play() {}
};

// Damage as the bosses count it: whole hit points off `health`, never below `floor`. The float
// damage is cut towards zero first and saturates, so 2^31, FLT_MAX or infinity take everything
// and NaN or negative damage take nothing.
int bossHealthAfterDamage(int health, float damage, int floor = 0);

// The in-level menu's on-screen controls and HUD, reached through the game manager's menu link
// (the menus sit beside the bosses, so the bosses only know them by their operations' names).
void bossMenuShow(const char* operation, bool on);

}  // namespace fq
