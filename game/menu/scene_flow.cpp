/*
 * Checks scene changes asked for by name and reports how far a load has come. Both loaders go
 * through acceptLoad, so a refused request never reaches the world's own load calls.
 * FollowSceneLoad then polls the operation StartSceneLoad returned, once a frame, and passes its
 * scaled progress to the widgets.
 */
#include "game/menu/scene_flow.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_widgets.h"

namespace fq {

bool SceneExists(World& world, std::string_view name) {
  const SceneDef* d = world.scenes().byName(name);
  if (!d) return false;
  if (d->path.empty()) return true;
  // With an error_code a file system failure does not throw; it gives false, so the scene counts
  // as absent.
  std::error_code ec;
  return std::filesystem::exists(d->path, ec);
}

static bool acceptLoad(World& world, std::string_view name) {
  if (world.sceneChangePending()) {
    log::info("Scene \"{}\" not loaded: another scene is already loading", name);
    return false;
  }
  if (!SceneExists(world, name)) {
    log::error("Scene \"{}\" does not exist; staying in \"{}\"", name, world.activeScene().name);
    return false;
  }
  return true;
}

std::shared_ptr<AsyncSceneLoad> StartSceneLoad(World& world, std::string_view name) {
  if (!acceptLoad(world, name)) return nullptr;
  return world.loadSceneAsync(name);
}

bool LoadSceneAtOnce(World& world, std::string_view name) {
  if (!acceptLoad(world, name)) return false;
  return world.loadScene(name);
}

// 0.45 gives 0.5; a finished load's 1.0 would give 1.11 and is clamped to 1.
float LoadingProgress(float engineProgress) { return std::clamp(engineProgress / 0.9f, 0.0f, 1.0f); }

std::string ProgressText(float p) { return fmt::format("{}%", p * 100.0f); }

void ShowLoadingProgress(float p, UiSlider* slider, UiText* text) {
  if (slider) slider->setValue(p);
  if (text) text->setText(ProgressText(p));
}

Sequence FollowSceneLoad(std::shared_ptr<AsyncSceneLoad> op, Handle<UiSlider> slider, Handle<UiText> text) {
  if (!op) co_return;
  for (;;) {
    ShowLoadingProgress(LoadingProgress(op->progress()), slider.get(), text.get());
    // Tested after the write, so the last value is shown before the sequence ends.
    if (op->isDone()) co_return;
    co_await nextFrame();
  }
}

}  // namespace fq
