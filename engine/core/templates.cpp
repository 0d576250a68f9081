/*
 * Turns template JSON into TemplateDef trees and keeps them by name for World to build objects
 * from. A load goes from reading the file through JSON parsing and parseTemplate to add, and a
 * failure at any step returns false with a message and stores nothing for that file. Parsing
 * checks only the shape of the data: whether a component type, field or layer exists is decided
 * later, when World builds the objects.
 */
#include "engine/core/templates.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace fq {

namespace {

// A missing key succeeds and leaves out as it was, so the defaults in TemplateDef stand. defZ
// completes a two-number value: scale [2, 3] becomes (2, 3, 1), position [2, 3] becomes (2, 3, 0).
bool readVec(const Json& j, const char* key, Vec3& out, float defZ, std::string& err) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_array() || it->size() < 2 || it->size() > 3) {
    err = std::string(key) + ": expected [x, y] or [x, y, z]";
    return false;
  }
  for (const Json& v : *it)
    if (!v.is_number()) {
      err = std::string(key) + ": expected numbers";
      return false;
    }
  out = {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() > 2 ? (*it)[2].get<float>() : defZ};
  return true;
}

// Fills d in place and recurses for children, stopping at the first error. On false d may be half
// filled, so callers drop it.
bool parseInto(const Json& j, TemplateDef& d, const std::string& where, std::string& err, int depth) {
  if (depth > 32) {
    err = where + ": nesting too deep";
    return false;
  }
  if (!j.is_object()) {
    err = where + ": expected an object";
    return false;
  }
  auto str = [&](const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) {
      err = where + ": " + key + ": expected string";
      return false;
    }
    out = it->get<std::string>();
    return true;
  };
  if (!str("name", d.name) || !str("tag", d.tag) || !str("template", d.use)) return false;
  if (auto it = j.find("layer"); it != j.end()) {
    if (!it->is_string() && !it->is_number_integer()) {
      err = where + ": layer: expected a name or a number";
      return false;
    }
    // Kept as raw JSON, since a name can only be turned into a number through the world's
    // layerByName.
    d.layer = *it;
  }
  if (auto it = j.find("active"); it != j.end()) {
    if (!it->is_boolean()) {
      err = where + ": active: expected bool";
      return false;
    }
    d.active = it->get<bool>();
  }
  std::string e;
  if (!readVec(j, "position", d.position, 0, e) || !readVec(j, "scale", d.scale, 1, e)) {
    err = where + ": " + e;
    return false;
  }
  if (auto it = j.find("rotation"); it != j.end()) {
    if (!it->is_number()) {
      err = where + ": rotation: expected a number";
      return false;
    }
    d.rotation = it->get<float>();
  }
  if (auto it = j.find("components"); it != j.end()) {
    if (!it->is_array()) {
      err = where + ": components: expected a list";
      return false;
    }
    for (const Json& c : *it) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        err = where + ": every component needs a \"type\"";
        return false;
      }
      ComponentDef cd;
      cd.type = c["type"].get<std::string>();
      // Everything but the type stays as field data, including "enabled", which applyBuildLog
      // treats apart from the reflected fields.
      cd.fields = c;
      cd.fields.erase("type");
      d.components.push_back(std::move(cd));
    }
  }
  if (auto it = j.find("overrides"); it != j.end()) {
    if (!it->is_object()) {
      err = where + ": overrides: expected an object of \"Component.field\": value";
      return false;
    }
    for (auto o = it->begin(); o != it->end(); ++o) {
      // Splits at the first dot: "A.b.c" gives component "A" and field "b.c", while ".b" and "A."
      // are refused.
      auto dot = o.key().find('.');
      if (dot == std::string::npos || dot == 0 || dot + 1 == o.key().size()) {
        err = where + ": override \"" + o.key() + "\" is not Component.field";
        return false;
      }
      d.overrides.push_back({o.key().substr(0, dot), o.key().substr(dot + 1), o.value()});
    }
  }
  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) {
      err = where + ": children: expected a list";
      return false;
    }
    for (const Json& c : *it) {
      TemplateDef child;
      // The child's name is read for the error path before the child itself is checked, hence the
      // type tests here; a nameless child shows as "coin.json/?".
      if (!parseInto(c, child,
                     where + "/" +
                         (c.is_object() && c.contains("name") && c["name"].is_string() ? c["name"].get<std::string>()
                                                                                       : std::string("?")),
                     err, depth + 1))
        return false;
      d.children.push_back(std::move(child));
    }
  }
  return true;
}

}  // namespace

std::optional<TemplateDef> parseTemplate(const Json& j, const std::string& source, std::string& error) {
  TemplateDef d;
  if (!parseInto(j, d, source, error, 0)) return std::nullopt;
  if (d.name.empty() && d.use.empty()) {
    error = source + ": a template needs a \"name\"";
    return std::nullopt;
  }
  return d;
}

bool TemplateLibrary::loadFile(const std::string& path, std::string& error) {
  files::ReadResult read = files::readFile(path, files::limits::kTemplateBytes);
  if (!read) {
    error = read.notFound ? path + ": cannot open" : read.error;
    return false;
  }
  // With exceptions switched off, bad JSON comes back as a discarded value instead of throwing.
  Json j = Json::parse(read.data, nullptr, false);
  if (j.is_discarded()) {
    error = path + ": not valid JSON";
    return false;
  }
  auto def = parseTemplate(j, std::filesystem::path(path).filename().string(), error);
  if (!def) return false;
  add(std::move(*def));
  return true;
}

bool TemplateLibrary::loadFolder(const std::string& folder, std::vector<std::string>& errors) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    errors.push_back(folder + ": no such folder");
    return false;
  }
  std::vector<std::string> files;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path().string());
  }
  std::sort(files.begin(), files.end());  // a deterministic order, whatever the file system says
  bool ok = true;
  // One bad file does not stop the rest. Because add replaces by name, the last file in sorted
  // order wins when two define the same template.
  for (const std::string& f : files) {
    std::string e;
    if (!loadFile(f, e)) {
      errors.push_back(e);
      ok = false;
    }
  }
  return ok;
}

// Replacing a def assigns into the existing map node, so pointers handed out by find stay valid
// but then see the new contents.
void TemplateLibrary::add(TemplateDef def) {
  std::string name = def.name;
  defs_[name] = std::move(def);
}

const TemplateDef* TemplateLibrary::find(std::string_view name) const {
  auto it = defs_.find(name);
  return it == defs_.end() ? nullptr : &it->second;
}

}  // namespace fq
