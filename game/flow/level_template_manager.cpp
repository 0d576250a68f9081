/*
 * On awake, looks for a level root already in the scene and otherwise spawns the configured
 * template, keeping a handle to the result; start then fills in the camera if none was assigned.
 */
#include "game/flow/level_template_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/flow/level_map_type.h"

namespace fq {

FQ_REGISTER(LevelTemplateManager) {
  ComponentRegistry::get().alias(LevelTemplateManager::kDataName, "LevelTemplateManager");
  b.field("testLevelMap", &LevelTemplateManager::testLevelMap);
  b.field("Camera", &LevelTemplateManager::Camera);
}

void LevelTemplateManager::awake() {
  Instance = this;
  // Inactive levels count too: activating one later would put two levels in the scene.
  if (world().findObjectOfType<LevelMapType>(true)) {
    log::error("Notice: There are a Level on this scene!");
    return;
  }
  if (testLevelMap.empty()) return;
  SpawnParams at;
  at.position = Vec3{0, 0, 0};
  at.rotation = 0;
  std::string error;
  GameObject* level = world().instantiate(testLevelMap.name, at, &error);
  if (!level) {
    log::error("Level template \"{}\" could not be spawned: {}", testLevelMap.name, error);
    return;
  }
  spawned_ = level;
}

void LevelTemplateManager::start() {
  // Looked up in start, after awake has spawned the level, so a camera that arrives with the
  // template can be found too.
  if (!Camera) Camera = world().findObjectOfType<LevelCamera>();
}

void LevelTemplateManager::onDestroy() {
  // A manager that is no longer the registered one leaves the handle alone.
  if (Instance.get() == this) Instance = nullptr;
}

}  // namespace fq
