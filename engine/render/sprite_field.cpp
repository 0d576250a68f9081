/*
 * Converts a sprite description to and from JSON. Reading accepts null as a default description, a
 * string as a bare path, and an object with optional extra keys. Writing gives a bare path when
 * the other values are at their defaults and an object otherwise, with the same key names that
 * reading looks for.
 */
#include "engine/render/sprite_field.h"

namespace fq {

bool FieldTraits<SpriteDesc>::fromJson(const Json& j, SpriteDesc& out, const FieldContext& c, std::string& err) {
  if (j.is_null()) {
    out = SpriteDesc{};
    return true;
  }
  if (j.is_string()) {
    SpriteDesc d;
    d.path = j.get<std::string>();
    out = d;
    return true;
  }
  if (!j.is_object() || !j.contains("path") || !j["path"].is_string()) {
    err = "expected sprite (a path, or an object with \"path\")";
    return false;
  }
  // Fields are parsed into a local copy, so a failure part way leaves out unchanged.
  SpriteDesc d;
  d.path = j["path"].get<std::string>();
  if (j.contains("pixelsPerUnit") && !FieldTraits<float>::fromJson(j["pixelsPerUnit"], d.pixelsPerUnit, c, err)) {
    err = "pixelsPerUnit: " + err;
    return false;
  }
  // The negated test also turns away NaN, which a check for <= 0 would let through.
  if (!(d.pixelsPerUnit > 0)) {
    err = "pixelsPerUnit must be above 0";
    return false;
  }
  if (j.contains("pivot") && !FieldTraits<Vec2>::fromJson(j["pivot"], d.pivot, c, err)) {
    err = "pivot: " + err;
    return false;
  }
  if (j.contains("rect")) {
    const Json& r = j["rect"];
    if (!r.is_array() || r.size() != 4) {
      err = "rect: expected [x, y, w, h]";
      return false;
    }
    float v[4];
    for (size_t i = 0; i < 4; ++i)
      if (!FieldTraits<float>::fromJson(r[i], v[i], c, err)) {
        err = "rect: " + err;
        return false;
      }
    d.sourceRect = {v[0], v[1], v[2], v[3]};
  }
  out = d;
  return true;
}

Json FieldTraits<SpriteDesc>::toJson(const SpriteDesc& v) {
  SpriteDesc plain;
  plain.path = v.path;
  if (v.pixelsPerUnit == plain.pixelsPerUnit && v.pivot == plain.pivot && v.sourceRect == plain.sourceRect)
    return v.path;
  Json j = {{"path", v.path}, {"pixelsPerUnit", v.pixelsPerUnit}, {"pivot", Json::array({v.pivot.x, v.pivot.y})}};
  // An empty rectangle means the whole picture, so it is left out and reads back as the default.
  if (v.sourceRect.w > 0 && v.sourceRect.h > 0)
    j["rect"] = Json::array({v.sourceRect.x, v.sourceRect.y, v.sourceRect.w, v.sourceRect.h});
  return j;
}

}  // namespace fq
