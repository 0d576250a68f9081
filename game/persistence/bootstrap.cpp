/*
 * Takes the game from its first scene to the scene with build index 1. Android proceeds straight
 * from start(), while the web platform polls the bridge's flags each frame and then runs a delayed
 * sequence. Both end in Proceed(), which has to finish loading and writing the data before it
 * changes scene.
 */
#include "game/persistence/bootstrap.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "game/localization/localization.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "game/persistence/persistence_subsystem.h"

namespace fq {

FQ_REGISTER(Bootstrap) {
  b.field("currentLPlatform", &Bootstrap::currentLPlatform);
  b.field("delay", &Bootstrap::delay);
  b.field("sdkTimeout", &Bootstrap::sdkTimeout);
}

void Bootstrap::awake() { Localization::InitTranslations(); }

void Bootstrap::start() {
  if (currentLPlatform == Platform::Android) Proceed();
}

void Bootstrap::update() {
  if (currentLPlatform != Platform::WebPlatform || proceeding_) return;
  // Unscaled time keeps the timeout running at time scale zero. With the defaults, a platform that
  // never reports goes on after about 5 + 1 = 6 seconds.
  waited_ += time().unscaledDeltaTime;
  const bool ready = GameBridge::SDKEnabled || GameBridge::SDKFailed;
  if (!ready && waited_ < sdkTimeout) return;
  if (!ready)
    log::warning("the platform did not report ready within {} s; starting anyway", sdkTimeout);
  else if (GameBridge::SDKFailed)
    log::warning("the advert layer failed to start; starting without it");
  // Set before the sequence starts, so later frames return early and cannot start a second one
  // during the delay.
  proceeding_ = true;
  startSequence(WaitThenProceed());
}

Sequence Bootstrap::WaitThenProceed() {
  // Real time: nothing may hold start-up by pausing the game clock.
  co_await realSeconds(delay);
  Proceed();
}

void Bootstrap::Proceed() {
  Localization::InitTranslations();
  GameBridge::savesData.LoadPlayerPrefs();
  // The copied entries are progress too: on disk before the next scene can be killed.
  if (PrefStore* store = GlobalValue::Store()) store->save();
  if (PersistenceSubsystem* p = PersistenceSubsystem::current()) p->flush(/*force=*/true);
  world().loadScene(1);
}

}  // namespace fq
