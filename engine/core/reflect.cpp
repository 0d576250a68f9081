/*
 * Turns JSON into typed component fields and answers name lookups on the component type tables.
 * Each converter writes its output only once the value has passed its checks; otherwise it sets
 * err and returns false, leaving the field as it was. Lookups in a type walk its base chain, while
 * the registry maps names, including aliases, to type records it does not own.
 */
#include "engine/core/reflect.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"

namespace fq {

bool FieldTraits<int>::fromJson(const Json& j, int& out, const FieldContext&, std::string& err) {
  if (j.is_number_integer()) {
    auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
      err = "int out of range";
      return false;
    }
    out = static_cast<int>(v);
    return true;
  }
  if (j.is_number_unsigned()) {
    auto v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
      err = "int out of range";
      return false;
    }
    out = static_cast<int>(v);
    return true;
  }
  // A float that holds a whole number is accepted (Tiled and hand-written files mix them).
  if (j.is_number_float()) {
    // 3.0 loads as 3, while 3.5 fails the floor test. The range is tested before the cast because
    // converting an out-of-range double to int is undefined.
    double d = j.get<double>();
    if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max()) {
      out = static_cast<int>(d);
      return true;
    }
  }
  err = "expected int";
  return false;
}

bool FieldTraits<float>::fromJson(const Json& j, float& out, const FieldContext&, std::string& err) {
  if (!j.is_number()) {
    err = "expected float";
    return false;
  }
  double d = j.get<double>();
  // Tested as a double, before narrowing: 1e39 is finite here but does not fit in a float.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
    err = "expected finite float";
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

// Reads [x, y, ...] or {"x":, "y":, ...} into out, which must have room for maxN floats; n
// receives how many were read. On failure out may be partly written, so callers pass a scratch
// array.
static bool readFloats(const Json& j, float* out, size_t minN, size_t maxN, size_t& n, std::string& err,
                       const char* what) {
  n = 0;
  if (j.is_array()) {
    if (j.size() < minN || j.size() > maxN) {
      err = std::string("expected ") + what;
      return false;
    }
    for (const Json& v : j) {
      if (!v.is_number() || !std::isfinite(v.get<double>())) {
        err = std::string("expected ") + what;
        return false;
      }
      out[n++] = v.get<float>();
    }
    return true;
  }
  if (j.is_object()) {
    static const char* keys[] = {"x", "y", "z"};
    for (size_t i = 0; i < maxN && i < 3; ++i) {
      auto it = j.find(keys[i]);
      // Stops at the first missing key, so {"x":1,"z":3} yields one value and fails a minimum of
      // two.
      if (it == j.end()) break;
      if (!it->is_number()) {
        err = std::string("expected ") + what;
        return false;
      }
      out[n++] = it->get<float>();
    }
    if (n >= minN) return true;
  }
  err = std::string("expected ") + what;
  return false;
}

bool FieldTraits<Vec2>::fromJson(const Json& j, Vec2& out, const FieldContext&, std::string& err) {
  float f[3];
  size_t n;
  if (!readFloats(j, f, 2, 2, n, err, "Vec2")) return false;
  out = {f[0], f[1]};
  return true;
}

bool FieldTraits<Vec3>::fromJson(const Json& j, Vec3& out, const FieldContext&, std::string& err) {
  float f[3] = {0, 0, 0};
  size_t n;
  if (!readFloats(j, f, 2, 3, n, err, "Vec3")) return false;
  // Two values are enough; z then becomes 0.
  out = {f[0], f[1], n > 2 ? f[2] : 0.0f};
  return true;
}

static int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool FieldTraits<Color>::fromJson(const Json& j, Color& out, const FieldContext&, std::string& err) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) {
      err = "expected colour";
      return false;
    }
    // Held as alpha, red, green, blue. Six digits start at index 1 and keep alpha at 255; eight
    // start at 0, so "#80FF0000" gives {128, 255, 0, 0}: red at about half opacity.
    unsigned v[4] = {255, 0, 0, 0};
    size_t off = s.size() == 8 ? 0 : 1;  // Tiled writes #AARRGGBB
    for (size_t i = 0; i < s.size() / 2; ++i) {
      int hi = hexDigit(s[2 * i]), lo = hexDigit(s[2 * i + 1]);
      if (hi < 0 || lo < 0) {
        err = "expected colour";
        return false;
      }
      v[i + off] = static_cast<unsigned>(hi * 16 + lo);
    }
    out = {v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f, v[0] / 255.0f};
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) {
        err = "expected colour";
        return false;
      }
      c[i] = j[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  err = "expected colour";
  return false;
}

// Returns nullptr both for an intended "no object" (JSON null, 0 or "null") and for a failure.
// Only isNull tells them apart, and err is set only for the failure.
GameObject* resolveFieldObject(const Json& j, const FieldContext& c, std::string& err, bool& isNull) {
  isNull = j.is_null() || (j.is_number_integer() && j.get<int64_t>() == 0) ||
           (j.is_string() && j.get<std::string>() == "null");
  if (isNull) return nullptr;
  if (!j.is_number_integer() && !j.is_string()) {
    err = "expected object reference";
    return nullptr;
  }
  GameObject* o = c.resolveObject ? c.resolveObject(j) : nullptr;
  if (!o) err = "unknown object " + j.dump();
  return o;
}

// An absent object is written as JSON null, which resolveFieldObject reads back as an intended
// null.
Json objectRefJson(const GameObject* o) { return o ? Json(o->name()) : Json(nullptr); }

// Searches from the derived type towards its bases, so a field registered again in a derived type
// hides the base's.
const FieldInfo* ComponentType::findField(std::string_view n) const {
  for (const ComponentType* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f->name == n) return f.get();
  return nullptr;
}

const MethodInfo* ComponentType::findMethod(std::string_view n) const {
  for (const ComponentType* t = this; t; t = t->base)
    for (auto& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}

// Appends without clearing out. Recursing first puts the root type's fields at the front.
void ComponentType::allFields(std::vector<const FieldInfo*>& out) const {
  if (base) base->allFields(out);
  for (auto& f : fields) out.push_back(f.get());
}

ComponentRegistry& ComponentRegistry::get() {
  // Built on first call, so types registering during static initialisation can use it whatever
  // order the source files initialise in.
  static ComponentRegistry r;
  return r;
}

// Keeps the address, so t must outlive the registry's use of it. A repeated name replaces the
// earlier entry.
void ComponentRegistry::add(ComponentType& t) { types_[t.name] = &t; }

void ComponentRegistry::alias(std::string_view oldName, std::string_view name) {
  aliases_[std::string(oldName)] = std::string(name);
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  if (auto it = types_.find(name); it != types_.end()) return it->second;
  // Real names win over aliases. An alias is followed once, so one that points to another alias
  // finds nothing.
  if (auto a = aliases_.find(name); a != aliases_.end())
    if (auto it = types_.find(a->second); it != types_.end()) return it->second;
  return nullptr;
}

}  // namespace fq
