#pragma once
// Identity and weak references for everything the world owns (game objects and components).
//
// Every Object takes a slot in one registry when it is made; destroying it bumps the slot's
// generation. A Handle<T> remembers (slot, generation) and reads as absent as soon as the object
// is destroyed, so listener lists, cached heroes, instigators and pools never dangle. Handles to
// interfaces (IListener, ICanTakeDamage, ...) work too: they keep the owning object's slot.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace fq {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t slotIndex() const { return slot_; }
  uint32_t generation() const { return gen_; }
  // False once destroyed (after the deferred destroy ran, or at once for destroyImmediate).
  bool alive() const;

 protected:
  friend class World;
  // Frees the slot now: every handle to this object reads as absent from here on.
  void releaseSlot();

 private:
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

namespace detail {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
std::vector<Slot>& slots();
inline bool slotAlive(uint32_t slot, uint32_t gen) {
  auto& s = slots();
  return slot < s.size() && s[slot].generation == gen && s[slot].object != nullptr;
}
}  // namespace detail

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* p) { reset(p); }

  void reset(T* p = nullptr) {
    ptr_ = p;
    if (!p) {
      slot_ = gen_ = 0;
      return;
    }
    const Object* o;
    if constexpr (std::is_base_of_v<Object, T>) {
      o = static_cast<const Object*>(p);
    } else {
      // Interfaces are polymorphic; this cross-cast runs when a handle is made, never per frame.
      o = dynamic_cast<const Object*>(p);
    }
    if (!o) {
      ptr_ = nullptr;
      slot_ = gen_ = 0;
      return;
    }
    slot_ = o->slotIndex();
    gen_ = o->generation();
  }

  T* get() const { return ptr_ && detail::slotAlive(slot_, gen_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Same target (whether alive or not).
  bool operator==(const Handle& o) const { return slot_ == o.slot_ && gen_ == o.gen_ && ptr_ == o.ptr_; }
  bool operator==(const T* p) const { return get() == p; }
  // True when the handle was set to something that has since been destroyed.
  bool expired() const { return ptr_ && !detail::slotAlive(slot_, gen_); }

  template <class U>
  Handle<U> as() const {
    return Handle<U>(static_cast<U*>(get()));
  }

 private:
  T* ptr_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

}  // namespace fq
