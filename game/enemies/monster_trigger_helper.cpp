/*
 * Switches a group between waiting and released: awake hides the monsters and holds the bodies,
 * and OnTrigger reverses both.
 */
#include "game/enemies/monster_trigger_helper.h"

#include "engine/physics/colliders.h"
#include "game/flow/sound_manager.h"

namespace fq {

FQ_REGISTER(MonsterTriggerHelper) {
  b.field("canUseAgain", &MonsterTriggerHelper::canUseAgain);
  b.field("soundShowUp", &MonsterTriggerHelper::soundShowUp);
  b.field("Monsters", &MonsterTriggerHelper::Monsters);
  b.field("rigidbodyObjs", &MonsterTriggerHelper::rigidbodyObjs);
}

void MonsterTriggerHelper::awake() {
  hideMonsters();
  for (auto& b : rigidbodyObjs)
    if (Rigidbody2D* body = b.get()) body->setKinematic(true);
}

void MonsterTriggerHelper::hideMonsters() {
  // Entries that give null are skipped, so an empty slot does not stop the rest.
  for (auto& m : Monsters)
    if (GameObject* o = m.get()) o->setActive(false);
}

void MonsterTriggerHelper::OnTrigger() {
  if (isWorked) return;
  for (auto& m : Monsters)
    if (GameObject* o = m.get()) o->setActive(true);
  for (auto& b : rigidbodyObjs)
    if (Rigidbody2D* body = b.get()) body->setKinematic(false);
  SoundManager::PlaySfx(soundShowUp);
  if (!canUseAgain) isWorked = true;
}

void MonsterTriggerHelper::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
  // Handlers such as MonsterIV's activate their own object during the same reset; hiding 0.1 s
  // later comes after them.
  invoke(&MonsterTriggerHelper::hideMonsters, 0.1);
}

}  // namespace fq
