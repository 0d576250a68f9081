/*
 * Applies gravity zones and teleports to whatever enters their triggers. A gravity zone acts
 * through repeated stay contacts and undoes its effect on exit, with its box collider and effect
 * object following isWorking. A teleport contact starts at a TeleportPoint, which passes its own
 * position to the shared Teleport; that position decides which end is the destination.
 */
#include "game/level_objects/mode_zones.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(GravityZone) {
  b.field("isWorking", &GravityZone::isWorking);
  b.field("fx", &GravityZone::fx);
  b.method("Switch", &GravityZone::Switch);
}
FQ_REGISTER(WindPhysic2D) { b.field("Gravity", &WindPhysic2D::Gravity); }
FQ_REGISTER(CanTeleport) {}
FQ_REGISTER(Teleport) {
  b.field("position1", &Teleport::position1);
  b.field("position2", &Teleport::position2);
  b.field("teleportTimer", &Teleport::teleportTimer);
  b.field("smoothTranparent", &Teleport::smoothTranparent);
  b.field("sound", &Teleport::sound);
}
FQ_REGISTER(TeleportPoint) { b.field("Teleport", &TeleportPoint::Teleport); }

namespace {

// The manager's hero is recognised by comparing objects; the component lookup covers a Player that
// the manager does not hold.
Player* heroOwning(const Collider2D& other) {
  const GameManager* gm = GameManager::Instance.get();
  Player* hero = gm ? gm->Player.get() : nullptr;
  if (hero && &hero->gameObject() == &other.gameObject()) return hero;
  return other.gameObject().getComponent<Player>();
}

}  // namespace

void GravityZone::start() {
  if (BoxCollider2D* box = getComponent<BoxCollider2D>()) box->setEnabled(isWorking);
}

void GravityZone::Switch() {
  isWorking = !isWorking;
  if (BoxCollider2D* box = getComponent<BoxCollider2D>()) box->setEnabled(isWorking);
}

void GravityZone::update() {
  if (GameObject* f = fx.get(); f && f->activeSelf() != isWorking) f->setActive(isWorking);
}

void GravityZone::onTriggerStay(Collider2D& other) {
  if (!isWorking) return;
  GameObject& o = other.gameObject();
  // Stay contacts repeat, so the sign is forced rather than flipped: a scale of 3 becomes -3 and
  // remains -3, where plain negation would alternate. Players are left out because they get
  // EnterGravityZone() instead.
  if (Rigidbody2D* rb = o.getComponent<Rigidbody2D>(); rb && !o.compareTag("Monster") && !o.getComponent<Player>())
    rb->gravityScale = -std::fabs(rb->gravityScale);
  if (Player* hero = heroOwning(other)) hero->EnterGravityZone();
}

// Does not look at isWorking, so a body leaving a zone that was switched off in the meantime still
// gets its positive scale back.
void GravityZone::onTriggerExit(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (Rigidbody2D* rb = o.getComponent<Rigidbody2D>(); rb && !o.getComponent<Player>())
    rb->gravityScale = std::fabs(rb->gravityScale);
  if (Player* hero = heroOwning(other)) hero->ExitGravityZone();
}

// Compares squared distance in x and y, so the limit is about 0.00001 units. With position1 at (2,
// 3), a caller at (2, 3) is sent to position2, while one at (2.1, 3) counts as the other end and
// is sent to position1. A trigger must therefore sit exactly on position1 to act as the first end.
GameObject* Teleport::destination(Vec3 currentPos) const {
  const GameObject* p1 = position1.get();
  const bool atFirst =
      p1 && (Vec2{currentPos.x, currentPos.y} - Vec2{p1->transform().position().x, p1->transform().position().y})
                    .sqrLength() < 9.9999994e-11f;
  return atFirst ? position2.get() : position1.get();
}

void Teleport::TeleportPlayer(Vec3 currentPos) {
  SoundManager::PlaySfx(sound, 1.0f);
  const GameManager* gm = GameManager::Instance.get();
  if (Player* hero = gm ? gm->Player.get() : nullptr)
    hero->Teleport(destination(currentPos), teleportTimer, smoothTranparent);
}

void Teleport::TeleportObj(Vec3 currentPos, GameObject* obj) {
  SoundManager::PlaySfx(sound, 1.0f);
  if (!obj) return;
  // Landing on the other end fires that end's contact too. The remembered object is then forgotten
  // and left in place, which stops it bouncing straight back; its next contact teleports it again.
  if (lastObj.get() == obj) {
    lastObj = Handle<GameObject>{};
    return;
  }
  lastObj = obj;
  if (GameObject* to = destination(currentPos)) {
    const Vec3 p = to->transform().position();
    // Keeps the object's own z, so its depth does not change.
    obj->transform().setPosition(Vec3{p.x, p.y, obj->transform().position().z});
  }
}

void TeleportPoint::onTriggerEnter(Collider2D& other) {
  const GameManager* gm = GameManager::Instance.get();
  const Player* active = gm ? gm->Player.get() : nullptr;
  // Without a hero in play nothing travels, marked objects included.
  if (!active || !active->isPlaying) return;
  ::fq::Teleport* t = Teleport.get();
  if (!t) return;
  if (other.gameObject().getComponent<Player>())
    t->TeleportPlayer(transform().position());
  else if (other.gameObject().getComponent<CanTeleport>())
    t->TeleportObj(transform().position(), &other.gameObject());
}

}  // namespace fq
