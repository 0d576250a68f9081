/*
 * Asks CameraFollow for a zoom while the hero overlaps the trigger. isZooming makes the repeated
 * stay calls ask once, and lets the exit undo only a zoom this zone began.
 */
#include "game/camera/zoom_zone.h"

#include "engine/physics/colliders.h"
#include "game/camera/camera_follow.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(ZoomZone) {
  b.field("zoomValue", &ZoomZone::zoomValue);
  b.field("originalZone", &ZoomZone::originalZone);
}

void ZoomZone::onTriggerStay(Collider2D& other) {
  if (isZooming || !other.gameObject().getComponent<Player>()) return;
  CameraFollow* cf = CameraFollow::Instance.get();
  // isZooming is still false here, so a later stay call tries again.
  if (!cf) return;
  cf->ZoomIn(zoomValue);
  isZooming = true;
}

void ZoomZone::onTriggerExit(Collider2D& other) {
  if (!isZooming || !other.gameObject().getComponent<Player>()) return;
  if (CameraFollow* cf = CameraFollow::Instance.get()) cf->ZoomOut();
  isZooming = false;
}

}  // namespace fq
