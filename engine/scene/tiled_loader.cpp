/*
 * Reads a Tiled JSON map and turns it into a LevelData in world units, with y up. Both entry
 * points, parseTiledLevel for text in memory and loadTiledLevel for a file, run one TiledParser,
 * which reads the map header, then the tilesets, then the layer tree, and last checks object
 * references and computes the bounds. Problems are gathered as messages in the LevelLoadResult and
 * parsing goes on where it can, so one load can show several mistakes. If there is any error the
 * level is reset to an empty one, so callers don't get a half-built map.
 */
#include "engine/scene/tiled_loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/scene/tiled_decode.h"
#include "engine/scene/tiled_merge.h"

namespace fq {

namespace {

using J = nlohmann::json;
namespace fs = std::filesystem;

// The top-level list has depth 0, so a layer list inside 32 nested groups is still read and the
// next level is refused. This bounds the recursion of parseLayers.
constexpr int kMaxGroupDepth = 32;
// Box2D refuses chain vertices closer than its linear slop (0.005); stay clear of it.
constexpr float kMinVertexGap = 0.01f;

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Serves both the map and its external tilesets, so the same size limit holds for both. On failure
// out is left alone and err gets one message.
bool readFile(const fs::path& path, std::string& out, std::string& err) {
  files::ReadResult r = files::readFile(path, files::limits::kLevelBytes);
  if (!r) {
    err = r.tooLarge   ? path.filename().string() + " is too large"
          : r.notFound ? "cannot read " + path.string()
                       : r.error;
    return false;
  }
  out = std::move(r.data);
  return true;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; keep the readable part.
std::string parseErrorText(const J::exception& e) {
  std::string s = e.what();
  if (auto p = s.find("] "); p != std::string::npos) s = s.substr(p + 2);
  return s;
}

// Turns the library's exceptions into a false return with a message, so the callers need no try
// block of their own for malformed text.
bool parseJson(std::string_view text, J& out, std::string& err) {
  try {
    out = J::parse(text.begin(), text.end());
    return true;
  } catch (const J::exception& e) {
    err = "invalid JSON: " + parseErrorText(e);
    return false;
  }
}

// An empty string counts as a valid, fully transparent colour. Otherwise the text must be '#'
// followed by 6 or 8 hex digits, in either case; on a false return out is unchanged.
bool parseColor(std::string_view s, Color& out) {
  if (s.empty()) {
    out = Color::clear();
    return true;
  }
  if (s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
  uint32_t v = 0;
  for (char c : s.substr(1)) {
    int d = (c >= '0' && c <= '9')   ? c - '0'
            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                     : -1;
    if (d < 0) return false;
    v = v << 4 | static_cast<uint32_t>(d);
  }
  // Tiled writes #AARRGGBB (alpha first) or #RRGGBB.
  uint32_t a = s.size() == 9 ? v >> 24 : 255;
  // Moves alpha from the top byte to the bottom: "#80FF0000" gives v = 0x80FF0000 and a = 0x80, so
  // the value passed on is 0xFF000080. The mask drops the old alpha before the shift.
  out = Color::hex((v & 0xFFFFFFu) << 8 | a);
  return true;
}

// Tiled's clockwise rotation on a y-down screen is the ordinary rotation matrix in its own pixel
// space; only after the y flip does it turn into a clockwise (negative) angle for us.
Vec2 rotateTiled(Vec2 v, float degrees) { return rotate(v, degrees); }

// Shoelace formula, with the last point joined back to the first. The result is positive for
// counter-clockwise points when y is up: (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1. Sums
// are kept in double because large coordinates nearly cancel each other.
float signedArea(const std::vector<Vec2>& pts) {
  double a = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const Vec2& p = pts[i];
    const Vec2& q = pts[(i + 1) % pts.size()];
    a += double(p.x) * q.y - double(q.x) * p.y;
  }
  return static_cast<float>(a / 2);
}

// What a layer inherits from the groups around it, already combined. parseLayers copies it for
// each layer before changing it, so one layer's values do not leak into its siblings. The offset
// stays in Tiled pixels with y down until a layer or object is converted.
struct LayerContext {
  Vec2 offsetPx;
  float opacity = 1;
  bool visible = true;
  Vec2 parallax{1, 1};
  Color tint = Color::white();
};

// Tiled accepts any factor; past this a layer races off so fast that it is surely a typo.
constexpr double kMaxParallax = 1000;

// One-shot parser for a single map. It writes straight into the LevelLoadResult it was given,
// through references, so that result must outlive it. Draw order, the set of object ids and the
// cell count build up during parse(), so use a new instance for each map.
class TiledParser {
 public:
  TiledParser(LevelLoadResult& r, std::string_view fileName, fs::path baseDir, fs::path root)
      : r_(r), out_(r.level), file_(fileName), baseDir_(std::move(baseDir)), root_(std::move(root)) {
    out_.fileName = file_;
  }

  void parse(std::string_view text) {
    J map;
    std::string err;
    if (!parseJson(text, map, err)) return fail("map", err);
    if (!map.is_object()) return fail("map", "expected a JSON object");
    // The header comes first because tile size and pixelsPerUnit are needed for every later
    // conversion from pixels to world units.
    if (!parseMapHeader(map)) return;
    if (auto it = map.find("tilesets"); it != map.end()) {
      if (!it->is_array()) return fail("map", "\"tilesets\": expected array");
      for (const J& ts : *it) parseTilesetRef(ts);
      finishTilesets();
    }
    auto layers = map.find("layers");
    if (layers == map.end()) return fail("map", "missing \"layers\"");
    if (!layers->is_array()) return fail("map", "\"layers\": expected array");
    if (!r_.ok()) return;  // tile ids cannot be checked against broken tilesets
    // Tilesets are complete and sorted by now, as tile ids are looked up while layers are read.
    // References are checked after all layers, since a property may name an object that comes
    // later in the file.
    parseLayers(*layers, LayerContext{}, 0);
    checkObjectReferences();
    computeBounds();
  }

 private:
  LevelLoadResult& r_;
  LevelData& out_;
  std::string file_;
  fs::path baseDir_;
  fs::path root_;  // empty: the map was opened from outside the content folder
  // Running total of grid cells claimed by tile layers, checked by claimCells.
  int64_t mapCells_ = 0;
  // Next draw position. Layers take numbers in file order, depth first through groups; a group
  // itself takes none.
  int drawOrder_ = 0;
  // Ids of the objects read so far, including those that end up as static shapes or are ignored.
  std::set<int> objectIds_;

  // ---- errors -------------------------------------------------------------------------------

  void fail(const std::string& where, const std::string& problem) {
    // The closing note makes the list one longer than kMaxErrors, and from then on new errors are
    // dropped. The loops over layers and objects use that same size to stop early.
    if (r_.errors.size() == kMaxErrors) r_.errors.push_back(file_ + ": too many errors; stopping the list here");
    if (r_.errors.size() > kMaxErrors) return;
    r_.errors.push_back(file_ + ": " + where + ": " + problem);
  }
  void warn(const std::string& where, const std::string& problem) {
    r_.warnings.push_back(file_ + ": " + where + ": " + problem);
  }

  // A path named in the map, joined to `dir`. A map inside the content folder may only name files
  // inside it too ("../" out of it or an absolute path elsewhere is refused).
  bool resolve(const fs::path& dir, const std::string& named, std::string& out, const std::string& where) {
    fs::path p = (dir / named).lexically_normal();
    if (!root_.empty() && !within(root_, p)) {
      fail(where, inQuotes(named) + " lies outside the content folder");
      return false;
    }
    out = p.string();
    return true;
  }

  // ---- typed members ------------------------------------------------------------------------

  // Reads an integer member into [lo, hi]. Missing: false without error unless required.
  bool getInt(const J& j, const char* key, int64_t& v, const std::string& where, bool required, int64_t lo,
              int64_t hi) {
    auto it = j.find(key);
    if (it == j.end()) {
      if (required) fail(where, std::string("missing \"") + key + "\"");
      return false;
    }
    if (!it->is_number_integer()) {
      // Integral floats (hand-written 16.0) are fine; anything else is a typo.
      if (it->is_number_float() && std::isfinite(it->get<double>()) &&
          std::floor(it->get<double>()) == it->get<double>() && std::fabs(it->get<double>()) < 9e15) {
        v = static_cast<int64_t>(it->get<double>());
      } else {
        fail(where, std::string("\"") + key + "\": expected int");
        return false;
      }
    } else if (it->is_number_unsigned()) {
      uint64_t u = it->get<uint64_t>();
      // Values too large for int64_t are clamped instead of wrapping to a negative number, so the
      // range check below sees them as too big.
      v = u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                         : static_cast<int64_t>(u);
    } else {
      v = it->get<int64_t>();
    }
    if (v < lo || v > hi) {
      fail(where, std::string("\"") + key + "\": " + std::to_string(v) + " is out of range " + std::to_string(lo) +
                      ".." + std::to_string(hi));
      return false;
    }
    return true;
  }
  // Goes through a 64-bit value so that the range is checked before narrowing; lo and hi must
  // therefore fit in int. Here v is written only on success.
  bool getInt(const J& j, const char* key, int& v, const std::string& where, bool required, int64_t lo, int64_t hi) {
    int64_t w = 0;
    if (!getInt(j, key, w, where, required, lo, hi)) return false;
    v = static_cast<int>(w);
    return true;
  }
  // The limits are tested on the double, before it is narrowed to float. As with getInt, a missing
  // optional key returns false without an error and leaves v at the caller's default.
  bool getFloat(const J& j, const char* key, float& v, const std::string& where, bool required, double lo, double hi) {
    auto it = j.find(key);
    if (it == j.end()) {
      if (required) fail(where, std::string("missing \"") + key + "\"");
      return false;
    }
    if (!it->is_number()) {
      fail(where, std::string("\"") + key + "\": expected number");
      return false;
    }
    double d = it->get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) {
      fail(where, std::string("\"") + key + "\": " + it->dump() + " is out of range");
      return false;
    }
    v = static_cast<float>(d);
    return true;
  }
  bool getString(const J& j, const char* key, std::string& v, const std::string& where, bool required) {
    auto it = j.find(key);
    if (it == j.end()) {
      if (required) fail(where, std::string("missing \"") + key + "\"");
      return false;
    }
    if (!it->is_string()) {
      fail(where, std::string("\"") + key + "\": expected string");
      return false;
    }
    v = it->get<std::string>();
    return true;
  }
  bool getBool(const J& j, const char* key, bool& v, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (!it->is_boolean()) {
      fail(where, std::string("\"") + key + "\": expected bool");
      return false;
    }
    v = it->get<bool>();
    return true;
  }
  bool getCoord(const J& j, const char* key, float& v, const std::string& where, bool required) {
    return getFloat(j, key, v, where, required, -kMaxPixelCoordinate, kMaxPixelCoordinate);
  }

  // ---- properties ---------------------------------------------------------------------------

  struct Props {
    std::vector<PropertyOverride> overrides;
    std::map<std::string, PropertyValue> named;
  };

  // The declared type decides what JSON is accepted; the value is not converted to fit it. One
  // exception in effect is float, which takes whole numbers too, so 3 is stored as 3.0. On failure
  // an error is recorded and out is not set.
  bool parsePropertyValue(const J& p, const std::string& name, const std::string& type, PropertyValue& out,
                          const std::string& where) {
    auto it = p.find("value");
    if (it == p.end()) {
      fail(where, name + ": missing \"value\"");
      return false;
    }
    const J& v = *it;
    auto mismatch = [&] {
      fail(where, name + ": value does not match its type " + type);
      return false;
    };
    if (type == "bool") {
      if (!v.is_boolean()) return mismatch();
      out = {PropertyType::Bool, v.get<bool>()};
    } else if (type == "int") {
      if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX)))
        return mismatch();
      out = {PropertyType::Int, v.get<int64_t>()};
    } else if (type == "float") {
      if (!v.is_number() || !std::isfinite(v.get<double>())) return mismatch();
      out = {PropertyType::Float, v.get<double>()};
    } else if (type == "string") {
      if (!v.is_string()) return mismatch();
      out = {PropertyType::String, v.get<std::string>()};
    } else if (type == "color") {
      Color c;
      if (!v.is_string() || !parseColor(v.get<std::string>(), c)) return mismatch();
      out = {PropertyType::Color, c};
    } else if (type == "file") {
      if (!v.is_string()) return mismatch();
      std::string f = v.get<std::string>();
      // File properties are resolved against the map's folder at load time. An empty value means
      // no file is chosen and stays empty, instead of turning into the folder's own path.
      if (!f.empty() && !resolve(baseDir_, f, f, where + ": " + name)) return false;
      out = {PropertyType::File, f};
    } else if (type == "object") {
      // Id 0 is allowed and means no object; checkRefs skips it. Whether another id exists can't
      // be known yet, as later layers may still add it.
      if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > INT32_MAX) return mismatch();
      out = {PropertyType::Object, ObjectRef{static_cast<int>(v.get<int64_t>())}};
    } else {
      fail(where, name + ": property type " + inQuotes(type) + " is not supported");
      return false;
    }
    return true;
  }

  // A bad entry is reported and skipped, and the rest are still read. Callers that must not go on
  // with partial properties compare the error count before and after.
  Props parseProperties(const J& owner, const std::string& where) {
    Props props;
    auto it = owner.find("properties");
    if (it == owner.end()) return props;
    if (!it->is_array()) {
      fail(where, "\"properties\": expected array");
      return props;
    }
    for (const J& p : *it) {
      if (!p.is_object()) {
        fail(where, "property: expected object");
        continue;
      }
      // A property without a "type" member is read as a string.
      std::string name, type = "string";
      if (!getString(p, "name", name, where, true)) continue;
      if (p.contains("type") && !getString(p, "type", type, where, false)) continue;
      PropertyValue value;
      if (!parsePropertyValue(p, name, type, value, where)) continue;
      auto dot = name.find('.');
      if (dot == std::string::npos) {
        props.named[name] = std::move(value);
        continue;
      }
      if (dot == 0 || dot + 1 == name.size()) {
        fail(where, "property " + inQuotes(name) + ": expected Component.field");
        continue;
      }
      // The split is at the first dot: "Body.shape.size" gives component "Body" and field
      // "shape.size". A name whose first dot is at either end was refused above.
      props.overrides.push_back({name.substr(0, dot), name.substr(dot + 1), std::move(value)});
    }
    return props;
  }

  // A string property with a fixed meaning (physicsLayer, tag).
  bool takeString(Props& props, const char* name, std::string& out, const std::string& where) {
    auto it = props.named.find(name);
    if (it == props.named.end()) return false;
    if (it->second.type != PropertyType::String) {
      fail(where, std::string(name) + ": expected string");
      return false;
    }
    out = it->second.asString();
    props.named.erase(it);
    return true;
  }

  // ---- map ----------------------------------------------------------------------------------

  bool parseMapHeader(const J& map) {
    std::string s;
    if (getString(map, "type", s, "map", false) && s != "map")
      fail("map", "\"type\": expected \"map\", got " + inQuotes(s));
    if (getString(map, "orientation", s, "map", true) && s != "orthogonal")
      fail("map", "orientation " + inQuotes(s) + " is not supported (only orthogonal)");
    getInt(map, "width", out_.width, "map", true, 1, kMaxMapSide);
    getInt(map, "height", out_.height, "map", true, 1, kMaxMapSide);
    getInt(map, "tilewidth", out_.tileWidth, "map", true, 1, 4096);
    getInt(map, "tileheight", out_.tileHeight, "map", true, 1, 4096);
    getBool(map, "infinite", out_.infinite, "map");
    if (getString(map, "backgroundcolor", s, "map", false) && !parseColor(s, out_.backgroundColor))
      fail("map", "\"backgroundcolor\": invalid colour " + inQuotes(s));
    float originX = 0, originY = 0;
    getCoord(map, "parallaxoriginx", originX, "map", false);
    getCoord(map, "parallaxoriginy", originY, "map", false);
    if (!r_.ok()) return false;

    Props props = parseProperties(map, "map");
    // By default one tile is one world unit wide. A 16-pixel tile gives 16 pixels per unit, and a
    // pixelsPerUnit property of 32 would make that tile half a unit wide.
    out_.pixelsPerUnit = static_cast<float>(out_.tileWidth);
    if (auto it = props.named.find("pixelsPerUnit"); it != props.named.end()) {
      const PropertyValue& v = it->second;
      // Any type other than int or float becomes -1 and so fails the range test below.
      double ppu = v.type == PropertyType::Int ? double(v.asInt()) : v.type == PropertyType::Float ? v.asFloat() : -1;
      if (!(ppu > 0.001 && ppu <= 1e6))
        fail("map", "pixelsPerUnit: expected a positive number");
      else
        out_.pixelsPerUnit = static_cast<float>(ppu);
    }
    // toWorld depends on the scale, so the origin is read as pixels earlier and converted only
    // once pixelsPerUnit is settled.
    out_.parallaxOrigin = out_.toWorld(originX, originY);
    out_.settings = std::move(props.overrides);
    out_.properties = std::move(props.named);
    return r_.ok();
  }

  // ---- tilesets -----------------------------------------------------------------------------

  void parseTilesetRef(const J& ref) {
    if (!ref.is_object()) return fail("map", "tileset: expected object");
    Tileset ts;
    int64_t first = 0;
    // Tile ids keep their top four bits for flags.
    if (!getInt(ref, "firstgid", first, "map", true, 1, int64_t(~kGidFlagMask))) return;
    ts.firstGid = static_cast<uint32_t>(first);
    std::string source;
    if (getString(ref, "source", source, "map", false)) {
      std::string where = "tileset " + inQuotes(source);
      fs::path ext = fs::path(source).extension();
      if (ext == ".tsx" || ext == ".xml")
        return fail(where, "only JSON tilesets (.tsj / .json) are supported; export it as JSON");
      std::string resolved;
      if (!resolve(baseDir_, source, resolved, where)) return;
      fs::path path = resolved;
      std::string text, err;
      J j;
      if (!readFile(path, text, err)) return fail(where, err);
      if (!parseJson(text, j, err)) return fail(where, err);
      if (!j.is_object()) return fail(where, "expected a JSON object");
      // Image paths in an external tileset are relative to that tileset's own folder, not the
      // map's.
      if (!parseTilesetBody(j, ts, where, path.parent_path())) return;
    } else {
      std::string name;
      getString(ref, "name", name, "map", false);
      if (!parseTilesetBody(ref, ts, "tileset " + inQuotes(name), baseDir_)) return;
    }
    out_.tilesets.push_back(std::move(ts));
  }

  // Fills ts from either form of tileset; dir is the folder its image names are relative to.
  // Returns whether this body added no error, by comparing the error count, so earlier tilesets'
  // errors don't matter.
  bool parseTilesetBody(const J& j, Tileset& ts, const std::string& where, const fs::path& dir) {
    size_t before = r_.errors.size();
    getString(j, "name", ts.name, where, false);
    getInt(j, "tilewidth", ts.tileWidth, where, true, 1, 4096);
    getInt(j, "tileheight", ts.tileHeight, where, true, 1, 4096);
    int64_t count = 0;
    if (getInt(j, "tilecount", count, where, true, 0, 1 << 24)) ts.tileCount = static_cast<uint32_t>(count);
    getInt(j, "columns", ts.columns, where, false, 0, 1 << 16);
    getInt(j, "margin", ts.margin, where, false, 0, 1 << 16);
    getInt(j, "spacing", ts.spacing, where, false, 0, 1 << 16);
    // The image is optional, since a tileset may have an image for each tile instead. The image's
    // size is required only when there is one.
    if (getString(j, "image", ts.image, where, false) && !ts.image.empty()) {
      if (!resolve(dir, ts.image, ts.image, where)) return false;
      getInt(j, "imagewidth", ts.imageWidth, where, true, 1, 1 << 16);
      getInt(j, "imageheight", ts.imageHeight, where, true, 1, 1 << 16);
    }
    if (auto it = j.find("tiles"); it != j.end()) {
      if (!it->is_array()) {
        fail(where, "\"tiles\": expected array");
      } else {
        for (const J& t : *it) {
          if (!t.is_object()) {
            fail(where, "tile: expected object");
            continue;
          }
          int64_t id = 0;
          std::string image;
          // Local ids run from 0 to tileCount - 1. With a tileCount of 0 the upper limit is -1, so
          // any listed tile is refused.
          if (!getInt(t, "id", id, where, true, 0, int64_t(ts.tileCount) - 1)) continue;
          if (getString(t, "image", image, where, false) && !image.empty() && resolve(dir, image, image, where))
            ts.tileImages[static_cast<uint32_t>(id)] = image;
          std::string type;
          // "type" wins over "class", and an empty "type" falls back to "class". These names later
          // serve as the template name of tile objects without their own.
          if ((getString(t, "type", type, where, false) && !type.empty()) ||
              (getString(t, "class", type, where, false) && !type.empty()))
            ts.tileTypes[static_cast<uint32_t>(id)] = type;
        }
      }
    }
    return r_.errors.size() == before;
  }

  // Puts the tilesets in order of firstGid, which tilesetFor's binary search relies on, and makes
  // sure their id ranges are disjoint.
  void finishTilesets() {
    auto& v = out_.tilesets;
    std::sort(v.begin(), v.end(), [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
    for (size_t i = 0; i < v.size(); ++i) {
      // One past the last id, in 64 bits so the sum can't wrap. A tileset with firstgid 1 and 100
      // tiles ends at 101: the next may start at 101, but 100 is an overlap. Once sorted,
      // comparing neighbours is enough to find whether any two overlap.
      uint64_t end = uint64_t(v[i].firstGid) + v[i].tileCount;
      if (end > uint64_t(~kGidFlagMask) + 1)
        fail("tileset " + inQuotes(v[i].name), "its tile ids run past the largest tile id");
      if (i + 1 < v.size() && end > v[i + 1].firstGid)
        fail("tileset " + inQuotes(v[i + 1].name),
             "firstgid " + std::to_string(v[i + 1].firstGid) + " overlaps tileset " + inQuotes(v[i].name));
    }
  }

  // ---- layers -------------------------------------------------------------------------------

  void parseLayers(const J& layers, const LayerContext& ctx, int depth) {
    if (depth > kMaxGroupDepth) return fail("map", "layer groups nested too deeply");
    for (const J& l : layers) {
      if (r_.errors.size() > kMaxErrors) return;
      if (!l.is_object()) {
        fail("map", "layer: expected object");
        continue;
      }
      std::string name, type;
      getString(l, "name", name, "map", false);
      std::string where = "layer " + inQuotes(name);
      if (!getString(l, "type", type, where, true)) continue;
      LayerContext here = ctx;
      float ox = 0, oy = 0, opacity = 1;
      bool visible = true;
      getCoord(l, "offsetx", ox, where, false);
      getCoord(l, "offsety", oy, where, false);
      getFloat(l, "opacity", opacity, where, false, 0, 1);
      getBool(l, "visible", visible, where);
      // Offsets add up, while opacity, parallax and tint multiply: a layer of opacity 0.5 in a
      // group of 0.5 ends at 0.25. A hidden group hides everything inside it, whatever the layers
      // say.
      here.offsetPx += Vec2{ox, oy};
      here.opacity *= opacity;
      here.visible = here.visible && visible;
      // Groups scale their layers' parallax and tint them, as the editor shows them.
      float px = 1, py = 1;
      getFloat(l, "parallaxx", px, where, false, -kMaxParallax, kMaxParallax);
      getFloat(l, "parallaxy", py, where, false, -kMaxParallax, kMaxParallax);
      here.parallax = {here.parallax.x * px, here.parallax.y * py};
      std::string tintText;
      Color tint = Color::white();
      if (getString(l, "tintcolor", tintText, where, false) && !tintText.empty() && !parseColor(tintText, tint))
        fail(where, "\"tintcolor\": invalid colour " + inQuotes(tintText));
      here.tint = {here.tint.r * tint.r, here.tint.g * tint.g, here.tint.b * tint.b, here.tint.a * tint.a};
      if (type == "tilelayer")
        parseTileLayer(l, name, where, here);
      else if (type == "objectgroup")
        parseObjectLayer(l, name, where, here);
      else if (type == "imagelayer")
        parseImageLayer(l, name, where, here);
      else if (type == "group") {
        auto it = l.find("layers");
        if (it == l.end()) continue;
        if (!it->is_array())
          fail(where, "\"layers\": expected array");
        else
          parseLayers(*it, here, depth + 1);
      } else {
        fail(where, "unknown layer type " + inQuotes(type));
      }
    }
  }

  // For a displacement, not a position: it scales and flips y but applies no origin. At 16 pixels
  // per unit (32, 16) becomes (2, -1).
  Vec2 pixelsToWorldOffset(Vec2 px) const { return {px.x / out_.pixelsPerUnit, -px.y / out_.pixelsPerUnit}; }

  // Reads one block of tile ids (a finite layer's data or one chunk's) into `ids`.
  bool readTileData(const J& owner, const std::string& encoding, const std::string& compression, size_t count,
                    std::vector<uint32_t>& ids, const std::string& where) {
    auto it = owner.find("data");
    if (it == owner.end()) {
      fail(where, "missing \"data\"");
      return false;
    }
    if (it->is_array()) {
      if (it->size() != count) {
        fail(where, "data holds " + std::to_string(it->size()) + " tiles, expected " + std::to_string(count));
        return false;
      }
      ids.resize(count);
      for (size_t i = 0; i < count; ++i) {
        const J& v = (*it)[i];
        // The JSON library stores whole numbers from 0 up as unsigned, so this test refuses
        // negative numbers and fractions alike. The full 32 bits are allowed because the flags sit
        // in the top ones.
        if (!v.is_number_unsigned() || v.get<uint64_t>() > 0xFFFFFFFFull) {
          fail(where, "data: entry " + std::to_string(i) + " is not a tile id");
          return false;
        }
        ids[i] = static_cast<uint32_t>(v.get<uint64_t>());
      }
      return true;
    }
    if (it->is_string()) {
      if (encoding != "base64") {
        fail(where, "data is text but the encoding is " + inQuotes(encoding));
        return false;
      }
      std::string err;
      if (!decodeTileData(it->get_ref<const std::string&>(), compression, count, ids, err)) {
        fail(where, err);
        return false;
      }
      return true;
    }
    fail(where, "\"data\": expected array or base64 text");
    return false;
  }

  // Copies a block of ids into the layer grid at (dx, dy), checking every id against the tilesets.
  bool placeTiles(TileLayer& layer, const std::vector<uint32_t>& ids, int dx, int dy, int w, int h,
                  const std::string& where) {
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col) {
        uint32_t raw = ids[static_cast<size_t>(row) * w + col];
        // Splits the id from its flags: 0x80000005 becomes gid 5 with flags 8. Gid 0 is an empty
        // cell and needs no tileset.
        Tile t{raw & ~kGidFlagMask, static_cast<uint8_t>(raw >> 28)};
        if (t.gid != 0 && !out_.tilesetFor(t.gid)) {
          fail(where, "tile at (" + std::to_string(layer.originX + dx + col) + ", " +
                          std::to_string(layer.originY + dy + row) + ") has id " + std::to_string(t.gid) +
                          ", which no tileset holds");
          return false;
        }
        layer.tiles[static_cast<size_t>(dy + row) * layer.width + dx + col] = t;
      }
    return true;
  }

  // Reads settings first, then the grid, then derives the colliders. The layer is built locally
  // and stored only at the end, so a failure on the way leaves neither a layer nor a draw number
  // behind.
  void parseTileLayer(const J& l, const std::string& name, const std::string& where, const LayerContext& ctx) {
    size_t before = r_.errors.size();
    TileLayer layer;
    layer.name = name;
    getInt(l, "id", layer.id, where, false, 0, INT32_MAX);
    layer.offset = pixelsToWorldOffset(ctx.offsetPx);
    layer.opacity = ctx.opacity;
    layer.visible = ctx.visible;
    std::string encoding = "csv", compression;
    getString(l, "encoding", encoding, where, false);
    getString(l, "compression", compression, where, false);

    Props props = parseProperties(l, where);
    takeString(props, "physicsLayer", layer.physicsLayer, where);
    takeString(props, "tag", layer.tag, where);
    bool collides = true;
    if (auto it = props.named.find("collides"); it != props.named.end()) {
      if (it->second.type != PropertyType::Bool)
        fail(where, "collides: expected bool");
      else
        collides = it->second.asBool();
      props.named.erase(it);
    }
    if (!props.overrides.empty()) warn(where, "Component.field properties on a tile layer are ignored");
    layer.properties = std::move(props.named);
    // Collision needs a physicsLayer; "collides" can only switch it off for a layer that has one.
    layer.collides = collides && !layer.physicsLayer.empty();
    if (r_.errors.size() != before) return;

    // The presence of "chunks" decides how the grid is read, not the map's "infinite" member.
    if (auto chunks = l.find("chunks"); chunks != l.end()) {
      if (!readChunks(*chunks, layer, encoding, compression, where)) return;
    } else {
      if (!getInt(l, "width", layer.width, where, true, 1, kMaxMapSide) ||
          !getInt(l, "height", layer.height, where, true, 1, kMaxMapSide))
        return;
      getInt(l, "x", layer.originX, where, false, -kMaxMapSide, kMaxMapSide);
      getInt(l, "y", layer.originY, where, false, -kMaxMapSide, kMaxMapSide);
      if (int64_t(layer.width) * layer.height > kMaxLayerCells) return fail(where, "layer is too large");
      // Must come before the data is decoded, because decoding and the grid both allocate in
      // proportion to this size. The product is taken in 64 bits.
      if (!claimCells(int64_t(layer.width) * layer.height, where)) return;
      size_t count = static_cast<size_t>(layer.width) * layer.height;
      std::vector<uint32_t> ids;
      if (!readTileData(l, encoding, compression, count, ids, where)) return;
      layer.tiles.assign(count, Tile{});
      if (!placeTiles(layer, ids, 0, 0, layer.width, layer.height, where)) return;
    }
    layer.drawOrder = drawOrder_++;
    // Has to run before the layer is moved into the level on the next line.
    if (layer.collides) buildColliders(layer);
    out_.tileLayers.push_back(std::move(layer));
  }

  // Counts a layer's grid against the map's budget before anything of that size is allocated.
  bool claimCells(int64_t cells, const std::string& where) {
    mapCells_ += cells;
    if (mapCells_ <= kMaxMapCells) return true;
    fail(where, fmt::format("the map's tile layers hold {} cells in all (about {} MB), more than the {} ({} MB) "
                            "a level may have",
                            mapCells_, mapCells_ * kMapBytesPerCell >> 20, kMaxMapCells, kMaxMapBytes >> 20));
    return false;
  }

  // Works in two passes: the first checks the chunks and finds the rectangle around them, the
  // second decodes each one into a single dense grid of that size. Cells that no chunk covers stay
  // empty, and where chunks overlap the later one wins.
  bool readChunks(const J& chunks, TileLayer& layer, const std::string& encoding, const std::string& compression,
                  const std::string& where) {
    if (!chunks.is_array()) {
      fail(where, "\"chunks\": expected array");
      return false;
    }
    struct Chunk {
      int x = 0, y = 0, w = 0, h = 0;
      // Points into the parsed map, which stays alive and unchanged for the whole call.
      const J* json = nullptr;
    };
    std::vector<Chunk> list;
    int64_t minX = INT64_MAX, minY = INT64_MAX, maxX = INT64_MIN, maxY = INT64_MIN, cells = 0;
    for (const J& c : chunks) {
      if (!c.is_object()) {
        fail(where, "chunk: expected object");
        return false;
      }
      Chunk ch;
      ch.json = &c;
      if (!getInt(c, "x", ch.x, where, true, -kMaxMapSide * 16, kMaxMapSide * 16) ||
          !getInt(c, "y", ch.y, where, true, -kMaxMapSide * 16, kMaxMapSide * 16) ||
          !getInt(c, "width", ch.w, where, true, 1, kMaxMapSide) ||
          !getInt(c, "height", ch.h, where, true, 1, kMaxMapSide))
        return false;
      cells += int64_t(ch.w) * ch.h;
      if (cells > kMaxLayerCells) {
        fail(where, "layer is too large");
        return false;
      }
      minX = std::min<int64_t>(minX, ch.x);
      minY = std::min<int64_t>(minY, ch.y);
      maxX = std::max<int64_t>(maxX, int64_t(ch.x) + ch.w);
      maxY = std::max<int64_t>(maxY, int64_t(ch.y) + ch.h);
      list.push_back(ch);
    }
    if (list.empty()) return true;  // an empty infinite layer
    // The sum of chunk cells alone is not enough, since the grid covers the gaps too. Two 16x16
    // chunks at x = 0 and x = 1000 hold 512 cells but need a grid of 1016x16, which is 16256.
    if (maxX - minX > kMaxMapSide || maxY - minY > kMaxMapSide || (maxX - minX) * (maxY - minY) > kMaxLayerCells) {
      fail(where, "chunks spread over too large an area");
      return false;
    }
    if (!claimCells((maxX - minX) * (maxY - minY), where)) return false;
    // The grid's first cell is the smallest chunk corner, which may be negative. With chunks at x
    // = -16 and 0, originX is -16 and the chunks land in columns 0 and 16.
    layer.originX = static_cast<int>(minX);
    layer.originY = static_cast<int>(minY);
    layer.width = static_cast<int>(maxX - minX);
    layer.height = static_cast<int>(maxY - minY);
    layer.tiles.assign(static_cast<size_t>(layer.width) * layer.height, Tile{});
    std::vector<uint32_t> ids;
    for (const Chunk& ch : list) {
      std::string cw = where + ": chunk (" + std::to_string(ch.x) + ", " + std::to_string(ch.y) + ")";
      if (!readTileData(*ch.json, encoding, compression, size_t(ch.w) * ch.h, ids, cw)) return false;
      if (!placeTiles(layer, ids, ch.x - layer.originX, ch.y - layer.originY, ch.w, ch.h, where)) return false;
    }
    return true;
  }

  // Marks each non-empty cell as solid, whichever tile it holds, and lets mergeSolidCells join
  // them into larger rectangles, so physics gets fewer shapes than one per tile.
  void buildColliders(const TileLayer& layer) {
    std::vector<uint8_t> solid(layer.tiles.size());
    for (size_t i = 0; i < solid.size(); ++i) solid[i] = layer.tiles[i].gid != 0;
    TileColliders tc;
    tc.layerId = layer.id;
    tc.layerName = layer.name;
    tc.physicsLayer = layer.physicsLayer;
    tc.tag = layer.tag;
    for (const CellRect& c : mergeSolidCells(layer.width, layer.height, solid)) {
      Rect top = out_.cellRect(layer, c.x, c.y);
      Rect bottomRight = out_.cellRect(layer, c.x + c.w - 1, c.y + c.h - 1);
      // Spans the top-left and bottom-right cells. On a 10-row map with 1-unit cells and its
      // bottom edge at y = 0, cells x 2, y 3, w 4, h 2 give top (2, 6) and bottomRight (5, 5), so
      // the result is x 2, y 5, w 4, h 2.
      tc.rects.push_back({top.x, bottomRight.y, bottomRight.x + bottomRight.w - top.x, top.y + top.h - bottomRight.y});
    }
    out_.colliders.push_back(std::move(tc));
  }

  void parseImageLayer(const J& l, const std::string& name, const std::string& where, const LayerContext& ctx) {
    ImageLayer img;
    img.name = name;
    getInt(l, "id", img.id, where, false, 0, INT32_MAX);
    if (getString(l, "image", img.image, where, false) && !img.image.empty() &&
        !resolve(baseDir_, img.image, img.image, where))
      return;
    // Unlike a tile layer's offset this is a position, so it goes through toWorld. The context
    // already includes the layer's own offset as well as its groups'.
    img.offset = out_.toWorld(ctx.offsetPx.x, ctx.offsetPx.y);
    img.opacity = ctx.opacity;
    img.visible = ctx.visible;
    img.parallax = ctx.parallax;
    img.tint = ctx.tint;
    getBool(l, "repeatx", img.repeatX, where);
    getBool(l, "repeaty", img.repeatY, where);
    img.drawOrder = drawOrder_++;
    out_.imageLayers.push_back(std::move(img));
  }

  // ---- objects ------------------------------------------------------------------------------

  void parseObjectLayer(const J& l, const std::string& name, const std::string& where, const LayerContext& ctx) {
    // All objects of the layer share this one number. It is taken before anything can return, so
    // an empty object layer uses one up too.
    const int order = drawOrder_++;
    int layerId = 0;
    getInt(l, "id", layerId, where, false, 0, INT32_MAX);
    Props layerProps = parseProperties(l, where);
    std::string layerPhysics, layerTag;
    // Defaults for the objects below; an object's own properties replace them.
    takeString(layerProps, "physicsLayer", layerPhysics, where);
    takeString(layerProps, "tag", layerTag, where);
    auto objects = l.find("objects");
    if (objects == l.end()) return;
    if (!objects->is_array()) return fail(where, "\"objects\": expected array");
    for (const J& o : *objects) {
      if (r_.errors.size() > kMaxErrors) return;
      if (!o.is_object()) {
        fail(where, "object: expected JSON object");
        continue;
      }
      parseObject(o, layerId, order, name, where, ctx, layerPhysics, layerTag);
    }
  }

  // Sorts an object into one of several results: static geometry for polygons, polylines and
  // untyped boxes, a placed object for templates and tile sprites, or a warning when there is
  // nothing to create. Members are read first and any error ends the object there, so the later
  // steps work with complete values.
  void parseObject(const J& o, int layerId, int order, const std::string& layerName, const std::string& layerWhere,
                   const LayerContext& ctx, const std::string& layerPhysics, const std::string& layerTag) {
    int id = 0;
    if (!getInt(o, "id", id, layerWhere, true, 1, INT32_MAX)) return;
    const std::string where = "object " + std::to_string(id);
    // Registered before the rest is read, so a reference to this object is still found valid if
    // the object becomes a shape or is ignored.
    if (!objectIds_.insert(id).second) return fail(where, "another object has the same id");
    size_t before = r_.errors.size();

    PlacedObject obj;
    obj.id = id;
    obj.layerId = layerId;
    obj.layerName = layerName;
    obj.drawOrder = order;
    getString(o, "name", obj.name, where, false);
    std::string cls;
    getString(o, "type", obj.templateName, where, false);
    getString(o, "class", cls, where, false);
    if (obj.templateName.empty()) obj.templateName = cls;
    if (o.contains("template"))
      return fail(where, "Tiled object templates are not supported; detach the object from its template");
    float x = 0, y = 0, w = 0, h = 0, rot = 0;
    getCoord(o, "x", x, where, true);
    getCoord(o, "y", y, where, true);
    getFloat(o, "width", w, where, false, 0, kMaxPixelCoordinate);
    getFloat(o, "height", h, where, false, 0, kMaxPixelCoordinate);
    getFloat(o, "rotation", rot, where, false, -1e6, 1e6);
    getBool(o, "visible", obj.visible, where);
    obj.visible = obj.visible && ctx.visible;
    bool point = false, ellipse = false;
    getBool(o, "point", point, where);
    getBool(o, "ellipse", ellipse, where);
    int64_t gid = 0;
    // A gid of 0 counts as no tile, and the object is then treated as a point, ellipse or
    // rectangle.
    bool isTile = getInt(o, "gid", gid, where, false, 0, 0xFFFFFFFFll) && gid != 0;
    Props props = parseProperties(o, where);
    std::string physics = layerPhysics, tag = layerTag;
    // Remembers whether the object itself named the layer, since physics may also hold the
    // inherited one. Only an own property turns a rectangle into a box or is passed on to a
    // template; polygons and polylines accept either.
    bool ownPhysics = takeString(props, "physicsLayer", physics, where);
    takeString(props, "tag", tag, where);
    if (r_.errors.size() != before) return;

    // Added before any rotation, because an object turns around its own origin and its layer's
    // offset only moves that origin.
    x += ctx.offsetPx.x;
    y += ctx.offsetPx.y;
    const bool isPoly = o.contains("polygon"), isLine = o.contains("polyline");
    if (isPoly || isLine) {
      if (!obj.templateName.empty())
        return fail(where, "a polygon or polyline cannot place template " + inQuotes(obj.templateName) +
                               "; give it a physicsLayer property for static geometry");
      if (physics.empty()) return fail(where, "polygon or polyline without a physicsLayer property");
      return addShape(o, isPoly, id, physics, tag, Vec2{x, y}, rot, where);
    }

    if (isTile) {
      uint32_t raw = static_cast<uint32_t>(gid);
      obj.gid = raw & ~kGidFlagMask;
      obj.flipH = raw & kGidFlipH;
      obj.flipV = raw & kGidFlipV;
      const Tileset* ts = out_.tilesetFor(obj.gid);
      if (!ts) return fail(where, "tile id " + std::to_string(obj.gid) + ", which no tileset holds");
      // A tile object without a size is drawn at the tileset's tile size.
      if (w <= 0) w = static_cast<float>(ts->tileWidth);
      if (h <= 0) h = static_cast<float>(ts->tileHeight);
      obj.shape = PlacedObject::Shape::Tile;
      // The editor shows a tile object with no type of its own as having its tile's type.
      if (obj.templateName.empty())
        if (auto it = ts->tileTypes.find(obj.gid - ts->firstGid); it != ts->tileTypes.end())
          obj.templateName = it->second;
    } else if (point) {
      obj.shape = PlacedObject::Shape::Point;
      w = h = 0;
    } else {
      obj.shape = ellipse ? PlacedObject::Shape::Ellipse : PlacedObject::Shape::Rectangle;
    }

    // Rectangles and ellipses hang from their top-left corner, tiles stand on their bottom-left.
    Vec2 half = obj.shape == PlacedObject::Shape::Tile ? Vec2{w / 2, -h / 2} : Vec2{w / 2, h / 2};
    // Finds the centre in pixels by turning the half size around the anchor. An unrotated 16x16
    // rectangle at (32, 32) has its centre at (40, 40), a tile there at (40, 24). Rotated by 90
    // degrees, the rectangle's centre moves to (24, 40).
    Vec2 centrePx = Vec2{x, y} + rotateTiled(half, rot);
    obj.position = out_.toWorld(centrePx.x, centrePx.y);
    // The sign changes because of the y flip; the test for 0 avoids storing a negative zero.
    obj.rotation = rot == 0 ? 0.0f : -rot;
    obj.size = {w / out_.pixelsPerUnit, h / out_.pixelsPerUnit};
    obj.overrides = std::move(props.overrides);
    obj.properties = std::move(props.named);

    if (obj.templateName.empty()) {
      // An untyped rectangle with its own physicsLayer and a real area becomes a static box
      // instead of a placed object.
      if (obj.shape == PlacedObject::Shape::Rectangle && ownPhysics && w > 0 && h > 0) return addBox(obj, physics, tag);
      if (obj.shape != PlacedObject::Shape::Tile) {
        warn(where, "has no type (template name); ignored");
        return;
      }
      // An untyped tile object is a decoration sprite: kept for drawing, never instantiated.
    }
    // takeString removed the property above, so it is put back for whoever reads the object's
    // properties.
    if (ownPhysics) obj.properties["physicsLayer"] = {PropertyType::String, physics};
    out_.objects.push_back(std::move(obj));
  }

  // Expects position, size and rotation already in world units. The corners are listed
  // counter-clockwise, the same direction addShape gives its polygons, and turned around the
  // centre.
  void addBox(const PlacedObject& obj, const std::string& physics, const std::string& tag) {
    StaticShape s;
    s.kind = StaticShape::Kind::Loop;
    s.objectId = obj.id;
    s.physicsLayer = physics;
    s.tag = tag;
    Vec2 h = obj.size * 0.5f;
    for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
      s.points.push_back(obj.position + rotate(c, obj.rotation));
    out_.shapes.push_back(std::move(s));
  }

  // Turns a point list, given relative to the object's origin, into world points. The caller must
  // have made sure that the "polygon" or "polyline" member exists, because looking up a missing
  // key in a const JSON object is undefined.
  void addShape(const J& o, bool loop, int id, const std::string& physics, const std::string& tag, Vec2 originPx,
                float rot, const std::string& where) {
    const J& pts = o[loop ? "polygon" : "polyline"];
    if (!pts.is_array()) return fail(where, "points: expected array");
    if (pts.size() > 100000) return fail(where, "too many points");
    StaticShape s;
    s.kind = loop ? StaticShape::Kind::Loop : StaticShape::Kind::Chain;
    s.objectId = id;
    s.physicsLayer = physics;
    s.tag = tag;
    for (const J& p : pts) {
      float px = 0, py = 0;
      if (!p.is_object() || !getCoord(p, "x", px, where, true) || !getCoord(p, "y", py, where, true))
        return fail(where, "points: expected {\"x\", \"y\"} pairs");
      Vec2 t = originPx + rotateTiled({px, py}, rot);
      Vec2 w = out_.toWorld(t.x, t.y);
      // Measured from the last point kept, not the last one read, so a row of tiny steps still
      // moves on: of 0, 0.006 and 0.012 the middle one is dropped and 0.012 stays. The gap is in
      // world units, so at 16 pixels per unit it is 0.16 pixels.
      if (!s.points.empty() && distance(s.points.back(), w) < kMinVertexGap) continue;
      s.points.push_back(w);
    }
    // A loop closes by itself, so a last point repeating the first would make an edge of almost no
    // length.
    if (loop && s.points.size() > 1 && distance(s.points.front(), s.points.back()) < kMinVertexGap) s.points.pop_back();
    if (loop) {
      if (s.points.size() < 3) return fail(where, "polygon needs at least 3 distinct points");
      float area = signedArea(s.points);
      if (std::fabs(area) < 1e-6f) return fail(where, "polygon has no area");
      // Polygons may be drawn in either direction; reversing those with negative area makes the
      // stored loops counter-clockwise.
      if (area < 0) std::reverse(s.points.begin(), s.points.end());
    } else if (s.points.size() < 2) {
      return fail(where, "polyline needs at least 2 distinct points");
    }
    out_.shapes.push_back(std::move(s));
  }

  // ---- whole-map checks ---------------------------------------------------------------------

  void checkRefs(const std::vector<PropertyOverride>& ovs, const std::map<std::string, PropertyValue>& named,
                 const std::string& where) {
    auto check = [&](const std::string& name, const PropertyValue& v) {
      if (v.type == PropertyType::Object && v.asObject().id != 0 && !objectIds_.count(v.asObject().id))
        fail(where, name + ": no object with id " + std::to_string(v.asObject().id));
    };
    for (const PropertyOverride& f : ovs) check(f.component + "." + f.field, f.value);
    for (const auto& [name, v] : named) check(name, v);
  }

  void checkObjectReferences() {
    checkRefs(out_.settings, out_.properties, "map");
    for (const PlacedObject& o : out_.objects) checkRefs(o.overrides, o.properties, "object " + std::to_string(o.id));
  }

  // Starts from the map's declared size and grows to take in each non-empty tile layer, as chunks
  // or offsets may reach past it. Hidden layers count too; objects and images do not. A map 30
  // tiles of 16 pixels wide, at 16 pixels per unit, starts out 30 units wide.
  void computeBounds() {
    Rect b{0, 0, out_.width * out_.tileWidth / out_.pixelsPerUnit, out_.height * out_.tileHeight / out_.pixelsPerUnit};
    for (const TileLayer& l : out_.tileLayers) {
      if (l.width == 0 || l.height == 0) continue;
      Rect tl = out_.cellRect(l, 0, 0), br = out_.cellRect(l, l.width - 1, l.height - 1);
      // With y up, the last row has the lowest y and the first row the highest top edge.
      float x0 = std::min(b.x, tl.x), y0 = std::min(b.y, br.y);
      float x1 = std::max(b.x + b.w, br.x + br.w), y1 = std::max(b.y + b.h, tl.y + tl.h);
      b = {x0, y0, x1 - x0, y1 - y0};
    }
    out_.bounds = b;
  }
};

// Warnings are logged regardless of logErrors; the flag only silences errors, which the caller
// still has in the result.
void report(const LevelLoadResult& r, bool logErrors = true) {
  for (const std::string& w : r.warnings) log::warning("{}", w);
  if (logErrors)
    for (const std::string& e : r.errors) log::error("{}", e);
}

}  // namespace

// These are the same words that parsePropertyValue accepts as a type, so keep the two in step. The
// "?" covers a value outside the enum.
const char* propertyTypeName(PropertyType t) {
  switch (t) {
    case PropertyType::Bool:
      return "bool";
    case PropertyType::Int:
      return "int";
    case PropertyType::Float:
      return "float";
    case PropertyType::String:
      return "string";
    case PropertyType::Color:
      return "color";
    case PropertyType::File:
      return "file";
    case PropertyType::Object:
      return "object";
  }
  return "?";
}

// Returns the cell's world rectangle with x and y at its lower-left corner. Column and row count
// from the layer's own grid, so the layer's origin is added first.
Rect LevelData::cellRect(const TileLayer& layer, int col, int row) const {
  float px = static_cast<float>(layer.originX + col) * tileWidth;
  // In pixels y grows downwards, so a row's lower edge is the next row's top: row 3 of 16-pixel
  // tiles ends at 64.
  float pyBottom = static_cast<float>(layer.originY + row + 1) * tileHeight;
  Vec2 min = toWorld(px, pyBottom) + layer.offset;
  return {min.x, min.y, tileWidth / pixelsPerUnit, tileHeight / pixelsPerUnit};
}

const Tileset* LevelData::tilesetFor(uint32_t gid) const {
  // Finds the first tileset that starts after gid and steps back one. With tilesets starting at 1
  // and 101, gid 100 lands on the first. This needs the order set by finishTilesets.
  auto it = std::upper_bound(tilesets.begin(), tilesets.end(), gid,
                             [](uint32_t g, const Tileset& t) { return g < t.firstGid; });
  if (it == tilesets.begin()) return nullptr;
  --it;
  // A gid may fall in a gap after its tileset's last tile, so the range is checked before
  // returning. The pointer goes stale when the tilesets vector changes.
  return it->containsGid(gid) ? &*it : nullptr;
}

// Searches placed objects one by one, so polygons, static boxes and ignored objects give null even
// though their ids exist in the map.
const PlacedObject* LevelData::findObject(int id) const {
  for (const PlacedObject& o : objects)
    if (o.id == id) return &o;
  return nullptr;
}

LevelLoadResult parseTiledLevel(std::string_view json, std::string_view fileName, const fs::path& baseDir,
                                const fs::path& contentRoot) {
  LevelLoadResult r;
  TiledParser(r, fileName, baseDir, contentRoot).parse(json);
  // Drops whatever was built before the error while keeping the messages, so a failed result has
  // an empty level.
  if (!r.ok()) r.level = LevelData{};
  report(r);
  return r;
}

namespace {
// Folder that maps inside it may not reach out of. It is shared by all calls of loadTiledLevel and
// empty until setLevelContentRoot is called, which means no restriction.
fs::path g_contentRoot;

fs::path absoluteNormal(const fs::path& p) {
  std::error_code ec;
  // Resolves links in the part of the path that exists and normalises the rest, so it also works
  // for files that aren't there. If that fails, the path is only tidied as text.
  fs::path a = fs::weakly_canonical(fs::absolute(p, ec), ec);
  return ec ? p.lexically_normal() : a;
}
}  // namespace

// Compares whole path components, so "/a/content2" is not taken to be inside "/a/content", as a
// plain text prefix would suggest. The root counts as being within itself.
bool within(const fs::path& root, const fs::path& path) {
  const fs::path r = absoluteNormal(root), p = absoluteNormal(path);
  auto ri = r.begin(), pi = p.begin();
  for (; ri != r.end(); ++ri, ++pi) {
    if (ri->empty()) continue;  // the trailing "" of "dir/"
    if (pi == p.end() || *ri != *pi) return false;
  }
  return true;
}

// Normalises the folder against the current directory at the time of the call, so a relative path
// keeps its meaning if that directory changes later. An empty path lifts the restriction.
void setLevelContentRoot(const fs::path& contentDir) {
  g_contentRoot = contentDir.empty() ? fs::path() : absoluteNormal(contentDir);
}

LevelLoadResult loadTiledLevel(const fs::path& file, bool logErrors) {
  std::string text, err;
  std::string name = file.filename().string();
  LevelLoadResult r;
  if (!readFile(file, text, err)) {
    r.errors.push_back(name + ": " + err);
  } else {
    // The restriction applies only to maps that lie inside the content folder themselves. A map
    // opened from elsewhere gets an empty root, so resolve lets it name files anywhere.
    const fs::path root = !g_contentRoot.empty() && within(g_contentRoot, file) ? g_contentRoot : fs::path();
    TiledParser(r, name, file.parent_path(), root).parse(text);
    if (!r.ok()) r.level = LevelData{};
  }
  report(r, logErrors);
  return r;
}

}  // namespace fq
