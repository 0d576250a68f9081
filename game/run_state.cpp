/*
 * Assigns starting values to state that outlives a world; a new process-wide value needs its own
 * line here, or it carries over into the next world.
 */
#include "game/run_state.h"

#include "game/core/environment.h"
#include "game/input/bindings.h"
#include "game/input/controller_input.h"
#include "game/localization/localization.h"
#include "game/menu/main_menu_chracter_choose.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "game/persistence/player_settings.h"

namespace fq {

void resetRunState() {
  GlobalValue::ResetRunTimeValues();
  // A whole new record is assigned, so no field of the old one survives.
  GameBridge::savesData = SaveRecord{};
  GameBridge::SDKEnabled = false;
  GameBridge::SDKFailed = false;
  runEnvironment = BridgeEnvironmentData{};
  Localization::ResetTable();
  ControllerInput::useKeyboardInput = true;
  MainMenu_ChracterChoose::characterUnlockKey.clear();
  Settings::reset();
  Bindings::forget();
}

}  // namespace fq
