#pragma once
// Events.
//
// Event<Args...> is a static multicast: subscribers are tied to an owning object, so a destroyed
// subscriber is never called and needs no unsubscribe. Handlers may subscribe or unsubscribe while
// an invoke runs; newcomers are not called for the invocation in flight.
//
// SceneEvent is the event a level designer wires in data: a list of (target object, method name,
// optional argument) calls, resolved through each component type's registered methods.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace fq {

using SubscriptionId = uint64_t;

template <class... Args>
class Event {
 public:
  // owner may be null for subscribers that live for the whole program.
  SubscriptionId subscribe(const Object* owner, std::function<void(Args...)> fn) {
    SubscriptionId id = ++nextId_;
    subs_.push_back(
        {owner ? Handle<Object>(const_cast<Object*>(owner)) : Handle<Object>(), owner != nullptr, std::move(fn), id});
    return id;
  }
  void unsubscribe(SubscriptionId id) {
    for (auto& s : subs_)
      if (s.id == id) s.removed = true;
    pruneIfIdle();
  }
  void unsubscribeAll(const Object* owner) {
    for (auto& s : subs_)
      if (s.owned && s.owner.get() == owner) s.removed = true;
    pruneIfIdle();
  }
  void invoke(Args... args) {
    ++depth_;
    const size_t n = subs_.size();  // newcomers wait for the next invoke
    for (size_t i = 0; i < n; ++i) {
      // Copy: a handler may subscribe and reallocate the list under us.
      if (subs_[i].removed) continue;
      if (subs_[i].owned && !subs_[i].owner) {
        subs_[i].removed = true;
        continue;
      }
      auto fn = subs_[i].fn;
      fn(args...);
    }
    --depth_;
    pruneIfIdle();
  }
  size_t subscriberCount() const {
    size_t n = 0;
    for (auto& s : subs_)
      if (!s.removed && (!s.owned || s.owner)) ++n;
    return n;
  }
  void clear() {
    for (auto& s : subs_) s.removed = true;
    pruneIfIdle();
  }

 private:
  struct Sub {
    Handle<Object> owner;
    bool owned = false;
    std::function<void(Args...)> fn;
    SubscriptionId id = 0;
    bool removed = false;
  };
  void pruneIfIdle() {
    if (depth_ > 0) return;
    std::erase_if(subs_, [](const Sub& s) { return s.removed || (s.owned && !s.owner); });
  }
  std::vector<Sub> subs_;
  SubscriptionId nextId_ = 0;
  int depth_ = 0;
};

class GameObject;

struct SceneCall {
  Handle<GameObject> target;
  std::string method;
  MethodArg arg;
};

class SceneEvent {
 public:
  std::vector<SceneCall> calls;
  // Calls every target that still exists and is active; a missing method is logged once per call.
  void invoke() const;
  void add(GameObject* target, std::string method, MethodArg arg = {});
  bool empty() const { return calls.empty(); }
};

// Every scene event on the object's components whose target has no component with the named
// method, one line each ("<object>: <Component>.<field> calls <target>.<method>, which has no such
// method"). Run once the scene is built: while a level loads, a target may not have all of its
// components yet.
void findEventsWithoutMethod(const GameObject& o, std::vector<std::string>& problems);

// Level data: [{"target": <object ref>, "method": "Open", "arg": 3}, ...]
template <>
struct FieldTraits<SceneEvent> {
  static constexpr const char* typeName = "event";
  static bool fromJson(const Json& j, SceneEvent& out, const FieldContext& c, std::string& err);
  static Json toJson(const SceneEvent& v);
  static void copy(const SceneEvent& s, SceneEvent& d, const FieldContext& c);
};

}  // namespace fq
