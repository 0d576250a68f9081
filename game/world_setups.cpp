#include "game/world_setups.h"

#include "engine/platform/prefs_subsystem.h"
#include "engine/scene/engine_setup.h"
#include "game/ads/local_ad_network.h"
#include "game/localization/localization.h"
#include "game/persistence/persistence_subsystem.h"
#include "game/persistence/player_settings.h"
#include "game/run_state.h"

namespace fq {

namespace {
// In the frame's order: each step's subsystems take their hooks in list order, after the runner's
// input (frame step 1). What depends on it:
// - the data folder first: every later step may open a file in it;
// - frame begin: advert results and deferred advert calls land before physics syncs moved
//   transforms and before the UI lays out and routes the frame's pointers;
// - persistence opens the preference store itself (the saved record is read against it), so the
//   store's hooks come before persistence's; "preferences" then finds it open and only guarantees
//   a store to runs without the save side.
constexpr WorldSetup kSetups[] = {
    {"data folder", setUpDataFolder},
    {"adverts", setUpAdverts},
    {"localization", setUpLocalization},
    {"persistence", setUpPersistence},
    {"preferences", setUpPreferences},
    {"physics", setUpPhysics},
    {"sound", setUpSound},
    // After the store and the sound: it reads the one and sets the volumes of the other.
    {"player settings", setUpPlayerSettings},
    {"drawing", setUpDrawing},
    {"animation", setUpAnimation},
};

// Runs whose caller passes no list (benchmarks, tests that build a Runner directly) get this one.
const bool kDefault = (setDefaultWorldSetups(kSetups), true);
// A world that is gone leaves no run-wide value behind for the next one (a restart, a test).
const bool kTeardown = (setWorldTeardown(&resetRunState), true);
}  // namespace

std::span<const WorldSetup> worldSetups() { return kSetups; }

}  // namespace fq
