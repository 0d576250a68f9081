#pragma once
// A field of the hero's type record that lives inside one of its concern structs
// (Player::walls.wallStickTime is the level data's "Player.wallStickTime"), and a field read and
// written through a getter and a setter (a mode flag such as "isSliding" that became part of the
// hero's MoveMode). Both load, save and copy exactly as a plain member field does.
#include <memory>
#include <string>

#include "engine/core/reflect.h"

namespace fq {

template <class T, class S, class M>
void nestedField(TypeBuilder<T>& b, std::string name, S T::*group, M S::*member) {
  struct Info final : FieldInfo {
    S T::*g;
    M S::*m;
    bool fromJson(Component& c, const Json& j, const FieldContext& ctx, std::string& err) const override {
      return FieldTraits<M>::fromJson(j, (static_cast<T&>(c).*g).*m, ctx, err);
    }
    Json toJson(const Component& c) const override { return FieldTraits<M>::toJson((static_cast<const T&>(c).*g).*m); }
    void copy(const Component& s, Component& d, const FieldContext& ctx) const override {
      FieldTraits<M>::copy((static_cast<const T&>(s).*g).*m, (static_cast<T&>(d).*g).*m, ctx);
    }
  };
  auto info = std::make_unique<Info>();
  info->name = std::move(name);
  info->typeName = FieldTraits<M>::typeName;
  info->g = group;
  info->m = member;
  b.t.fields.push_back(std::move(info));
}

template <class T>
void boolProperty(TypeBuilder<T>& b, std::string name, bool (T::*get)() const, void (T::*set)(bool)) {
  struct Info final : FieldInfo {
    bool (T::*get)() const;
    void (T::*set)(bool);
    bool fromJson(Component& c, const Json& j, const FieldContext& ctx, std::string& err) const override {
      bool v = false;
      if (!FieldTraits<bool>::fromJson(j, v, ctx, err)) return false;
      (static_cast<T&>(c).*set)(v);
      return true;
    }
    Json toJson(const Component& c) const override {
      return FieldTraits<bool>::toJson((static_cast<const T&>(c).*get)());
    }
    void copy(const Component& s, Component& d, const FieldContext&) const override {
      (static_cast<T&>(d).*set)((static_cast<const T&>(s).*get)());
    }
  };
  auto info = std::make_unique<Info>();
  info->name = std::move(name);
  info->typeName = FieldTraits<bool>::typeName;
  info->get = get;
  info->set = set;
  b.t.fields.push_back(std::move(info));
}

}  // namespace fq
