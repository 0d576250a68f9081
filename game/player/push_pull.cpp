/*
 * Lets the hero push and pull boxes. A probe casts a ray ahead of him on each update and keeps
 * what it found; the button turns usable from that result and passes presses on to the hero's
 * DragBegin and DragStop. A box is moved through its own Controller2D by MoveBox. The hero alone
 * holds whether a drag is on and which box it is, and the box, the probe and the button each ask
 * him again every frame.
 */
#include "game/player/push_pull.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_widgets.h"
#include "game/flow/game_manager.h"
#include "game/persistence/global_value.h"
#include "game/player/controller2d.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(BoxSetup) {
  b.field("boxType", &BoxSetup::boxType);
  b.field("anim", &BoxSetup::anim);
  b.field("controller", &BoxSetup::controller);
  b.method("BoxHitLeft", &BoxSetup::BoxHitLeft);
  b.method("BoxHitRight", &BoxSetup::BoxHitRight);
}
FQ_REGISTER(CanBePull) {}
FQ_REGISTER(PushPullObject) {
  b.field("dragableObjectLayer", &PushPullObject::dragableObjectLayer);
  b.field("distance", &PushPullObject::distance);
  b.field("speed", &PushPullObject::speed);
  b.field("dragSound", &PushPullObject::dragSound);
}
FQ_REGISTER(PushAndPullUI) {
  b.method("Drag", &PushAndPullUI::Drag);
  b.method("Stop", &PushAndPullUI::Stop);
}

namespace {

Player* activeHero() {
  const GameManager* gm = GameManager::Instance.get();
  return gm ? gm->Player.get() : nullptr;
}

}  // namespace

// ---- the box ------------------------------------------------------------------------------------

void BoxSetup::awake() {
  if (!controller) controller = getComponent<Controller2D>();
  if (!anim) anim = getComponent<Animator>();
  // A normal box must not tip over when it is pushed; other types keep their rotation free.
  if (boxType == Type::Normal)
    if (Rigidbody2D* rb = getComponent<Rigidbody2D>()) rb->freezeRotation = true;
}

void BoxSetup::start() {
  if (!controller) controller = getComponent<Controller2D>();
}

// Takes a speed in units per second and turns it into this frame's step. The rotation is reset
// first, so the box moves upright.
void BoxSetup::MoveBox(Vec3 velocity, Vec2 finalInput) {
  transform().setLocalRotation(0);
  if (Controller2D* c = controller.get()) c->Move(velocity * time().deltaTime, finalInput, false, false);
}

void BoxSetup::BoxHitLeft() {}
void BoxSetup::BoxHitRight() {}

void BoxSetup::update() {
  Animator* a = anim.get();
  // Animators without this parameter are left alone.
  if (!a || !a->controller() || a->controller()->parameterIndex("isDragging") < 0) return;
  const Player* hero = activeHero();
  // Compared by object, so among several boxes only the one being dragged animates.
  const bool dragged = hero && hero->isDragging() && hero->currentDragObject() == &gameObject();
  a->setBool("isDragging", dragged);
}

// ---- the probe ----------------------------------------------------------------------------------

Player* PushPullObject::hero() const {
  // A probe placed under a hero serves that hero; otherwise it falls back to the one the
  // GameManager knows.
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (Player* p = t->gameObject().getComponent<Player>()) return p;
  return activeHero();
}

void PushPullObject::awake() {
  // A mask of 0 matches no layer, so the ray would find nothing.
  if (dragableObjectLayer.value == 0) dragableObjectLayer = LayerMask::getMask({"Platform"});
  AudioSource& s = gameObject().addComponent<AudioSource>();
  // The loop plays silently from the start, and update changes only its volume.
  s.setLoop(true);
  s.setVolume(0);
  s.setClip(dragSound);
  s.play();
  dragSource_ = &s;
}

GameObject* PushPullObject::hitBox() const {
  GameObject* o = hitObject_.get();
  return isDetectObject && o && o->getComponent<BoxSetup>() ? o : nullptr;
}

void PushPullObject::update() {
  Player* p = hero();
  if (!p) return;
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  const Vec3 pos = transform().position();
  const float facing = p->isFacingRight() ? 1.0f : -1.0f;
  // Without a physics world this is an empty hit, which also ends a running drag below.
  hit = pw ? pw->raycast(Vec2{pos.x, pos.y}, Vec2{facing, 0}, distance, dragableObjectLayer) : RayHit{};
  isDetectObject = hit.hit;
  hitObject_ = hit.object;
  // Keeps the last box seen, even after the ray has lost it, unlike hitObject_.
  if (hit.object && hit.object->getComponent<BoxSetup>()) dragObj = hit.object;
  if (!isDetectObject && p->isDragging()) p->DragStop();
  if (AudioSource* s = dragSource_.get()) {
    const float v = GlobalValue::isSound && p->isDragging() && std::fabs(p->velocity.x) > 0.1f ? 1.0f : 0.0f;
    if (s->volume != v) s->setVolume(v);
  }
}

// ---- the button ---------------------------------------------------------------------------------

void PushAndPullUI::lateUpdate() {
  Player* p = activeHero();
  PushPullObject* pp = p ? p->pushPull() : nullptr;
  // A running drag keeps the button usable so that it can be stopped. Rising or falling at a speed
  // of 1 or more disables it.
  isDragable = p && ((pp && pp->isDetectObject) || p->isDragging()) && std::fabs(p->velocity.y) < 1;
  if (UiButton* b = getComponent<UiButton>()) b->interactable = isDragable;
}

void PushAndPullUI::Drag() {
  if (!isDragable) return;
  if (Player* p = activeHero()) p->DragBegin();
}

void PushAndPullUI::Stop() {
  if (!isDragable) return;
  if (Player* p = activeHero()) p->DragStop();
}

}  // namespace fq
