#pragma once
// HandleScenes: keeps shared objects (a camera, the sound manager, a menu, the UI event object)
// active only while the active scene is `sceneName`, checked when created and every frame.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class Camera;
class SoundManager;

class HandleScenes final : public Component {
  FQ_COMPONENT(HandleScenes, Component)
 public:
  std::string sceneName = "name";
  Handle<Camera> main;
  Handle<SoundManager> sound;
  Handle<GameObject> menu;
  Handle<GameObject> UIEvent;

  void Apply();

  void awake() override { Apply(); }
  void update() override { Apply(); }
};

}  // namespace fq
