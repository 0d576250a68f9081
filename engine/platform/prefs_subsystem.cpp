/*
 * Keeps at most one preference store per world, opened on first demand, and ties its last saves to
 * application events and to destruction. The data folder override has to be set before the store
 * is first opened, because the folder is looked up only at that moment.
 */
#include "engine/platform/prefs_subsystem.h"

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"

namespace fq {

PrefsSubsystem::PrefsSubsystem(std::unique_ptr<PrefStore> store) : store_(std::move(store)) {
  listener_ = saveOnFocusLossAndQuit(appEvents(), *store_);
}

PrefsSubsystem::~PrefsSubsystem() {
  // The listener refers to the store, so it is removed while store_ still exists.
  appEvents().removeListener(listener_);
  if (store_->dirty()) store_->save();
}

bool setUpDataFolder(World&, const RunOptions& options, std::string&) {
  if (!options.dataDir.empty()) setDataFolderOverride(options.dataDir);
  return true;
}

PrefStore& PrefsSubsystem::ensure(World& w) {
  if (PrefStore* store = of(w)) return *store;
  files::PathResult folder = dataFolder();
  if (!folder) log::info("preferences are kept in memory only: {}", folder.error);
  // An empty path makes PrefStore work in memory only.
  auto store = std::make_unique<PrefStore>(folder ? folder.path : std::filesystem::path{});
  return w.addSubsystem(std::make_unique<PrefsSubsystem>(std::move(store))).store();
}

bool setUpPreferences(World& w, const RunOptions&, std::string&) {
  // The save side may have opened it already (it needs the store to read the record).
  PrefsSubsystem::ensure(w);
  return true;
}

}  // namespace fq
