/*
 * Computes world poses from chains of local transforms and keeps the parent tree, the active state
 * and the component list in step with the World. No world pose is cached here: each query walks up
 * the parents, and pose changes call touch so that poseStamp moves on. An object is active only if
 * its own flag and those of all its parents are set; setActive and setParent compare that before
 * and after a change and call the World only when it flips.
 */
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace fq {

Affine2 Affine2::trs(Vec2 t, float degrees, Vec2 s) {
  // Most parts of a rig are not turned: skip the sine and cosine, which give exactly 1 and r
  // (the sign of a zero kept) there.
  float r = degrees * kDeg2Rad, c = 1, sn = r;
  if (r != 0) c = std::cos(r), sn = std::sin(r);
  // Scale comes first, then the turn, then the offset: at 90 degrees with scale (2, 1) and no
  // offset, the point (1, 0) lands at about (0, 2).
  return {c * s.x, -sn * s.y, sn * s.x, c * s.y, t.x, t.y};
}

Affine2 Affine2::inverse() const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return {1, 0, 0, 1, -tx, -ty};  // degenerate (zero scale): best effort
  float id = 1.0f / det;
  Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
  // The offset must cancel the forward one after the linear part is undone: with scale 2, no turn
  // and tx 6, r.a is 0.5 and r.tx is -3, so 6 maps back to 0.
  r.tx = -(r.a * tx + r.b * ty);
  r.ty = -(r.c * tx + r.d * ty);
  return r;
}

Affine2 Transform::localToWorld() const {
  Affine2 m = localMatrix();
  // Parents multiply from the left, so a point goes through the nearest transform first and the
  // root last.
  for (Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  Vec2 p = parent_->localToWorld().apply(localPosition_.xy());
  float z = localPosition_.z;
  // Depth only adds up along the chain, untouched by the parents' scale and rotation. setPosition
  // subtracts the same sum, so the two must change together.
  for (Transform* q = parent_; q; q = q->parent_) z += q->localPosition_.z;
  return {p.x, p.y, z};
}

void Transform::setPosition(Vec3 p) {
  touch();
  if (!parent_) {
    localPosition_ = p;
    return;
  }
  Vec2 l = parent_->localToWorld().inverse().apply(p.xy());
  float z = p.z;
  for (Transform* q = parent_; q; q = q->parent_) z -= q->localPosition_.z;
  localPosition_ = {l.x, l.y, z};
}

float Transform::rotation() const {
  float r = localRotation_;
  for (Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
  return r;
}

void Transform::setRotation(float degrees) {
  localRotation_ = degrees - (parent_ ? parent_->rotation() : 0.0f);
  touch();
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_)
    s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
  return s;
}

Vec2 Transform::right() const { return ::fq::rotate({1, 0}, rotation()); }
Vec2 Transform::up() const { return ::fq::rotate({0, 1}, rotation()); }

bool Transform::isChildOf(const Transform& other) const {
  // The walk starts at this, so a transform counts as its own child; setParent relies on that to
  // refuse making an object its own parent.
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i] == this) return static_cast<int>(i);
  return 0;
}

Transform* Transform::find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    // Without a slash, substr takes the whole rest. "Body/Arm" looks for Body here, then Arm below
    // it. The first child with a matching name wins, and a later one of the same name is not tried
    // if the path then fails.
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (!c->owner_.gone_ && c->owner_.name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->isChildOf(*this)) {
    log::error("setParent: {} cannot become a child of its own descendant", owner_.name());
    return;
  }
  bool wasActive = owner_.activeInHierarchy();
  // The world pose has to be read while the old parent is still linked, since it is derived
  // through that chain.
  Vec3 pos = position();
  float rot = rotation();
  Vec3 scl = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  touch();
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    setPosition(pos);
    setRotation(rot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // World scale 2 under a parent of scale 4 gives local 0.5. A parent axis of 0 cannot be
    // divided out, so there the world value is stored unchanged.
    localScale_ = {ps.x != 0 ? scl.x / ps.x : scl.x, ps.y != 0 ? scl.y / ps.y : scl.y,
                   ps.z != 0 ? scl.z / ps.z : scl.z};
    touch();
  }
  // A root that joins a scene object's tree follows that object's scene.
  if (parent_) owner_.scene_ = parent_->owner_.scene_;
  bool nowActive = owner_.activeInHierarchy();
  if (!owner_.building_ && wasActive != nowActive) {
    if (nowActive)
      owner_.world_.activateTree(owner_);
    else
      owner_.world_.deactivateTree(owner_);
  }
}

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent())
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (gone_ || activeSelf_ == active) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  // Under an inactive parent both was and now are false, so only the flag changes and the World is
  // not called.
  if (building_ || was == now) return;
  if (now)
    world_.activateTree(*this);
  else
    world_.deactivateTree(*this);
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent()) o = o->parent();
  return o;
}

Component* GameObject::addComponent(const ComponentType& type) {
  if (!type.create) {
    log::error("{}: component type {} cannot be created", name_, type.name);
    return nullptr;
  }
  std::unique_ptr<Component> c(type.create());
  Component* raw = c.get();
  attach(std::move(c));
  return raw;
}

Component* GameObject::getComponent(const ComponentType& type) const {
  for (auto& c : components_)
    if (!c->destroyed_ && c->type().isA(type)) return c.get();
  return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  c->sequence_ = ++world_.nextSequence_;
  c->runtimeAdded_ = everActivated_ && !building_ && world_.dispatchDepth_ > 0;
  // Taken before the move below, which leaves c empty.
  Component& ref = *c;
  components_.push_back(std::move(c));
  ++componentsVersion_;
  world_.onComponentAttached(ref);
}

}  // namespace fq
