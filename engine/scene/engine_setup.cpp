#include "engine/scene/engine_setup.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_system.h"

namespace fq {

bool setUpPhysics(World& w, const RunOptions&, std::string&) {
  PhysicsWorld::install(w);
  return true;
}

bool setUpSound(World& w, const RunOptions& o, std::string&) {
  // Headless runs never open an audio device; the null backend keeps the same state for tests.
  if (o.headless)
    AudioSubsystem::installNull(w);
  else
    AudioSubsystem::install(w);
  return true;
}

bool setUpDrawing(World& w, const RunOptions&, std::string&) {
  // Without a device (headless) the draw step still builds its lists, so what would be on the
  // screen can be asserted and --screenshot can draw it; the window sets its device later.
  RenderSystem& rs = w.addSubsystem(std::make_unique<RenderSystem>());
  UiSystem& ui = w.addSubsystem(std::make_unique<UiSystem>());
  if (auto* in = w.subsystem<InputSubsystem>()) ui.setInput(&in->input);
  ui.attachToRenderer(rs);
  return true;
}

bool setUpAnimation(World& w, const RunOptions&, std::string&) {
  w.addSubsystem(std::make_unique<AnimationLibrary>());
  return true;
}

}  // namespace fq
