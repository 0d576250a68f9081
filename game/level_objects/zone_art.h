#pragma once
// ZoneArt: fills its object's trigger box with copies of one picture when it starts (a ladder's
// rungs up its height, water tiles over a pool, a climbing net), so a zone drawn as a rectangle
// in the level editor looks as big as it works. `tile` is the world size of one copy; with
// `stretchX` the copies are as wide as the box (a ladder is one column however wide its zone).
// A `top` picture, when set, replaces the topmost row (the water's surface, the ladder's cap).
#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace fq {

class ZoneArt final : public Component {
  FQ_COMPONENT(ZoneArt, Component)
 public:
  SpriteDesc sprite;
  SpriteDesc top;
  Vec2 tile{1, 1};
  bool stretchX = false;
  std::string sortingLayer = "Default";
  int orderInLayer = 0;
  Color color = Color::white();

  void start() override;
};

}  // namespace fq
