/*
 * Claims a single instance in awake, then in start asks the application hub for a frame rate and,
 * if enabled, a full-screen size. RequestedResolution does the arithmetic without touching any
 * state and answers {0, 0} for input it cannot use, which start logs instead of requesting.
 */
#include "game/menu/game_mode.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/app_events.h"

namespace fq {

FQ_REGISTER(GameMode) {
  b.order(-900);
  b.field("showInfor", &GameMode::showInfor);
  b.field("setFPS", &GameMode::setFPS);
  b.field("setScreenResolution", &GameMode::setScreenResolution);
  b.field("screenResolution", &GameMode::screenResolution);
  b.field("deltaTime", &GameMode::deltaTime);
  b.field("totalLevel", &GameMode::totalLevel);
  b.method("OpenFacebook", &GameMode::OpenFacebook);
  b.method("OpenStoreLink", &GameMode::OpenStoreLink);
  b.method("OpenGooglePlayLink", &GameMode::OpenGooglePlayLink);
}

GameMode::Resolution GameMode::RequestedResolution(int screenWidth, int screenHeight, Vec2 screenResolution) {
  // The negated comparison also rejects NaN, and isfinite rejects infinity. The screen height must
  // be positive because it is the divisor below.
  if (!(screenResolution.y >= 1) || !std::isfinite(screenResolution.y) || screenWidth <= 0 || screenHeight <= 0)
    return {};
  // 64-bit product: a 16k screen times a large line count still fits.
  const long long lines = static_cast<long long>(std::min(std::floor(screenResolution.y), 65536.0f));
  // Multiplying first keeps the precision: 1920x1080 at 720 lines gives 1920 * 720 / 1080 = 1280,
  // whereas 1920 / 1080 alone would truncate to 1.
  const long long width = static_cast<long long>(screenWidth) * lines / screenHeight;
  return {static_cast<int>(width), static_cast<int>(lines)};
}

void GameMode::awake() {
  if (!claimInstance(Instance, this, true)) return;
}

void GameMode::onDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void GameMode::start() {
  // Should a rejected copy still reach start, its settings must not replace those of the living
  // instance.
  if (Instance.get() != this) return;
  appEvents().setTargetFrameRate(setFPS);
  if (setScreenResolution) {
    const Resolution r = RequestedResolution(appEvents().screenWidth(), appEvents().screenHeight(), screenResolution);
    // The width can also round down to 0 on a very narrow screen, so it is the value tested.
    if (r.width > 0)
      appEvents().requestResolution(r.width, r.height, /*fullscreen=*/true);
    else
      log::warning("GameMode: no resolution to ask for from a {}x{} screen", appEvents().screenWidth(),
                   appEvents().screenHeight());
  }
}

}  // namespace fq
