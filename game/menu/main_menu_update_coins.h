#pragma once
// MainMenuUpdateCoins: shows the saved coins in decimal, following every change.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class UiText;

class MainMenuUpdateCoins final : public Component {
  FQ_COMPONENT(MainMenuUpdateCoins, Component)
 public:
  Handle<UiText> coins;

  void update() override;

 private:
  // The text is rebuilt only when the count changes, not every frame.
  int shown_ = 0;
  bool haveShown_ = false;
};

}  // namespace fq
