#pragma once
// ShopItemInGame: a hint beside a shop object in a level, shown while the hero stands in its
// trigger.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class GameObject;

class ShopItemInGame final : public Component {
  FQ_COMPONENT(ShopItemInGame, Component)
 public:
  Handle<GameObject> tutorial;

  void start() override;
  void onTriggerEnter(Collider2D& other) override;
  void onTriggerExit(Collider2D& other) override;
};

}  // namespace fq
