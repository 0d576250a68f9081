/*
 * Keeps faded copies of a sprite in a fixed ring, where first_ is the oldest and count_ the number
 * alive. Each update drops expired copies, ages the rest and only then may leave a new one, so a
 * new copy starts at age 0. collect() works out the fade from the age and queues the copies with
 * the sprite's own sequence.
 */
#include "engine/render/ghost_trail.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace fq {

FQ_REGISTER(GhostTrail) {
  b.field("allowGhost", &GhostTrail::allowGhost);
  b.field("interval", &GhostTrail::interval);
  b.field("lifetime", &GhostTrail::lifetime);
  b.field("startAlpha", &GhostTrail::startAlpha);
  b.field("tint", &GhostTrail::tint);
  b.field("target", &GhostTrail::target);
}

void GhostTrail::awake() {
  if (!target) target = getComponent<SpriteRenderer>();
}

void GhostTrail::leaveGhost() {
  SpriteRenderer* sr = target.get();
  if (!sr || !sr->isActiveAndEnabled()) return;
  const Sprite& s = sr->currentSprite();
  if (!s.image) return;
  if (count_ == kMaxGhosts) {  // the oldest makes room
    first_ = (first_ + 1) % kMaxGhosts;
    --count_;
  }
  // The slot after the newest, wrapping round: first_ 30 with 5 alive gives 35 % 32 = 3.
  Ghost& g = ghosts_[(first_ + count_) % kMaxGhosts];
  ++count_;
  const Transform& t = sr->gameObject().transform();
  Vec3 sc = t.lossyScale();
  g.sprite = s;
  g.at = {t.position2(), t.rotation(), {sc.x, sc.y}};
  g.flipX = sr->flipX;
  g.flipY = sr->flipY;
  g.color = {sr->color.r * tint.r, sr->color.g * tint.g, sr->color.b * tint.b, 1};
  g.age = 0;
  // Copy the sorting of the sprite, so the trail sits right below it.
  sortingLayerName = sr->sortingLayerName;
  sortingOrder = sr->sortingOrder;
}

void GhostTrail::update() {
  float dt = time().deltaTime;
  // Copies sit in order of age and share one lifetime, so the expired ones are all at the front.
  while (count_ > 0 && ghosts_[first_].age + dt >= lifetime) {
    first_ = (first_ + 1) % kMaxGhosts;
    --count_;
  }
  for (int i = 0; i < count_; ++i) ghosts_[(first_ + i) % kMaxGhosts].age += dt;
  if (!allowGhost) {
    sinceLast_ = interval;  // the first copy comes as soon as it is switched on
    return;
  }
  sinceLast_ += dt;
  if (sinceLast_ >= interval) {
    // Time beyond the interval is dropped, so a long frame leaves one copy, not several.
    sinceLast_ = 0;
    leaveGhost();
  }
}

void GhostTrail::collect(DrawList& list, RenderSystem& rs) {
  if (count_ == 0) return;
  SortKey key = sortKey(rs);
  if (SpriteRenderer* sr = target.get()) key.sequence = sr->drawSequence();
  key.bias = -1;
  for (int i = 0; i < count_; ++i) {
    const Ghost& g = ghosts_[(first_ + i) % kMaxGhosts];
    Color c = g.color;
    // With startAlpha 0.6 and lifetime 0.3, a copy aged 0.1 is drawn at alpha 0.4.
    c.a = startAlpha * (lifetime > 0 ? 1 - g.age / lifetime : 0);
    if (c.a <= 0) continue;
    list.addSprite(g.sprite, g.at, c, g.flipX, g.flipY, key);
  }
}

}  // namespace fq
