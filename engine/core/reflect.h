#pragma once
// Reflection of component types: name, base, execution order, the hooks a type overrides, its
// tunable fields (name, type, default) and its named methods.
//
// One table serves everything that needs to know a component's fields: templates and level files
// load through it, clone() copies through it, the developer console lists it, and level loading
// reports unknown or mistyped properties with it. Register each type once, in its .cpp:
//
//   FQ_REGISTER(Spring) {
//     b.order(0);
//     b.field("pushHeight", &Spring::pushHeight);
//     b.method("Push", &Spring::Push);
//   }
//
// Defaults are read from a default-constructed instance, so the member initialisers are the single
// source of truth. Field values travel as JSON.
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace fq {

using Json = nlohmann::json;

// Pointers and references to these are all that is used here, so declarations are enough. A
// concrete component must be complete where its fields are registered, because the builder casts
// down to it.
class Component;
class GameObject;

// What a field load may need besides the value: turning references into objects.
struct FieldContext {
  // Resolves an object reference (a level object id, or a child path inside a template).
  std::function<GameObject*(const Json&)> resolveObject;
  // Maps a source object to its copy while cloning (nullptr means "outside the copied tree").
  std::function<GameObject*(GameObject*)> remapObject;
};

// Per-type conversion. Specialise for new field types (engine subsystems add sprites, clips, ...).
template <class T, class Enable = void>
struct FieldTraits;

#define FQ_SIMPLE_FIELD_TRAITS(T, NAME, CHECK)                                           \
  template <>                                                                            \
  struct FieldTraits<T> {                                                                \
    static constexpr const char* typeName = NAME;                                        \
    static bool fromJson(const Json& j, T& out, const FieldContext&, std::string& err) { \
      if (!(CHECK)) {                                                                    \
        err = "expected " NAME;                                                          \
        return false;                                                                    \
      }                                                                                  \
      out = j.get<T>();                                                                  \
      return true;                                                                       \
    }                                                                                    \
    static Json toJson(const T& v) { return v; }                                         \
    static void copy(const T& src, T& dst, const FieldContext&) { dst = src; }           \
  };

// Neither type converts from another kind: the number 1 is refused as a bool, and a number is
// refused as a string.
FQ_SIMPLE_FIELD_TRAITS(bool, "bool", j.is_boolean())
FQ_SIMPLE_FIELD_TRAITS(std::string, "string", j.is_string())
#undef FQ_SIMPLE_FIELD_TRAITS

template <>
struct FieldTraits<int> {
  static constexpr const char* typeName = "int";
  static bool fromJson(const Json& j, int& out, const FieldContext&, std::string& err);
  static Json toJson(const int& v) { return v; }
  static void copy(const int& s, int& d, const FieldContext&) { d = s; }
};
template <>
struct FieldTraits<float> {
  static constexpr const char* typeName = "float";
  // Takes any JSON number that fits, so 2 loads as 2.0.
  static bool fromJson(const Json& j, float& out, const FieldContext&, std::string& err);
  static Json toJson(const float& v) { return v; }
  static void copy(const float& s, float& d, const FieldContext&) { d = s; }
};
template <>
struct FieldTraits<Vec2> {
  static constexpr const char* typeName = "Vec2";
  static bool fromJson(const Json& j, Vec2& out, const FieldContext&, std::string& err);
  // Written as an array, one of the two forms fromJson reads; the other is an object with x and y.
  static Json toJson(const Vec2& v) { return Json::array({v.x, v.y}); }
  static void copy(const Vec2& s, Vec2& d, const FieldContext&) { d = s; }
};
template <>
struct FieldTraits<Vec3> {
  static constexpr const char* typeName = "Vec3";
  // Accepts two or three numbers, with z = 0 when it is left out, so a Vec2 value also loads here.
  static bool fromJson(const Json& j, Vec3& out, const FieldContext&, std::string& err);
  static Json toJson(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
  static void copy(const Vec3& s, Vec3& d, const FieldContext&) { d = s; }
};
template <>
struct FieldTraits<Color> {
  static constexpr const char* typeName = "Color";
  // [r,g,b] / [r,g,b,a] in 0..1, or "#RRGGBB" / "#AARRGGBB" (Tiled's colour form).
  static bool fromJson(const Json& j, Color& out, const FieldContext&, std::string& err);
  // Alpha comes last here, while in the eight-digit string form it comes first.
  static Json toJson(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
  static void copy(const Color& s, Color& d, const FieldContext&) { d = s; }
};

// Enumerations travel as their integer value.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr const char* typeName = "enum";
  static bool fromJson(const Json& j, E& out, const FieldContext& c, std::string& err) {
    // Goes through int, so its range check and messages apply: a string gives "expected int". The
    // temporary keeps out unchanged on failure.
    int v = 0;
    if (!FieldTraits<int>::fromJson(j, v, c, err)) return false;
    out = static_cast<E>(v);
    return true;
  }
  static Json toJson(const E& v) { return static_cast<int>(v); }
  static void copy(const E& s, E& d, const FieldContext&) { d = s; }
};

// Handles any item type that has its own FieldTraits, nested lists included, by calling those
// traits for each item.
template <class T>
struct FieldTraits<std::vector<T>> {
  static constexpr const char* typeName = "list";
  static bool fromJson(const Json& j, std::vector<T>& out, const FieldContext& c, std::string& err) {
    if (!j.is_array()) {
      err = std::string("expected list of ") + FieldTraits<T>::typeName;
      return false;
    }
    // Items load into a temporary list, so one bad item leaves out as it was.
    std::vector<T> tmp(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (!FieldTraits<T>::fromJson(j[i], tmp[i], c, err)) {
        // The index counts from 0, and nested lists build up a path such as "item 1: item 0:
        // expected int".
        err = "item " + std::to_string(i) + ": " + err;
        return false;
      }
    out = std::move(tmp);
    return true;
  }
  static Json toJson(const std::vector<T>& v) {
    Json a = Json::array();
    for (const T& x : v) a.push_back(FieldTraits<T>::toJson(x));
    return a;
  }
  // Copies item by item instead of assigning the whole vector, so that items such as handles
  // receive the context and can be remapped.
  static void copy(const std::vector<T>& s, std::vector<T>& d, const FieldContext& c) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::copy(s[i], d[i], c);
  }
};

// References to objects and components: loaded through the context's resolver, remapped by clone.
GameObject* resolveFieldObject(const Json& j, const FieldContext& c, std::string& err, bool& isNull);
Json objectRefJson(const GameObject* o);

template <class T>
struct FieldTraits<Handle<T>> {
  // The same name is reported whatever T is, so it doesn't tell which component type is expected.
  static constexpr const char* typeName = "object";
  static bool fromJson(const Json& j, Handle<T>& out, const FieldContext& c, std::string& err);
  static Json toJson(const Handle<T>& v);
  static void copy(const Handle<T>& s, Handle<T>& d, const FieldContext& c);
};

// ----------------------------------------------------------------------------------------------

struct FieldInfo {
  std::string name;
  std::string typeName;
  Json defaultValue;
  virtual ~FieldInfo() = default;
  virtual bool fromJson(Component& c, const Json& j, const FieldContext& ctx, std::string& err) const = 0;
  virtual Json toJson(const Component& c) const = 0;
  virtual void copy(const Component& src, Component& dst, const FieldContext& ctx) const = 0;
  // The member itself, of the type `typeName` names; null for a field read through accessors.
  virtual const void* address(const Component&) const { return nullptr; }
};

using MethodArg = std::variant<std::monostate, int, float, std::string, bool>;

struct MethodInfo {
  std::string name;
  // The argument is always passed; std::monostate stands for none. The component must be of the
  // registered type, as with fields.
  std::function<void(Component&, const MethodArg&)> call;
};

// One bit per hook, so a set fits in ComponentType::hooks: update with fixed update is 1 | 4 = 5.
// A new hook needs a bit of its own.
enum HookBits : uint32_t {
  kHookUpdate = 1u << 0,
  kHookLateUpdate = 1u << 1,
  kHookFixedUpdate = 1u << 2,
  kHookFocus = 1u << 3,
};

// Describes one component type and links to its base, with null at the root. Types are compared by
// the address of this record, so a type must have exactly one.
struct ComponentType {
  std::string name;
  const ComponentType* base = nullptr;
  int executionOrder = 0;
  uint32_t hooks = 0;
  bool singlePerObject = false;
  // Null by default, so test it before calling unless the record is known to have a factory.
  Component* (*create)() = nullptr;
  std::vector<std::unique_ptr<FieldInfo>> fields;  // this type's own, in registration order
  // Stored by value, so entries can move when the vector grows, unlike the fields, which are held
  // by pointer and keep their address.
  std::vector<MethodInfo> methods;

  // Counts a type as its own kind, since the walk starts at this record before it climbs.
  bool isA(const ComponentType& other) const {
    for (const ComponentType* t = this; t; t = t->base)
      if (t == &other) return true;
    return false;
  }
  const FieldInfo* findField(std::string_view n) const;
  const MethodInfo* findMethod(std::string_view n) const;
  // Every field, base types' first.
  void allFields(std::vector<const FieldInfo*>& out) const;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& get();
  void add(ComponentType& t);
  void alias(std::string_view oldName, std::string_view name);
  const ComponentType* find(std::string_view name) const;
  // Sorted by name. Names added through alias() aren't listed.
  const std::map<std::string, ComponentType*, std::less<>>& all() const { return types_; }

 private:
  // std::less<> lets find() search with a string_view without building a std::string.
  std::map<std::string, ComponentType*, std::less<>> types_;
  std::map<std::string, std::string, std::less<>> aliases_;
};

template <class T>
struct TypeBuilder {
  ComponentType& t;

  TypeBuilder& order(int o) {
    t.executionOrder = o;
    return *this;
  }
  TypeBuilder& single() {
    t.singlePerObject = true;
    return *this;
  }
  template <class M, class C>
  TypeBuilder& field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    struct Info final : FieldInfo {
      M C::*m;
      bool fromJson(Component& c, const Json& j, const FieldContext& ctx, std::string& err) const override {
        return FieldTraits<M>::fromJson(j, static_cast<T&>(c).*m, ctx, err);
      }
      Json toJson(const Component& c) const override { return FieldTraits<M>::toJson(static_cast<const T&>(c).*m); }
      void copy(const Component& s, Component& d, const FieldContext& ctx) const override {
        FieldTraits<M>::copy(static_cast<const T&>(s).*m, static_cast<T&>(d).*m, ctx);
      }
      const void* address(const Component& c) const override { return &(static_cast<const T&>(c).*m); }
    };
    auto info = std::make_unique<Info>();
    info->name = std::move(name);
    info->typeName = FieldTraits<M>::typeName;
    info->m = member;
    t.fields.push_back(std::move(info));
    return *this;
  }
  template <class C>
  TypeBuilder& method(std::string name, void (C::*fn)()) {
    t.methods.push_back({std::move(name), [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  template <class C, class A>
  TypeBuilder& method(std::string name, void (C::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    t.methods.push_back({std::move(name), [fn](Component& c, const MethodArg& a) {
                           Arg v{};
                           if (auto p = std::get_if<Arg>(&a))
                             v = *p;
                           else if constexpr (std::is_same_v<Arg, float>) {
                             if (auto pi = std::get_if<int>(&a)) v = static_cast<float>(*pi);
                           } else if constexpr (std::is_same_v<Arg, int>) {
                             if (auto pf = std::get_if<float>(&a)) v = static_cast<int>(*pf);
                           }
                           (static_cast<T&>(c).*fn)(v);
                         }});
    return *this;
  }

  static uint32_t hookMask();
  // FQ_REGISTER calls this in the initialiser of a function-local static, so it runs once per
  // type, and staticType() returns the same record from then on. name is the class name as written
  // in the macro.
  static ComponentType& build(const char* name, void (*describe)(TypeBuilder<T>&));
};

}  // namespace fq

// Inside a component class: declares its type record and lets the registry see its hooks.
#define FQ_COMPONENT(T, BaseT)                                              \
 public:                                                                    \
  using Super = BaseT;                                                      \
  static ::fq::ComponentType& staticType();                                 \
  const ::fq::ComponentType& type() const override { return staticType(); } \
  friend struct ::fq::TypeBuilder<T>;                                       \
                                                                            \
 private:

// In the component's .cpp, inside its namespace: registers the type and describes its fields.
#define FQ_REGISTER(T)                                                                 \
  static void fq_describe_##T(::fq::TypeBuilder<T>& b);                                \
  ::fq::ComponentType& T::staticType() {                                               \
    static ::fq::ComponentType& t = ::fq::TypeBuilder<T>::build(#T, &fq_describe_##T); \
    return t;                                                                          \
  }                                                                                    \
  [[maybe_unused]] static const bool fq_registered_##T = (T::staticType(), true);      \
  static void fq_describe_##T([[maybe_unused]] ::fq::TypeBuilder<T>& b)
