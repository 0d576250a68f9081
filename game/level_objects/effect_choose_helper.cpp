/*
 * Spawns a chosen effect once at start and ties its later position to something else.
 * EffectChooseHelper::start picks a template, places it at its own position and then either
 * parents it or adds a FollowObject to it. From then on FollowObject::update works alone, copying
 * the target's position until the target handle comes up empty.
 */
#include "game/level_objects/effect_choose_helper.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/level_objects/kit_common.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(EffectChooseHelper) {
  b.field("setFxAsChild", &EffectChooseHelper::setFxAsChild);
  b.field("followTarget", &EffectChooseHelper::followTarget);
  b.field("autoDestroy", &EffectChooseHelper::autoDestroy);
  b.field("effectChoose", &EffectChooseHelper::effectChoose);
  b.field("Effect1", &EffectChooseHelper::Effect1);
  b.field("Effect2", &EffectChooseHelper::Effect2);
  b.field("Effect3", &EffectChooseHelper::Effect3);
  b.field("scaleWithPlayer", &EffectChooseHelper::scaleWithPlayer);
}

FQ_REGISTER(FollowObject) {
  b.field("target", &FollowObject::target);
  b.field("offset", &FollowObject::offset);
  b.field("followX", &FollowObject::followX);
  b.field("followY", &FollowObject::followY);
}

void EffectChooseHelper::start() {
  // Scheduled before the early returns below, so the helper still goes away when the pick is empty
  // or the spawn fails. Zero means it stays.
  if (autoDestroy != 0) world().destroy(&gameObject(), autoDestroy);
  const TemplateRef& pick =
      effectChoose == EffectType::Effect1 ? Effect1 : (effectChoose == EffectType::Effect2 ? Effect2 : Effect3);
  if (pick.empty()) return;
  SpawnParams sp;
  sp.position = transform().position();
  GameObject* fx = world().instantiate(pick.name, sp);
  if (!fx) return;
  const Player* p = kit::hero();
  if (scaleWithPlayer && p && p->transform().localScale().y < 0) {
    // Upside down: mirrored, and turned half round about x (which in the plane is a flip of y).
    Vec3 s = fx->transform().localScale();
    fx->transform().setLocalScale(Vec3{-s.x, -s.y, s.z});
  }
  if (setFxAsChild) {
    fx->transform().setParent(&transform(), true);
  } else {
    FollowObject& f = fx->addComponent<FollowObject>();
    // Without a followTarget the effect follows this object, so it also disappears once this
    // object is gone, for instance through autoDestroy.
    f.Init(followTarget ? followTarget.get() : &gameObject());
  }
}

void FollowObject::start() {
  // The main camera stands in when no target was given. With no camera either, the target stays
  // empty and the first update removes the object.
  if (target) return;
  if (Camera* cam = Camera::main(world())) target = &cam->gameObject();
}

void FollowObject::update() {
  const GameObject* t = target.get();
  if (!t) {
    world().destroy(&gameObject());
    return;
  }
  Vec3 p = transform().position();
  const Vec2 tp = t->transform().position2();
  if (followX) p.x = tp.x + offset.x;
  // With the target at y 5 and an offset of 2, this gives 7 for an upright target and 3 for a
  // flipped one. An axis that is not followed keeps its current value, as does z.
  if (followY) p.y = t->transform().localScale().y > 0 ? tp.y + offset.y : tp.y - offset.y;
  transform().setPosition(p);
}

}  // namespace fq
