/*
 * Reads the project's layers, tags, sorting layers, collision pairs and physics switches from
 * JSON, and answers lookups by name or index. parse() fills a fresh table and moves it into place
 * only after every check has passed, so a failed load leaves the old contents alone. One shared
 * table, loaded by projectTable() on first use, serves the LayerMask functions and the reader for
 * mask fields. Masks hold bits, not names, so replacing the table does not change masks already
 * built.
 */
#include "engine/physics/layers.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace fq {

namespace {

// Replacing the table assigns into the same object: references from projectTable() then show the
// new contents, but string views taken from the old names must not be kept.
std::optional<ProjectTable> g_table;  // loaded on first use; replaced by setProjectTable

// Leaves out untouched unless both elements are numbers.
bool readVec2(const nlohmann::json& j, Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

// A missing key counts as success and keeps what out already held. A bad list also leaves out
// alone, because names are gathered separately and moved over at the end.
bool readNames(const nlohmann::json& j, const char* key, std::vector<std::string>& out, std::string& error) {
  if (!j.contains(key)) return true;
  const auto& list = j[key];
  if (!list.is_array()) {
    error = std::string("\"") + key + "\" must be a list of names";
    return false;
  }
  std::vector<std::string> names;
  for (const auto& e : list) {
    if (!e.is_string() || e.get<std::string>().empty()) {
      error = std::string("\"") + key + "\" holds an entry that is not a name";
      return false;
    }
    std::string n = e.get<std::string>();
    if (std::find(names.begin(), names.end(), n) != names.end()) {
      error = std::string("\"") + key + "\" names \"" + n + "\" twice";
      return false;
    }
    names.push_back(std::move(n));
  }
  out = std::move(names);
  return true;
}

}  // namespace

// Every pair of layers collides until it is switched off.
ProjectTable::ProjectTable() { collisionMatrix.fill(0xFFFFFFFFu); }

// Used when project.json cannot be loaded. Index 3 stays unnamed, and every named layer also has a
// sorting layer, the rule parse() enforces on files.
ProjectTable ProjectTable::engineDefaults() {
  ProjectTable t;
  t.layers[0] = "Default";
  t.layers[1] = "TransparentFX";
  t.layers[2] = "Ignore Raycast";
  t.layers[4] = "Water";
  t.layers[5] = "UI";
  t.tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
  t.sortingLayers = {"Default", "TransparentFX", "Ignore Raycast", "Water", "UI"};
  return t;
}

bool ProjectTable::parse(std::string_view text, std::string& error) {
  // The last argument turns exceptions off; malformed text comes back as a discarded value
  // instead.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  ProjectTable t;
  if (!j.contains("layers") || !j["layers"].is_array()) {
    error = "\"layers\" must be a list of {index, name}";
    return false;
  }
  for (const auto& e : j["layers"]) {
    if (!e.is_object() || !e.contains("index") || !e["index"].is_number_integer() || !e.contains("name") ||
        !e["name"].is_string()) {
      error = "every layer needs an integer \"index\" and a \"name\"";
      return false;
    }
    int index = e["index"].get<int>();
    std::string name = e["name"].get<std::string>();
    // Must come before the index is used on the fixed-size arrays below.
    if (index < 0 || index >= kLayerCount) {
      error = "layer index " + std::to_string(index) + " is outside 0..31";
      return false;
    }
    if (name.empty()) {
      error = "layer " + std::to_string(index) + " has an empty name";
      return false;
    }
    // An empty name marks a free slot, which is why empty names are refused above.
    if (!t.layers[index].empty()) {
      error = "layer " + std::to_string(index) + " is given twice";
      return false;
    }
    // nameToLayer() returns the first match, so a second layer of the same name could not be
    // reached by name.
    if (t.nameToLayer(name) >= 0) {
      error = "layer name \"" + name + "\" is used twice";
      return false;
    }
    t.layers[index] = name;
    if (e.contains("about") && e["about"].is_string()) t.layerNotes[index] = e["about"].get<std::string>();
  }
  if (j.contains("ignoredCollisions")) {
    const auto& pairs = j["ignoredCollisions"];
    if (!pairs.is_array()) {
      error = "\"ignoredCollisions\" must be a list of [layer, layer] pairs";
      return false;
    }
    for (const auto& p : pairs) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) {
        error = "\"ignoredCollisions\" must be a list of [layer, layer] pairs";
        return false;
      }
      // Resolved against the new table, not the shared one, so the layers have to be read before
      // this section.
      int a = t.nameToLayer(p[0].get<std::string>()), b = t.nameToLayer(p[1].get<std::string>());
      if (a < 0 || b < 0) {
        error = "\"ignoredCollisions\" names an unknown layer \"" + (a < 0 ? p[0] : p[1]).get<std::string>() + "\"";
        return false;
      }
      t.setLayersCollide(a, b, false);
    }
  }
  // Stops at the first bad list, so error describes that one.
  if (!readNames(j, "tags", t.tags, error) || !readNames(j, "sortingLayers", t.sortingLayers, error)) return false;
  // Each named layer needs a sorting layer spelled exactly the same; extra sorting layers are
  // allowed.
  for (const auto& n : t.layers) {
    if (!n.empty() && std::find(t.sortingLayers.begin(), t.sortingLayers.end(), n) == t.sortingLayers.end()) {
      error = "layer \"" + n + "\" has no sorting layer of the same name";
      return false;
    }
  }
  if (j.contains("physics")) {
    const auto& p = j["physics"];
    if (!p.is_object()) {
      error = "\"physics\" must be an object";
      return false;
    }
    if (p.contains("gravity") && !readVec2(p["gravity"], t.physics.gravity)) {
      error = "\"physics.gravity\" must be [x, y]";
      return false;
    }
    // The pointers lead into t, so these flags too reach the real table only with the final move.
    // An absent key keeps its default.
    for (auto [key, flag] : {std::pair{"queriesHitTriggers", &t.physics.queriesHitTriggers},
                             std::pair{"queriesStartInColliders", &t.physics.queriesStartInColliders},
                             std::pair{"triggersTouchTriggers", &t.physics.triggersTouchTriggers}}) {
      if (!p.contains(key)) continue;
      if (!p[key].is_boolean()) {
        error = std::string("\"physics.") + key + "\" must be true or false";
        return false;
      }
      *flag = p[key].get<bool>();
    }
  }
  *this = std::move(t);
  return true;
}

bool ProjectTable::loadFile(const std::string& path, std::string& error) {
  files::ReadResult r = files::readFile(path);
  if (!r) {
    // A missing file gets its own message here; other read failures pass on the reader's text.
    error = r.notFound ? "cannot open " + path : r.error;
    return false;
  }
  if (!parse(r.data, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

int ProjectTable::nameToLayer(std::string_view name) const {
  // Without this, an empty name would match the first unnamed slot.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (layers[i] == name) return i;
  return -1;
}

// An index out of range and an unnamed layer both give an empty view. Otherwise the view points
// into this table and lives no longer than the name does.
std::string_view ProjectTable::layerToName(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return {};
  return layers[layer];
}

bool ProjectTable::layersCollide(int a, int b) const {
  // Also keeps the shift below 32, beyond which it would be undefined.
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (collisionMatrix[a] >> b) & 1u;
}

// Writes both halves so that the matrix stays symmetric and layersCollide() gives the same answer
// in either order. Switching off 0 and 4 in a full matrix leaves row 0 at 0xFFFFFFEF and row 4 at
// 0xFFFFFFFE.
void ProjectTable::setLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
  if (collide) {
    collisionMatrix[a] |= 1u << b;
    collisionMatrix[b] |= 1u << a;
  } else {
    collisionMatrix[a] &= ~(1u << b);
    collisionMatrix[b] &= ~(1u << a);
  }
}

bool ProjectTable::hasTag(std::string_view tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

// Loads at most once. A failure stores the defaults, so the error is logged once and the file is
// not tried again. Calling setProjectTable() first avoids the load altogether.
const ProjectTable& projectTable() {
  if (!g_table) {
    ProjectTable t;
    std::string error;
    if (t.loadFile((contentRoot() / "project.json").string(), error)) {
      g_table = std::move(t);
    } else {
      log::error("Project table: {}; using the engine's default layers", error);
      g_table = ProjectTable::engineDefaults();
    }
  }
  return *g_table;
}

void setProjectTable(ProjectTable table) { g_table = std::move(table); }

int LayerMask::nameToLayer(std::string_view name) { return projectTable().nameToLayer(name); }

std::string_view LayerMask::layerToName(int layer) { return projectTable().layerToName(layer); }

// Unknown names are warned about and left out of the mask. With the default layers, "Default" and
// "Water" give 1 | 16 = 17.
LayerMask LayerMask::getMask(std::initializer_list<std::string_view> names) {
  uint32_t bits = 0;
  for (std::string_view n : names) {
    int l = nameToLayer(n);
    if (l < 0)
      log::warning("Layer mask: no layer is named \"{}\"", n);
    else
      bits |= 1u << l;
  }
  return LayerMask(bits);
}

// Accepts either raw bits or a list mixing layer indices and names; [0, "Water"] gives 17 with the
// default layers. Unlike getMask(), an unknown layer is an error here, and out is written only on
// success.
bool FieldTraits<LayerMask>::fromJson(const Json& j, LayerMask& out, const FieldContext&, std::string& err) {
  if (j.is_number_integer() || j.is_number_unsigned()) {
    long long v = j.get<long long>();
    // Negative values are allowed so that masks saved as signed 32-bit numbers load: -1 becomes
    // 0xFFFFFFFF, every layer.
    if (v < -2147483648LL || v > 0xFFFFFFFFLL) {
      err = "layer mask out of range";
      return false;
    }
    out = LayerMask(static_cast<uint32_t>(v));
    return true;
  }
  if (!j.is_array()) {
    err = "expected a layer mask (bits, or a list of layer names)";
    return false;
  }
  uint32_t bits = 0;
  for (const Json& e : j) {
    // Stays -1 for entries that are neither integer nor string, so the range check below rejects
    // them too.
    int layer = -1;
    if (e.is_number_integer())
      layer = e.get<int>();
    else if (e.is_string())
      layer = LayerMask::nameToLayer(e.get<std::string>());
    if (layer < 0 || layer >= kLayerCount) {
      err = "unknown layer " + e.dump() + " in layer mask";
      return false;
    }
    bits |= 1u << layer;
  }
  out = LayerMask(bits);
  return true;
}

}  // namespace fq
