/*
 * Waits out `delay` in a sequence, then hands the scene name to the scene flow without following
 * the load's progress.
 */
#include "game/menu/load_scene.h"

#include "engine/core/world.h"
#include "game/menu/scene_flow.h"

namespace fq {

FQ_REGISTER(LoadScene) {
  b.field("delay", &LoadScene::delay);
  b.field("loadSceneName", &LoadScene::loadSceneName);
}

void LoadScene::start() { startSequence(LoadCo()); }

Sequence LoadScene::LoadCo() {
  co_await seconds(delay);
  StartSceneLoad(world(), loadSceneName);
}

}  // namespace fq
