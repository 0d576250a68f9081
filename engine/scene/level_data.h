#pragma once
// The plain data a level file turns into, before anything is spawned: map size and scale,
// tilesets, tile layers for drawing, merged static collider rectangles per tile layer, static
// polygon/edge geometry, placed objects (template name, position, rotation, size, typed field
// overrides) and the map's own settings.
//
// Everything here is already in world units (x right, y up, one unit = pixelsPerUnit pixels) and
// already checked for shape: sizes are sane, every tile id belongs to a tileset, every object
// reference names an object of the map. Whether template and field names exist is the next step's
// business (level_validate.h), because only the component registry knows them.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace fq {

// The types a Tiled custom property can carry, by the names Tiled writes.
enum class PropertyType { Bool, Int, Float, String, Color, File, Object };
const char* propertyTypeName(PropertyType t);

// Another object of the same map, by its Tiled object id; 0 is "no object".
struct ObjectRef {
  int id = 0;
  constexpr bool operator==(const ObjectRef&) const = default;
};

struct PropertyValue {
  PropertyType type = PropertyType::String;
  // bool, int64_t (Int), double (Float), std::string (String and File: a File is already resolved
  // against the map's folder), Color, ObjectRef.
  std::variant<bool, int64_t, double, std::string, Color, ObjectRef> value;

  bool asBool() const { return std::get<bool>(value); }
  int64_t asInt() const { return std::get<int64_t>(value); }
  double asFloat() const { return std::get<double>(value); }
  const std::string& asString() const { return std::get<std::string>(value); }
  Color asColor() const { return std::get<Color>(value); }
  ObjectRef asObject() const { return std::get<ObjectRef>(value); }
};

// A `Component.field` property, split at the first dot.
struct PropertyOverride {
  std::string component;
  std::string field;
  PropertyValue value;
};

struct Tileset {
  uint32_t firstGid = 1;
  uint32_t tileCount = 0;
  std::string name;
  int tileWidth = 0, tileHeight = 0;  // pixels
  int columns = 0, margin = 0, spacing = 0;
  std::string image;  // resolved against the map (or .tsj) folder; empty for image collections
  int imageWidth = 0, imageHeight = 0;
  std::map<uint32_t, std::string> tileImages;  // local tile id -> image, for image collections
  std::map<uint32_t, std::string> tileTypes;   // local tile id -> type; tile objects without one inherit it

  bool containsGid(uint32_t gid) const { return gid >= firstGid && gid - firstGid < tileCount; }
};

// Tiled stores these in the top bits of every tile id.
inline constexpr uint32_t kGidFlipH = 0x80000000u;
inline constexpr uint32_t kGidFlipV = 0x40000000u;
inline constexpr uint32_t kGidFlipD = 0x20000000u;
inline constexpr uint32_t kGidRotatedHex = 0x10000000u;
inline constexpr uint32_t kGidFlagMask = kGidFlipH | kGidFlipV | kGidFlipD | kGidRotatedHex;

struct Tile {
  uint32_t gid = 0;   // flags masked off; 0 is an empty cell
  uint8_t flags = 0;  // kGidFlip* >> 28, for the renderer
  bool flipH() const { return flags & (kGidFlipH >> 28); }
  bool flipV() const { return flags & (kGidFlipV >> 28); }
  bool flipD() const { return flags & (kGidFlipD >> 28); }
};

struct TileLayer {
  int id = 0;
  std::string name;
  // The grid covers Tiled cells [originX, originX + width) x [originY, originY + height); for
  // finite maps the origin is 0, infinite maps start where their first chunk starts.
  int originX = 0, originY = 0;
  int width = 0, height = 0;
  std::vector<Tile> tiles;  // row-major, Tiled's row 0 (the top) first
  Vec2 offset;              // world units, from the layer's and its groups' pixel offsets
  float opacity = 1;
  bool visible = true;
  int drawOrder = 0;         // position among all layers (tile, image, object), back to front
  std::string physicsLayer;  // empty: decoration
  std::string tag;
  bool collides = false;  // physicsLayer set and `collides` not false
  std::map<std::string, PropertyValue> properties;

  const Tile& at(int col, int row) const { return tiles[static_cast<size_t>(row) * width + col]; }
};

struct ImageLayer {
  int id = 0;
  std::string name;
  std::string image;  // resolved against the map's folder; empty: the layer shows nothing
  // World units: the image's top-left corner, from the layer's and its groups' pixel offsets. With
  // a parallax factor other than 1 this is where it sits while the camera is at the map's parallax
  // origin.
  Vec2 offset;
  float opacity = 1;
  bool visible = true;
  int drawOrder = 0;
  bool repeatX = false, repeatY = false;  // tiled endlessly along that axis from `offset`
  // How far the layer moves per unit of camera movement: 0 stays with the camera (a sky), 1 moves
  // with the world. The product of the layer's and its groups' factors.
  Vec2 parallax{1, 1};
  Color tint = Color::white();  // multiplies the image; the layer's and its groups' tints multiplied
};

// The static colliders of one collidable tile layer.
struct TileColliders {
  int layerId = 0;
  std::string layerName;
  std::string physicsLayer;
  std::string tag;
  std::vector<Rect> rects;  // world units; cover exactly the layer's filled cells, never overlap
};

// Static geometry from a polygon or polyline object.
struct StaticShape {
  enum class Kind { Loop, Chain };
  Kind kind = Kind::Loop;
  int objectId = 0;
  std::string physicsLayer;
  std::string tag;
  // World units. A Loop is counter-clockwise (outward normals for one-sided chains), without
  // repeated closing point; a Chain keeps the authored order.
  std::vector<Vec2> points;
};

struct PlacedObject {
  enum class Shape { Point, Rectangle, Ellipse, Tile };
  int id = 0;
  int layerId = 0;
  std::string layerName;
  std::string name;
  std::string templateName;
  Shape shape = Shape::Rectangle;
  Vec2 position;        // world units: the point, or the centre of the rectangle / ellipse / tile
  float rotation = 0;   // degrees, counter-clockwise
  Vec2 size;            // world units; zero for points
  bool visible = true;  // its own flag and its layers'; hidden objects with a template still spawn
  int drawOrder = 0;    // its object layer's position among all layers, back to front
  uint32_t gid = 0;     // tile objects: the tile, flags masked off
  bool flipH = false, flipV = false;
  std::vector<PropertyOverride> overrides;
  std::map<std::string, PropertyValue> properties;  // every other property, by name
};

struct LevelData {
  std::string fileName;               // as it appears in error messages
  int width = 0, height = 0;          // tiles (Tiled's declared size, also for infinite maps)
  int tileWidth = 0, tileHeight = 0;  // pixels
  float pixelsPerUnit = 1;
  bool infinite = false;
  Color backgroundColor = Color::clear();
  Rect bounds;  // world units: the declared map area joined with every tile layer's grid
  // World units: the camera position at which parallax layers sit at their own offsets.
  Vec2 parallaxOrigin;

  std::vector<Tileset> tilesets;  // by increasing firstGid
  std::vector<TileLayer> tileLayers;
  std::vector<ImageLayer> imageLayers;
  std::vector<TileColliders> colliders;
  std::vector<StaticShape> shapes;
  std::vector<PlacedObject> objects;                // file order
  std::vector<PropertyOverride> settings;           // map properties `Component.field`
  std::map<std::string, PropertyValue> properties;  // every other map property

  // Map pixels (Tiled, y down) to world units (y up).
  Vec2 toWorld(float px, float py) const {
    return {px / pixelsPerUnit, (static_cast<float>(height) * tileHeight - py) / pixelsPerUnit};
  }
  // The world rectangle a grid cell of a tile layer covers.
  Rect cellRect(const TileLayer& layer, int col, int row) const;
  const Tileset* tilesetFor(uint32_t gid) const;
  const PlacedObject* findObject(int id) const;
};

}  // namespace fq
