#pragma once
// LevelTemplateManager (data name "_LevelManager"): builds a level scene from a level template.
// When created it spawns `testLevelMap` at the origin, unless the scene already holds a level
// (a LevelMapType), in which case it logs "Notice: There are a Level on this scene!" and spawns
// nothing, so a level is never built twice.
//
// The game's own name starts with an underscore and a capital, which C++ reserves; the registry
// knows the type under both names.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "game/core/level_camera.h"

namespace fq {

class LevelTemplateManager final : public Component {
  FQ_COMPONENT(LevelTemplateManager, Component)
 public:
  static constexpr const char* kDataName = "_LevelManager";

  static inline Handle<LevelTemplateManager> Instance;
  TemplateRef testLevelMap;
  Handle<LevelCamera> Camera;  // found when it starts

  // The level it spawned, if any.
  GameObject* spawnedLevel() const { return spawned_.get(); }

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  Handle<GameObject> spawned_;
};

}  // namespace fq
