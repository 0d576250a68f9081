/*
 * Asks the platform for a frame rate and resolution once, then keeps a running average of the
 * frame time that the text methods turn into words. Only the instance that won the claim in awake
 * makes the requests.
 */
#include "game/menu/fps_display.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/app_events.h"
#include "game/menu/game_mode.h"

namespace fq {

FQ_REGISTER(FPSDisplay) {
  b.order(-900);
  b.field("setFPS", &FPSDisplay::setFPS);
  b.field("deltaTime", &FPSDisplay::deltaTime);
  b.field("showInfor", &FPSDisplay::showInfor);
  b.field("resolution", &FPSDisplay::resolution);
}

void FPSDisplay::awake() { claimInstance(Instance, this, true); }

void FPSDisplay::onDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void FPSDisplay::start() {
  if (Instance.get() != this) return;
  appEvents().setTargetFrameRate(setFPS);
  // Written as a negated test so that a NaN size is turned away along with sizes below 1.
  if (!(resolution.x >= 1 && resolution.y >= 1)) return;
  const GameMode::Resolution r =
      GameMode::RequestedResolution(appEvents().screenWidth(), appEvents().screenHeight(), resolution);
  if (r.width > 0) appEvents().requestResolution(r.width, r.height, /*fullscreen=*/true);
}

void FPSDisplay::update() {
  const float measured = appEvents().loopFrameTime();
  const float frame = measured > 0 ? measured : world().time().unscaledDeltaTime;
  // Moves a tenth of the way to the new value: from 0, steady frames of 0.02 s give 0.002, then
  // 0.0038, so the first readings are too short.
  deltaTime += (frame - deltaTime) * 0.1f;
}

std::string FPSDisplay::frameTimeText() const {
  if (!(deltaTime > 0)) return "0.0 ms (0 fps)";
  return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000, 1 / deltaTime);
}

std::string FPSDisplay::resolutionText(int width, int height) { return fmt::format("{}x{}", width, height); }

}  // namespace fq
