/*
 * Compares the active scene's name with `sceneName` and gives the result to four optional objects,
 * skipping those that are not set.
 */
#include "game/menu/handle_scenes.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/flow/sound_manager.h"

namespace fq {

FQ_REGISTER(HandleScenes) {
  b.field("sceneName", &HandleScenes::sceneName);
  b.field("main", &HandleScenes::main);
  b.field("sound", &HandleScenes::sound);
  b.field("menu", &HandleScenes::menu);
  b.field("UIEvent", &HandleScenes::UIEvent);
}

void HandleScenes::Apply() {
  const bool here = world().activeScene().name == sceneName;
  auto set = [here](GameObject* o) {
    // setActive is called only on a difference, so repeated frames in an unchanged scene cost just
    // the comparison.
    if (o && o->activeSelf() != here) o->setActive(here);
  };
  set(main ? &main->gameObject() : nullptr);
  set(sound ? &sound->gameObject() : nullptr);
  set(menu.get());
  set(UIEvent.get());
}

}  // namespace fq
