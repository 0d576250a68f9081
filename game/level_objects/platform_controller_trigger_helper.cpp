/*
 * Switches a platform's allowMoving according to where the hero stands. The trigger callbacks only
 * keep isDetectPlayer; update() combines it with ground contact and height and does the writing.
 */
#include "game/level_objects/platform_controller_trigger_helper.h"

#include "engine/core/game_object.h"
#include "engine/physics/colliders.h"
#include "game/flow/game_manager.h"
#include "game/level_objects/platform_controller.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(PlatformControllerTriggerHelper) {
  b.field("needKeepContact", &PlatformControllerTriggerHelper::needKeepContact);
  b.field("moveWhenLedge", &PlatformControllerTriggerHelper::moveWhenLedge);
  b.field("moveWhenClimbVine", &PlatformControllerTriggerHelper::moveWhenClimbVine);
  b.field("moveWhenStandOn", &PlatformControllerTriggerHelper::moveWhenStandOn);
  b.field("platformController", &PlatformControllerTriggerHelper::platformController);
  b.field("allowWork", &PlatformControllerTriggerHelper::allowWork);
  b.field("sentMessage", &PlatformControllerTriggerHelper::sentMessage);
}

namespace {
Player* heroOf(Collider2D& other) {
  GameManager* gm = GameManager::Instance.get();
  Player* hero = gm ? gm->Player.get() : nullptr;
  return hero && &hero->gameObject() == &other.gameObject() ? hero : nullptr;
}
}  // namespace

void PlatformControllerTriggerHelper::update() {
  PlatformController* platform = platformController.get();
  // With needKeepContact the switch is rewritten on each update. Without it, it is written only
  // while false, so the first success ends the writing until something clears it again.
  if (!platform || !(needKeepContact || !platform->allowMoving)) return;
  GameManager* gm = GameManager::Instance.get();
  Player* hero = gm ? gm->Player.get() : nullptr;
  Controller2D* mover = hero ? hero->controller.get() : nullptr;
  // All conditions must hold together: a hero jumping through the zone, or standing in it below
  // the platform's origin, gives false, and so does a missing hero or mover.
  platform->allowMoving = isDetectPlayer && mover && mover->collisions.below &&
                          hero->transform().position().y > platform->transform().position().y;
}

void PlatformControllerTriggerHelper::onTriggerEnter(Collider2D& other) {
  if (heroOf(other)) isDetectPlayer = true;
}

void PlatformControllerTriggerHelper::onTriggerExit(Collider2D& other) {
  if (heroOf(other)) isDetectPlayer = false;
}

}  // namespace fq
