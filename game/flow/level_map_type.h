#pragma once
// LevelMapType: marks the root of a level template and says what kind of level it is. The status
// display reads it to hide the scroll stars on boss levels; a scene holds at most one.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class LevelMapType final : public Component {
  FQ_COMPONENT(LevelMapType, Component)
 public:
  enum class LEVELTYPE { Normal = 0, BossFight = 1 };

  static inline Handle<LevelMapType> Instance;
  LEVELTYPE levelType = LEVELTYPE::Normal;

  void awake() override;
  void onDestroy() override;
};

}  // namespace fq
