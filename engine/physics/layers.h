#pragma once
// The project table: the 32 physics layers by number and name, which layer pairs collide, the tag
// list, the sorting layers in draw order, and the physics defaults. It is data
// (content/project.json) so that level files, templates and code all name the same layers.
//
// Promises:
// - layer numbers are fixed by the table (code may hard-code a number, e.g. the hero's bit 10);
//   unnamed slots stay empty and no name appears twice;
// - every collision layer name is also a sorting layer (checked when the table is read);
// - the collision matrix is symmetric; pairs not listed under "ignoredCollisions" collide.
// A table that breaks any of these is rejected with a message, never half-applied.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace fq {

constexpr int kLayerCount = 32;

struct PhysicsSettings {
  Vec2 gravity{0, -9.81f};
  // Queries (rays, casts, overlaps) find trigger colliders too.
  bool queriesHitTriggers = true;
  // A ray or cast that starts inside a solid collider reports it at distance 0, with the normal
  // opposite to the cast direction and the start as the point. Edge chains have no inside.
  bool queriesStartInColliders = true;
  // Two triggers that overlap report enter/stay/exit to each other.
  bool triggersTouchTriggers = true;
};

struct ProjectTable {
  std::array<std::string, kLayerCount> layers;
  std::array<std::string, kLayerCount> layerNotes;
  std::array<uint32_t, kLayerCount> collisionMatrix;  // bit j of row i: layers i and j collide
  std::vector<std::string> tags;
  std::vector<std::string> sortingLayers;  // first drawn first
  PhysicsSettings physics;

  ProjectTable();
  // Only the layers every project has (Default, TransparentFX, Ignore Raycast, Water, UI).
  static ProjectTable engineDefaults();

  // Parses the table from JSON text; on any problem returns false, fills `error` and leaves *this
  // unchanged.
  bool parse(std::string_view json, std::string& error);
  bool loadFile(const std::string& path, std::string& error);

  int nameToLayer(std::string_view name) const;   // -1 when no layer has that name
  std::string_view layerToName(int layer) const;  // "" for unnamed or out-of-range layers
  bool layersCollide(int a, int b) const;
  void setLayersCollide(int a, int b, bool collide);
  bool hasTag(std::string_view tag) const;
};

// The table the game runs with: read from FQ_CONTENT_DIR/project.json on first use (the engine
// defaults, with an error logged, if that file is missing or broken).
const ProjectTable& projectTable();
void setProjectTable(ProjectTable table);

// A set of layers as bits. Converts to and from its bits so masks combine with plain bit operators.
struct LayerMask {
  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t bits) : value(bits) {}  // NOLINT: masks are bit sets by design
  constexpr operator uint32_t() const { return value; }
  constexpr bool contains(int layer) const { return layer >= 0 && layer < kLayerCount && (value >> layer) & 1u; }

  static constexpr LayerMask all() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask none() { return LayerMask(0u); }
  static constexpr LayerMask bit(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask(1u << layer) : none();
  }

  // Through projectTable(). Unknown names are reported in the log and add nothing to a mask.
  static int nameToLayer(std::string_view name);
  static std::string_view layerToName(int layer);
  static LayerMask getMask(std::initializer_list<std::string_view> names);
};

// Layer masks in level and template data: a number (the bits) or a list of layer names / numbers.
template <>
struct FieldTraits<LayerMask> {
  static constexpr const char* typeName = "layermask";
  static bool fromJson(const Json& j, LayerMask& out, const FieldContext&, std::string& err);
  static Json toJson(const LayerMask& v) { return v.value; }
  static void copy(const LayerMask& s, LayerMask& d, const FieldContext&) { d = s; }
};

// What queries use when the caller gives no mask: every layer but "Ignore Raycast" (layer 2).
constexpr LayerMask kDefaultQueryMask = LayerMask(~(1u << 2));

}  // namespace fq
