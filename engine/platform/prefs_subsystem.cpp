#include "engine/platform/prefs_subsystem.h"

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"

namespace fq {

PrefsSubsystem::PrefsSubsystem(std::unique_ptr<PrefStore> store) : store_(std::move(store)) {
  listener_ = saveOnFocusLossAndQuit(appEvents(), *store_);
}

PrefsSubsystem::~PrefsSubsystem() {
  appEvents().removeListener(listener_);
  if (store_->dirty()) store_->save();
}

bool setUpDataFolder(World&, const RunOptions& options, std::string&) {
  if (!options.dataDir.empty()) setDataFolderOverride(options.dataDir);
  return true;
}

bool setUpPreferences(World& w, const RunOptions&, std::string& error) {
  files::PathResult folder = dataFolder();
  if (!folder) {
    error = "no data folder: " + folder.error;
    return false;
  }
  w.addSubsystem(std::make_unique<PrefsSubsystem>(std::make_unique<PrefStore>(folder.path)));
  return true;
}

}  // namespace fq
