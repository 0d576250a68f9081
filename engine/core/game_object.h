#pragma once
// Game objects and their transforms.
//
// A GameObject has a name, a tag, one physics layer (0..31), an active flag, a transform and its
// components. The transform holds a local position, a z rotation in degrees and a signed scale
// (the sign of x is facing; a negative y is upside down), relative to the parent. right() and up()
// follow rotation only and ignore scale.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace fq {

class GameObject;
class World;

// 2D affine map: p' = (a*x + b*y + tx, c*x + d*y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  Vec2 applyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
            c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
  }
  Affine2 inverse() const;
  static Affine2 trs(Vec2 t, float degrees, Vec2 s);
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touch();
  }
  void setLocalPosition(Vec2 p) {
    localPosition_ = {p.x, p.y, localPosition_.z};
    touch();
  }
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) {
    localRotation_ = degrees;
    touch();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    touch();
  }
  void setLocalScale(Vec2 s) {
    localScale_ = {s.x, s.y, localScale_.z};
    touch();
  }

  Vec3 position() const;
  void setPosition(Vec3 p);
  void setPosition(Vec2 p) { setPosition(Vec3{p.x, p.y, position().z}); }
  Vec2 position2() const { return position().xy(); }
  float rotation() const;  // world z rotation, degrees
  void setRotation(float degrees);
  Vec3 lossyScale() const;

  Vec2 right() const;
  Vec2 up() const;
  void translate(Vec2 worldDelta) { setPosition(position2() + worldDelta); }
  void rotate(float degrees) {
    localRotation_ += degrees;
    touch();
  }

  Affine2 localMatrix() const { return Affine2::trs(localPosition_.xy(), localRotation_, localScale_.xy()); }
  Affine2 localToWorld() const;
  Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
  Vec2 inverseTransformPoint(Vec2 world) const { return localToWorld().inverse().apply(world); }
  Vec2 transformDirection(Vec2 local) const { return ::fq::rotate(local, rotation()); }

  Transform* parent() const { return parent_; }
  // Re-parents, keeping the world position, rotation and scale unless told not to. Activation
  // follows the new parent (an object moved under an inactive parent is deactivated).
  void setParent(Transform* newParent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  Transform& child(size_t i) const { return *children_[i]; }
  const std::vector<Transform*>& children() const { return children_; }
  // "Body/Arm": a path of child names below this transform.
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& other) const;
  int siblingIndex() const;

  // A stamp that grows whenever this transform or one of its parents is changed (or re-parented):
  // while it reads the same, everything worked out from the world pose still holds.
  uint64_t poseStamp() const {
    uint64_t s = stamp_;
    for (const Transform* p = parent_; p; p = p->parent_) s = p->stamp_ > s ? p->stamp_ : s;
    return s;
  }

 private:
  friend class GameObject;
  friend class World;
  // Stamps come from one counter, so a change anywhere in the chain reads as larger than any
  // stamp taken before it.
  static inline uint64_t lastStamp_ = 0;
  void touch() { stamp_ = ++lastStamp_; }
  GameObject& owner_;
  uint64_t stamp_ = ++lastStamp_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l < 0 ? 0 : (l > 31 ? 31 : l); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);
  // Destroy was asked for (it happens at the end of the frame).
  bool destroying() const { return destroyRequested_; }
  // The scene the object belongs to; kPersistentScene for objects kept across scene changes.
  int sceneHandle() const { return scene_; }

  GameObject* parent() const { return transform_.parent_ ? &transform_.parent_->gameObject() : nullptr; }
  GameObject* root();

  // --- components ---
  template <class T, class... A>
  T& addComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  Component* addComponent(const ComponentType& type);
  template <class T>
  T* getComponent() const;
  template <class T>
  void getComponents(std::vector<T*>& out) const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;
  Component* getComponent(const ComponentType& type) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component is added or removed, so that what is worked out from the list
  // (which layers the object hears) can be kept until the list changes.
  uint32_t componentsVersion() const { return componentsVersion_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend uint32_t triggerHearing(const GameObject& object);
  void attach(std::unique_ptr<Component> c);
  template <class T>
  static T* match(Component* c);

  World& world_;
  Transform transform_{*this};
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool everActivated_ = false;
  bool destroyRequested_ = false;
  bool diedInAwake_ = false;
  bool building_ = false;  // created but not yet activated by its spawner
  bool gone_ = false;      // destroyed; memory waits for the end of the frame
  int scene_ = 0;
  uint64_t sequence_ = 0;
  uint32_t componentsVersion_ = 0;
  // triggerHearing's answer and the (list version, hearing table generation) it was worked out for.
  mutable uint64_t hearingKey_ = ~0ull;
  mutable uint32_t hearing_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
};

// ------------------------------------------------------------------------------------------------

template <class T>
T* GameObject::match(Component* c) {
  if (!c || c->destroyed_) return nullptr;
  if constexpr (std::is_base_of_v<Component, T> && requires { T::staticType(); }) {
    return c->type().isA(T::staticType()) ? static_cast<T*>(c) : nullptr;
  } else {
    // Interfaces: looked up once and then held by handle, never per frame.
    return dynamic_cast<T*>(c);
  }
}

template <class T>
T* GameObject::getComponent() const {
  for (auto& c : components_)
    if (T* t = match<T>(c.get())) return t;
  return nullptr;
}

template <class T>
void GameObject::getComponents(std::vector<T*>& out) const {
  for (auto& c : components_)
    if (T* t = match<T>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (Transform* ch : transform_.children_)
    if (T* t = ch->gameObject().getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  getComponents<T>(out);
  for (Transform* ch : transform_.children_) ch->gameObject().getComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent())
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}

template <class T>
bool FieldTraits<Handle<T>>::fromJson(const Json& j, Handle<T>& out, const FieldContext& c, std::string& err) {
  bool isNull = false;
  GameObject* o = resolveFieldObject(j, c, err, isNull);
  if (isNull) {
    out = nullptr;
    return true;
  }
  if (!o) return false;
  if constexpr (std::is_same_v<T, GameObject>) {
    out = o;
  } else {
    T* t = o->getComponent<T>();
    if (!t) {
      err = "object \"" + o->name() + "\" has no such component";
      return false;
    }
    out = t;
  }
  return true;
}

template <class T>
Json FieldTraits<Handle<T>>::toJson(const Handle<T>& v) {
  T* p = v.get();
  if (!p) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>)
    return objectRefJson(p);
  else
    return objectRefJson(&p->gameObject());
}

template <class T>
void FieldTraits<Handle<T>>::copy(const Handle<T>& s, Handle<T>& d, const FieldContext& c) {
  T* p = s.get();
  if (!p || !c.remapObject) {
    d = s;
    return;
  }
  GameObject* src;
  if constexpr (std::is_same_v<T, GameObject>)
    src = p;
  else
    src = &p->gameObject();
  GameObject* mapped = c.remapObject(src);
  if (!mapped) {
    d = s;  // points outside the copied tree: keep the same target
    return;
  }
  if constexpr (std::is_same_v<T, GameObject>) {
    d = mapped;
  } else {
    // The same component index on the copy.
    const auto& sc = src->components();
    const auto& mc = mapped->components();
    d = nullptr;
    for (size_t i = 0, k = 0; i < sc.size(); ++i) {
      if (sc[i]->addedAtRunTime()) continue;
      while (k < mc.size() && mc[k]->addedAtRunTime()) ++k;
      if (k >= mc.size()) break;
      if (sc[i].get() == static_cast<Component*>(p)) {
        d = static_cast<T*>(mc[k].get());
        break;
      }
      ++k;
    }
  }
}

}  // namespace fq
