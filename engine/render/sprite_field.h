#pragma once
// Sprites as tunable fields of components (a renderer's picture, a flag's "reached" picture, a
// list of animation frames). In level and template data a sprite is its path, or an object
// {"path", "pixelsPerUnit", "pivot": [x, y], "rect": [x, y, w, h]}.
#include "engine/core/reflect.h"
#include "engine/render/sprite.h"

namespace fq {

template <>
struct FieldTraits<SpriteDesc> {
  static constexpr const char* typeName = "sprite";
  static bool fromJson(const Json& j, SpriteDesc& out, const FieldContext& c, std::string& err);
  static Json toJson(const SpriteDesc& v);
  static void copy(const SpriteDesc& s, SpriteDesc& d, const FieldContext&) { d = s; }
};

}  // namespace fq
