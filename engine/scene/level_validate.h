#pragma once
// Checks a loaded level against what the game knows: every placed object names a template, every
// `Component.field` property names a component the template has and a field it reflects, and the
// property's Tiled type fits the field's type. Also turns property values into the JSON the
// reflection table loads fields from.
//
// Errors read `<file>: object <id>: <problem>` (or `<file>: map: ...` for map settings), e.g.
//   level_01.tmj: object 12: unknown template "Sprnig"
//   level_01.tmj: object 7: unknown field Spring.pushHieght
//   level_01.tmj: object 7: Spring.pushHeight: expected float
// A level with any of them does not start.
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/templates.h"
#include "engine/scene/level_data.h"

namespace fq {

// Validates every object and map setting. Object references stay integers (Tiled object ids) in
// the JSON; the level builder resolves them.
std::vector<std::string> validateLevel(const LevelData& level, const TemplateLibrary& templates,
                                       const ComponentRegistry& registry = ComponentRegistry::get());

// The JSON a field of reflected type `typeName` loads from `value`, or false with `err` set
// ("expected float"). Strings given to structured fields (Vec2, lists, events) are read as JSON
// text, the way Tiled can carry them.
bool propertyToFieldJson(const PropertyValue& value, const std::string& typeName, Json& out, std::string& err);

// Whether the template `name` (with its children and the templates they use) has a component of
// `type` or of a type derived from it.
bool templateHasComponent(const TemplateLibrary& templates, const TemplateDef& def, const ComponentType& type,
                          const ComponentRegistry& registry = ComponentRegistry::get());

}  // namespace fq
