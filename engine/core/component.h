#pragma once
// Components: the behaviour attached to game objects.
//
// A component overrides only the hooks it needs; the registry notes which per-frame hooks a type
// overrides, so the world never calls an empty update. The rules the world keeps:
// - awake runs once, when the object first becomes active in the hierarchy (at spawn if the
//   template is active, later if not). If an object destroys itself during its awake, nothing else
//   runs for it: no other awake, onEnable, start, updates, onDisable or onDestroy.
// - onEnable/onDisable run each time the component becomes live (enabled on an object active in the
//   hierarchy) or stops being live.
// - start runs once, before the component's first update/lateUpdate/fixedUpdate, never inside the
//   call that spawned or activated it.
// - update, lateUpdate and fixedUpdate run in execution order (per-type priority, lower first, then
//   creation order).
// - destroy is deferred to the end of the frame; the object keeps receiving this frame's callbacks.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/sequence.h"

namespace fq {

class GameObject;
class Transform;
class World;
class Collider2D;
struct Collision2D;
struct PointerEvent;
struct Time;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  static ComponentType& staticType();
  virtual const ComponentType& type() const { return staticType(); }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const Time& time() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  bool isActiveAndEnabled() const;

  template <class T>
  T* getComponent() const;

  // --- timed sequences (stop when the object is deactivated or destroyed) ---
  SequenceId startSequence(Sequence s);
  void stopSequence(SequenceId id);
  void stopAllSequences();

  // --- delayed calls of a named member (survive deactivation, die with the component) ---
  template <class T>
  void invoke(void (T::*method)(), double delay) {
    scheduleCall(method, delay, -1);
  }
  template <class T>
  void invokeRepeating(void (T::*method)(), double delay, double rate) {
    scheduleCall(method, delay, rate);
  }
  template <class T>
  void cancelInvoke(void (T::*method)()) {
    cancelCalls(keyOf(method));
  }
  void cancelInvoke();  // all of this component's delayed calls
  template <class T>
  bool isInvoking(void (T::*method)()) const {
    return hasCalls(keyOf(method));
  }
  bool isInvoking() const;

  // Called by a (multi)cast with a name, e.g. from a level's scene event or an animation event.
  bool callMethod(std::string_view name, const MethodArg& arg = {});

  // True if this component was added after its object was built (e.g. a sound source made in awake);
  // clone() leaves such components out and lets awake make them again.
  bool addedAtRunTime() const { return runtimeAdded_; }

  // --- hooks ---
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider2D&) {}
  virtual void onTriggerStay(Collider2D&) {}
  virtual void onTriggerExit(Collider2D&) {}
  virtual void onCollisionEnter(const Collision2D&) {}
  virtual void onCollisionExit(const Collision2D&) {}
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}
  virtual void onPointerEnter(const PointerEvent&) {}
  virtual void onPointerExit(const PointerEvent&) {}
  virtual void onApplicationFocus(bool) {}

  struct MemberKey {
    const void* type = nullptr;
    unsigned char bytes[16] = {};
    bool operator==(const MemberKey& o) const { return type == o.type && std::memcmp(bytes, o.bytes, 16) == 0; }
  };

 private:
  friend class World;
  friend class GameObject;

  template <class T>
  static MemberKey keyOf(void (T::*m)()) {
    static_assert(sizeof(m) <= 16);
    MemberKey k;
    k.type = &T::staticType();
    std::memcpy(k.bytes, &m, sizeof(m));
    return k;
  }
  template <class T>
  void scheduleCall(void (T::*m)(), double delay, double rate) {
    MemberKey k = keyOf(m);
    addCall(
        k,
        [](Component* c, const MemberKey& key) {
          void (T::*fn)();
          std::memcpy(&fn, key.bytes, sizeof(fn));
          (static_cast<T*>(c)->*fn)();
        },
        delay, rate);
  }
  void addCall(const MemberKey& k, void (*call)(Component*, const MemberKey&), double delay, double rate);
  void cancelCalls(const MemberKey& k);
  bool hasCalls(const MemberKey& k) const;

  GameObject* owner_ = nullptr;
  uint64_t sequence_ = 0;  // creation order, the tie-break in execution order
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // onEnable delivered and not yet onDisable
  bool startQueued_ = false;
  bool runtimeAdded_ = false;
  bool destroyed_ = false;
  uint8_t listed_ = 0;  // which per-frame lists hold this component
};

template <class T>
uint32_t TypeBuilder<T>::hookMask() {
  uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) m |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::onApplicationFocus), void (Component::*)(bool)>) m |= kHookFocus;
  return m;
}

template <class T>
ComponentType& TypeBuilder<T>::build(const char* name, void (*describe)(TypeBuilder<T>&)) {
  auto* t = new ComponentType();  // lives for the program, like the code it describes
  t->name = name;
  t->base = &T::Super::staticType();
  t->executionOrder = t->base->executionOrder;
  t->hooks = hookMask();
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    t->create = [] { return static_cast<Component*>(new T()); };
  TypeBuilder<T> b{*t};
  describe(b);
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    T proto;
    for (auto& f : t->fields) f->defaultValue = f->toJson(proto);
  }
  ComponentRegistry::get().add(*t);
  return *t;
}

}  // namespace fq
