// A build for players leaves the developer tools out (FQ_DEVTOOLS off) but ships the same scenes.
// The scene parts of the developer mode are therefore still known by name, and do nothing: the
// hidden area takes no clicks and the developer-only objects stay hidden. Only this file of the
// folder is built then.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace fq {
namespace {

class InvisibleClickCounter final : public Component {
  FQ_COMPONENT(InvisibleClickCounter, Component)
};

class DevModeActivateObjectsController final : public Component {
  FQ_COMPONENT(DevModeActivateObjectsController, Component)
 public:
  std::vector<Handle<GameObject>> myObjects;

  void awake() override {
    for (auto& h : myObjects)
      if (GameObject* o = h.get()) o->setActive(false);
  }
};

FQ_REGISTER(InvisibleClickCounter) {}
FQ_REGISTER(DevModeActivateObjectsController) { b.field("myObjects", &DevModeActivateObjectsController::myObjects); }

}  // namespace
}  // namespace fq
