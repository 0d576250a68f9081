/*
 * Runs, loads, saves, copies and checks method calls that are wired up as data. A call holds a
 * handle to its target and a method name, and the name is looked up on the target's components
 * each time the event is invoked. Loading and copying therefore accept a wrong name:
 * findEventsWithoutMethod reports it ahead of time, and invoke logs a warning when it reaches the
 * call.
 */
#include "engine/core/events.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace fq {

void SceneEvent::add(GameObject* target, std::string method, MethodArg arg) {
  calls.push_back({Handle<GameObject>(target), std::move(method), std::move(arg)});
}

void SceneEvent::invoke() const {
  // Copy: a call may change this event (a door that rewires itself).
  std::vector<SceneCall> now = calls;
  for (const SceneCall& c : now) {
    GameObject* o = c.target.get();
    // A dead or inactive target is passed over without a warning, and so is one that an earlier
    // call in the list has just switched off.
    if (!o || !o->activeInHierarchy()) continue;
    bool called = false;
    // Going by index and asking for the size each time keeps the loop valid if a called method
    // adds a component to this object. There is no break, so several components can answer the
    // same call.
    for (size_t i = 0; i < o->components().size(); ++i) {
      Component* comp = o->components()[i].get();
      if (comp->isActiveAndEnabled() && comp->callMethod(c.method, c.arg)) called = true;
    }
    if (!called) log::warning("event: \"{}\" has no method {}", o->name(), c.method);
  }
}

bool FieldTraits<SceneEvent>::fromJson(const Json& j, SceneEvent& out, const FieldContext& c, std::string& err) {
  if (j.is_null()) {
    out.calls.clear();
    return true;
  }
  // Tiled string properties carry the list as JSON text.
  Json list = j;
  if (j.is_string()) {
    list = Json::parse(j.get<std::string>(), nullptr, false);
    if (list.is_discarded()) {
      err = "expected event list";
      return false;
    }
  }
  if (!list.is_array()) {
    err = "expected event list";
    return false;
  }
  // Entries collect in a temporary, so a bad one halfway down the list leaves out as it was.
  SceneEvent tmp;
  for (const Json& e : list) {
    if (!e.is_object() || !e.contains("method") || !e["method"].is_string() || !e.contains("target")) {
      err = "expected {\"target\", \"method\"} in event list";
      return false;
    }
    bool isNull = false;
    GameObject* t = resolveFieldObject(e["target"], c, err, isNull);
    if (!t) {
      // A null target is refused here, unlike in a plain handle field, which accepts null.
      if (isNull) err = "event target missing";
      return false;
    }
    MethodArg arg;
    if (auto a = e.find("arg"); a != e.end()) {
      // Integers are tested before numbers because is_number is true for them too: 3 arrives as an
      // int, 3.0 as a float. A null, list or object leaves arg at its default.
      if (a->is_boolean())
        arg = a->get<bool>();
      else if (a->is_number_integer())
        arg = a->get<int>();
      else if (a->is_number())
        arg = a->get<float>();
      else if (a->is_string())
        arg = a->get<std::string>();
    }
    tmp.add(t, e["method"].get<std::string>(), arg);
  }
  out = std::move(tmp);
  return true;
}

namespace {

bool hasMethod(const GameObject& o, std::string_view method) {
  // Disabled components count here, though invoke skips them, since they may be enabled by the
  // time the event runs.
  for (const auto& c : o.components())
    if (c->type().findMethod(method)) return true;
  return false;
}

}  // namespace

void findEventsWithoutMethod(const GameObject& o, std::vector<std::string>& problems) {
  std::vector<const FieldInfo*> fields;
  for (const auto& comp : o.components()) {
    fields.clear();
    comp->type().allFields(fields);
    for (const FieldInfo* f : fields) {
      const void* member = f->address(*comp);
      if (!member || f->typeName != FieldTraits<SceneEvent>::typeName) continue;
      for (const SceneCall& call : static_cast<const SceneEvent*>(member)->calls) {
        const GameObject* t = call.target.get();
        if (!t || hasMethod(*t, call.method)) continue;
        problems.push_back(fmt::format("\"{}\": {}.{} calls \"{}\".{}, which has no such method", o.name(),
                                       comp->type().name, f->name, t->name(), call.method));
      }
    }
  }
}

Json FieldTraits<SceneEvent>::toJson(const SceneEvent& v) {
  Json a = Json::array();
  for (const SceneCall& c : v.calls) {
    Json e{{"target", objectRefJson(c.target.get())}, {"method", c.method}};
    std::visit(
        [&](const auto& x) {
          // A call without an argument is written without an "arg" key.
          if constexpr (!std::is_same_v<std::decay_t<decltype(x)>, std::monostate>) e["arg"] = x;
        },
        c.arg);
    a.push_back(e);
  }
  return a;
}

void FieldTraits<SceneEvent>::copy(const SceneEvent& s, SceneEvent& d, const FieldContext& c) {
  d.calls.clear();
  for (const SceneCall& sc : s.calls) {
    GameObject* t = sc.target.get();
    // A target that has a copy is swapped for it; if the remap gives null, the original target is
    // kept.
    GameObject* m = (t && c.remapObject) ? c.remapObject(t) : nullptr;
    d.calls.push_back({Handle<GameObject>(m ? m : t), sc.method, sc.arg});
  }
}

}  // namespace fq
