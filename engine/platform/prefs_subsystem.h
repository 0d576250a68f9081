#pragma once
// The run's preference store as a world subsystem: opened in the data folder when the run starts,
// written once per frame when something changed, and saved when a scene is unloaded, when the
// application loses focus and when it is asked to quit.
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/core/world_setup.h"
#include "engine/platform/prefs.h"

namespace fq {

class PrefsSubsystem final : public Subsystem {
 public:
  explicit PrefsSubsystem(std::unique_ptr<PrefStore> store);
  ~PrefsSubsystem() override;

  PrefStore& store() { return *store_; }
  // The world's store, opened in the data folder first if the world has none. Without a usable
  // data folder the store keeps its entries in memory (logged once): the game plays on.
  static PrefStore& ensure(World& world);
  static PrefStore* of(const World& world) {
    auto* s = world.subsystem<PrefsSubsystem>();
    return s ? s->store_.get() : nullptr;
  }

  void frameEnd(World&) override { store_->flushIfDirty(); }
  void sceneUnloading(World&) override {
    if (store_->dirty()) store_->save();
  }

 private:
  std::unique_ptr<PrefStore> store_;
  AppEvents::ListenerId listener_ = 0;
};

// World set-up steps: the run's --data-dir as the data folder (before anything opens a file in
// it), and the preference store there.
bool setUpDataFolder(World& world, const RunOptions& options, std::string& error);
bool setUpPreferences(World& world, const RunOptions& options, std::string& error);

}  // namespace fq
