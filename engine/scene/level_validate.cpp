/*
 * Collects the mismatches between a level and the registered templates and components, without
 * building an object. validateLevel() makes a Validator for one run, which walks the placed
 * objects first and the map settings second, adding to one shared error list. An override resolves
 * its component, then its field, then hands its value to propertyToFieldJson(), whose success is
 * the type check; the JSON is dropped after a look at template names. Conversion and check are the
 * same code, so changing what converts also changes which levels pass.
 */
#include "engine/scene/level_validate.h"

#include <cmath>

namespace fq {

namespace {

// Ends the search when templates use each other: with A using B and B using A, it gives up at
// depth 33 instead of recursing forever. Steps into children count towards the same limit.
constexpr int kMaxTemplateDepth = 32;

// Types whose property text is parsed as JSON rather than taken as it stands.
bool isStructured(const std::string& typeName) {
  return typeName == "Vec2" || typeName == "Vec3" || typeName == "list" || typeName == "event";
}
// Types that plain text cannot fill. Color text is handled before this test is reached.
bool isKnownScalar(const std::string& typeName) {
  return typeName == "bool" || typeName == "int" || typeName == "float" || typeName == "enum" || typeName == "object" ||
         typeName == "Color";
}

// Value types the reflection table can check without a component instance.
bool fitsValueType(const Json& j, const std::string& typeName, std::string& err) {
  FieldContext none;
  if (typeName == "Vec2") {
    Vec2 v;
    return FieldTraits<Vec2>::fromJson(j, v, none, err);
  }
  if (typeName == "Vec3") {
    Vec3 v;
    return FieldTraits<Vec3>::fromJson(j, v, none, err);
  }
  if (typeName == "Color") {
    Color c;
    return FieldTraits<Color>::fromJson(j, c, none, err);
  }
  return true;  // lists and events hold object references: checked when the level is built
}

// Searches depth first: the used template, then the template's own components, then its children.
// A used name the library lacks is skipped, so it counts as not found rather than as an error.
bool hasComponentIn(const TemplateLibrary& lib, const TemplateDef& def, const ComponentType& type,
                    const ComponentRegistry& reg, int depth) {
  if (depth > kMaxTemplateDepth) return false;
  if (!def.use.empty()) {
    const TemplateDef* used = lib.find(def.use);
    if (used && hasComponentIn(lib, *used, type, reg, depth + 1)) return true;
  }
  for (const ComponentDef& c : def.components)
    if (const ComponentType* t = reg.find(c.type); t && t->isA(type)) return true;
  for (const TemplateDef& ch : def.children)
    if (hasComponentIn(lib, ch, type, reg, depth + 1)) return true;
  return false;
}

// Keeps references to the level, library and registry, so all three must outlive it.
class Validator {
 public:
  Validator(const LevelData& l, const TemplateLibrary& t, const ComponentRegistry& r) : level_(l), lib_(t), reg_(r) {}

  std::vector<std::string> run() {
    for (const PlacedObject& o : level_.objects) checkObject(o);
    // Settings belong to no template, so the null def skips the has-component test; the component
    // must still be registered.
    for (const PropertyOverride& s : level_.settings) checkOverride(s, nullptr, "map");
    // Moves the list out, so a Validator is good for one run().
    return std::move(errors_);
  }

 private:
  const LevelData& level_;
  const TemplateLibrary& lib_;
  const ComponentRegistry& reg_;
  std::vector<std::string> errors_;

  void fail(const std::string& where, const std::string& problem) {
    errors_.push_back(level_.fileName + ": " + where + ": " + problem);
  }

  // An unknown template ends the check here, since its overrides would have nothing to be compared
  // with.
  void checkObject(const PlacedObject& o) {
    const std::string where = "object " + std::to_string(o.id);
    if (o.templateName.empty()) {
      if (!o.overrides.empty()) fail(where, "has Component.field properties but no type (template name)");
      return;
    }
    const TemplateDef* def = lib_.find(o.templateName);
    if (!def) return fail(where, "unknown template \"" + o.templateName + "\"");
    for (const PropertyOverride& ov : o.overrides) checkOverride(ov, def, where);
  }

  // Reports at most one problem per override, because each step needs the result of the one
  // before.
  void checkOverride(const PropertyOverride& ov, const TemplateDef* def, const std::string& where) {
    const std::string key = ov.component + "." + ov.field;
    const ComponentType* type = reg_.find(ov.component);
    if (!type) return fail(where, "unknown component \"" + ov.component + "\" in " + key);
    if (def && !hasComponentIn(lib_, *def, *type, reg_, 0))
      return fail(where, "template \"" + def->name + "\" has no " + ov.component + " component (" + key + ")");
    std::string typeName;
    // Accepted for any registered component before its reflected fields are searched, so a field
    // table need not list it.
    if (ov.field == "enabled") {
      typeName = "bool";
    } else if (const FieldInfo* fi = type->findField(ov.field)) {
      typeName = fi->typeName;
    } else {
      return fail(where, "unknown field " + key);
    }
    Json j;
    std::string err;
    if (!propertyToFieldJson(ov.value, typeName, j, err)) return fail(where, key + ": " + err);
    // The conversion takes any string for a template field, so the name is looked up here. An
    // empty name is let through.
    if (typeName == "template" && j.is_string() && !j.get<std::string>().empty() &&
        !lib_.contains(j.get<std::string>()))
      fail(where, key + ": unknown template \"" + j.get<std::string>() + "\"");
  }
};

}  // namespace

bool templateHasComponent(const TemplateLibrary& templates, const TemplateDef& def, const ComponentType& type,
                          const ComponentRegistry& registry) {
  return hasComponentIn(templates, def, type, registry, 0);
}

// Use `out` only when this returns true: structured text that parses but does not fit its type
// leaves the parsed value behind.
bool propertyToFieldJson(const PropertyValue& v, const std::string& typeName, Json& out, std::string& err) {
  auto expected = [&] {
    err = "expected " + typeName;
    return false;
  };
  switch (v.type) {
    case PropertyType::Bool:
      if (typeName != "bool") return expected();
      out = v.asBool();
      return true;
    case PropertyType::Int:
      // Enums travel as integers, and a whole number is widened to double for a float field.
      if (typeName == "int" || typeName == "enum")
        out = v.asInt();
      else if (typeName == "float")
        out = static_cast<double>(v.asInt());
      else
        return expected();
      return true;
    case PropertyType::Float:
      if (typeName == "float") {
        out = v.asFloat();
        return true;
      }
      // A whole number typed as float in the editor still fits an int field.
      if ((typeName == "int" || typeName == "enum") && v.asFloat() == std::floor(v.asFloat()) &&
          std::fabs(v.asFloat()) <= 2147483647.0) {
        // 3.0 becomes 3, while 2.5 falls through to "expected int". NaN fails the floor comparison
        // and infinity the range test, so neither reaches this cast.
        out = static_cast<int64_t>(v.asFloat());
        return true;
      }
      return expected();
    case PropertyType::Color: {
      if (typeName != "Color") return expected();
      Color c = v.asColor();
      out = Json::array({c.r, c.g, c.b, c.a});
      return true;
    }
    case PropertyType::Object:
      if (typeName != "object") return expected();
      out = v.asObject().id;
      return true;
    case PropertyType::String:
    case PropertyType::File:
      if (isStructured(typeName)) {
        if (v.type == PropertyType::File) return expected();
        // With exceptions turned off, malformed text gives a discarded value instead of a throw.
        out = Json::parse(v.asString(), nullptr, false);
        if (out.is_discarded()) {
          err = "expected " + typeName + " as JSON text";
          return false;
        }
        return fitsValueType(out, typeName, err);
      }
      // Colours may also be written as "#RRGGBB" text; anything else scalar needs its own type.
      if (typeName == "Color" && v.type == PropertyType::String) {
        out = v.asString();
        return fitsValueType(out, typeName, err);
      }
      // Type names that neither list knows pass through as text, so a new non-text type must be
      // added to one of them to be refused here.
      if (isKnownScalar(typeName)) return expected();
      out = v.asString();  // strings, template names, and asset fields other subsystems register
      return true;
  }
  return expected();
}

std::vector<std::string> validateLevel(const LevelData& level, const TemplateLibrary& templates,
                                       const ComponentRegistry& registry) {
  return Validator(level, templates, registry).run();
}

}  // namespace fq
