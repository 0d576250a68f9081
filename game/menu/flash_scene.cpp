/*
 * start only launches a coroutine and returns; the load request follows once the wait of `delay`
 * has ended.
 */
#include "game/menu/flash_scene.h"

#include "engine/core/world.h"
#include "game/menu/scene_flow.h"

namespace fq {

FQ_REGISTER(FlashScene) {
  b.field("sceneLoad", &FlashScene::sceneLoad);
  b.field("delay", &FlashScene::delay);
}

void FlashScene::start() { startSequence(LoadCo()); }

Sequence FlashScene::LoadCo() {
  co_await seconds(delay);
  StartSceneLoad(world(), sceneLoad);
}

}  // namespace fq
