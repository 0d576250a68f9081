#pragma once
// "First instance wins": the piece behind every manager that keeps one instance (the bridge, the
// game mode, the pause service, ...). Call claim() first thing in awake; a later copy destroys its
// own object there and, by the world's rules, runs nothing else (no onEnable, start, update or
// onDestroy), so it cannot disturb the instance that won.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace fq {

// The rule itself, for a class that keeps its instance in a static handle of its own (`Instance`):
// true if `self` is (now) the one in `slot`; `persistent` keeps it alive across scene changes.
template <class T>
bool claimInstance(Handle<T>& slot, T* self, bool persistent) {
  if (T* cur = slot.get(); cur && cur != self) {
    self->world().destroy(&self->gameObject());
    return false;
  }
  slot = self;
  if (persistent) self->world().dontDestroyOnLoad(&self->gameObject());
  return true;
}

template <class T>
class SingleInstance {
 public:
  // True if `self` is (now) the instance. `persistent` keeps it alive across scene changes.
  static bool claim(T* self, bool persistent) { return claimInstance(instance_, self, persistent); }
  // The instance, or null once it is destroyed.
  static T* instance() { return instance_.get(); }
  static void reset() { instance_ = nullptr; }

 private:
  static inline Handle<T> instance_;
};

}  // namespace fq
