#pragma once
// Templates: object trees as data, from which objects are spawned.
//
// A template file in content/templates/ is JSON:
//   { "name": "Coin", "tag": "Untagged", "layer": "Default", "active": true,
//     "position": [0,0], "rotation": 0, "scale": [1,1],
//     "components": [ { "type": "SpriteRenderer", "sprite": "sprites/coin.svg" }, ... ],
//     "children": [ { "name": "Glow", ... }, { "template": "Sparkle", "name": "Sparkle",
//                     "overrides": { "ParticleEmitter.rate": 4 } } ] }
// Field values are the component's reflected fields by name. Object references inside a template
// are child paths relative to the template's root ("" is the root, "Body/Arm" a descendant).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace fq {

struct ComponentDef {
  std::string type;
  Json fields = Json::object();
};

// "Component.field" = value, applied after a template is built (level properties, child overrides).
struct FieldOverride {
  std::string component;
  std::string field;
  Json value;
};

struct TemplateDef {
  std::string name;
  std::string tag = "Untagged";
  Json layer = 0;  // a number or a layer name
  bool active = true;
  Vec3 position{};
  float rotation = 0;
  Vec3 scale{1, 1, 1};
  std::vector<ComponentDef> components;
  std::vector<TemplateDef> children;
  std::string use;                       // a child that is another template by name
  std::vector<FieldOverride> overrides;  // for `use` children
};

// Parses one template; errors name the file and the problem.
std::optional<TemplateDef> parseTemplate(const Json& j, const std::string& source, std::string& error);

class TemplateLibrary {
 public:
  // Loads every *.json in the folder (not recursive into hidden folders). Returns false and fills
  // errors if any file fails; the good ones are still loaded.
  bool loadFolder(const std::string& folder, std::vector<std::string>& errors);
  bool loadFile(const std::string& path, std::string& error);
  void add(TemplateDef def);
  const TemplateDef* find(std::string_view name) const;
  bool contains(std::string_view name) const { return find(name) != nullptr; }
  const std::map<std::string, TemplateDef, std::less<>>& all() const { return defs_; }

 private:
  std::map<std::string, TemplateDef, std::less<>> defs_;
};

// A reflected field that names a template ("bulletPrefab": "Bullet").
struct TemplateRef {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const TemplateRef&) const = default;
};
template <>
struct FieldTraits<TemplateRef> {
  static constexpr const char* typeName = "template";
  static bool fromJson(const Json& j, TemplateRef& out, const FieldContext&, std::string& err) {
    if (j.is_null()) {
      out.name.clear();
      return true;
    }
    if (!j.is_string()) {
      err = "expected template name";
      return false;
    }
    out.name = j.get<std::string>();
    return true;
  }
  static Json toJson(const TemplateRef& v) { return v.name.empty() ? Json(nullptr) : Json(v.name); }
  static void copy(const TemplateRef& s, TemplateRef& d, const FieldContext&) { d = s; }
};

}  // namespace fq
