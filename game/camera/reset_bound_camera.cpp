/*
 * Slides the camera's horizontal limits to a window around this trigger by writing CameraFollow's
 * _min.x and _max.x. Entering chooses the side and the end points, leaving starts the slide, and
 * update moves the limits until finishSlide restores the hero's control and removes the component.
 */
#include "game/camera/reset_bound_camera.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "game/camera/camera_follow.h"
#include "game/flow/game_manager.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(ResetBoundCamera) {
  b.field("canUseAgain", &ResetBoundCamera::canUseAgain);
  b.field("distanceLocalRight", &ResetBoundCamera::distanceLocalRight);
  b.field("distanceLocalLeft", &ResetBoundCamera::distanceLocalLeft);
  b.field("slideSpeed", &ResetBoundCamera::slideSpeed);
}

void ResetBoundCamera::onTriggerEnter(Collider2D& other) {
  Player* p = other.gameObject().getComponent<Player>();
  if (!p || isActive) return;
  targetCamera = world().findObjectOfType<CameraFollow>();
  CameraFollow* cf = targetCamera.get();
  if (!cf) return;
  const Camera* cam = Camera::main(world());
  const float camX = cam ? cam->gameObject().transform().position().x : cf->transform().position().x;
  const float half = cf->CameraHalfWidth();
  // The slide starts from the edges of the current view, not from the old limits, so it takes
  // effect at once: a camera at 20 with a half width of 8 starts from 12 and 28.
  startMinX = camX - half;
  startMaxX = camX + half;
  const float tx = transform().position().x;
  // A hero entering from the left of a trigger at 30 gets the window 28 to 45 with the default
  // distance; one from the right gets 15 to 32.
  if (tx > p->transform().position().x) {
    moveDir = false;
    leftPoint = tx - 2;
    rightPoint = tx + distanceLocalRight;
  } else {
    moveDir = true;
    leftPoint = tx - distanceLocalLeft;
    rightPoint = tx + 2;
  }
  prepared_ = true;
}

void ResetBoundCamera::onTriggerExit(Collider2D& other) {
  Player* p = other.gameObject().getComponent<Player>();
  if (!p || !prepared_ || isActive) return;
  isActive = true;
  slidingPlayer_ = p;
  wasPlaying_ = p->isPlaying;
}

void ResetBoundCamera::update() {
  if (!isActive) return;
  CameraFollow* cf = targetCamera.get();
  if (!cf) return;
  // Written again each frame, so control switched on elsewhere during the slide does not last.
  if (Player* p = slidingPlayer_.get()) p->isPlaying = false;
  const float d = slideSpeed * time().deltaTime;
  bool done = false;
  if (moveDir) {
    startMinX = std::max(startMinX - d, leftPoint);
    startMaxX = std::max(startMaxX - d, rightPoint);
  } else {
    startMinX = std::min(startMinX + d, leftPoint);
    startMaxX = std::min(startMaxX + d, rightPoint);
  }
  // The limit behind the hero decides the end, and the other one then jumps to its point if it has
  // not arrived. Exact comparison works because min and max return the end point itself once it is
  // reached.
  if (!moveDir && startMinX == leftPoint) {
    startMaxX = rightPoint;
    done = true;
  } else if (moveDir && startMaxX == rightPoint) {
    startMinX = leftPoint;
    done = true;
  }
  cf->_min.x = startMinX;
  cf->_max.x = startMaxX;
  if (done) finishSlide();
}

void ResetBoundCamera::finishSlide() {
  // Control goes back to what it was before the slide, not left off for good.
  if (Player* p = slidingPlayer_.get()) p->isPlaying = wasPlaying_;
  isActive = false;
  world().destroy(this);
}

}  // namespace fq
