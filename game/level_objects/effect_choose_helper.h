#pragma once
// EffectChooseHelper spawns one of three effect variants where it stands and either makes it its
// child or lets it follow a target (FollowObject); it can remove itself after autoDestroy seconds.
// FollowObject keeps an object on its target's x and/or y plus an offset (the offset's y mirrored
// for an upside-down target) and removes itself once the target is gone.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace fq {

enum class EffectType { Effect1 = 0, Effect2 = 1, Effect3 = 2 };

class EffectChooseHelper : public Component {
  FQ_COMPONENT(EffectChooseHelper, Component)
 public:
  bool setFxAsChild = false;
  Handle<GameObject> followTarget;
  float autoDestroy = 0;
  EffectType effectChoose = EffectType::Effect1;
  TemplateRef Effect1;
  TemplateRef Effect2;
  TemplateRef Effect3;
  bool scaleWithPlayer = false;

  void start() override;
};

class FollowObject : public Component {
  FQ_COMPONENT(FollowObject, Component)
 public:
  Handle<GameObject> target;
  Vec2 offset;
  bool followX = true;
  bool followY = true;

  void Init(GameObject* _target) { target = _target; }
  void start() override;
  void update() override;

 private:
  bool targetSet_ = false;
};

}  // namespace fq
