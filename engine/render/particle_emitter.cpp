/*
 * Simulates particles on the CPU and turns the live ones into draw items. Each update runs step,
 * which ages and moves what exists, then emits from the rate and from bursts through the same emit
 * that templates can call. Live particles occupy the first count_ entries of particles_;
 * everything past that is spare storage. play and stop only switch emission, so particles already
 * out keep moving until their lifetime ends.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace fq {

// Parses into a local burst and assigns it only at the end, so a failed parse leaves `out`
// untouched.
bool FieldTraits<ParticleBurst>::fromJson(const Json& j, ParticleBurst& out, const FieldContext& c, std::string& err) {
  ParticleBurst b;
  if (j.is_array() && j.size() == 2) {
    if (!FieldTraits<float>::fromJson(j[0], b.time, c, err) || !FieldTraits<int>::fromJson(j[1], b.count, c, err))
      return false;
  } else if (j.is_object() && j.contains("time") && j.contains("count")) {
    if (!FieldTraits<float>::fromJson(j["time"], b.time, c, err) ||
        !FieldTraits<int>::fromJson(j["count"], b.count, c, err))
      return false;
  } else {
    err = "expected burst [time, count]";
    return false;
  }
  out = b;
  return true;
}

FQ_REGISTER(ParticleEmitter) {
  b.field("playOnAwake", &ParticleEmitter::playOnAwake);
  b.field("looping", &ParticleEmitter::looping);
  b.field("duration", &ParticleEmitter::duration);
  b.field("rateOverTime", &ParticleEmitter::rateOverTime);
  b.field("bursts", &ParticleEmitter::bursts);
  b.field("startLifetime", &ParticleEmitter::startLifetime);
  b.field("startSpeed", &ParticleEmitter::startSpeed);
  b.field("startSize", &ParticleEmitter::startSize);
  b.field("startColor", &ParticleEmitter::startColor);
  b.field("colorOverLifetime", &ParticleEmitter::colorOverLifetime);
  b.field("endColor", &ParticleEmitter::endColor);
  b.field("gravityModifier", &ParticleEmitter::gravityModifier);
  b.field("maxParticles", &ParticleEmitter::maxParticles);
  b.field("shapeAngle", &ParticleEmitter::shapeAngle);
  b.field("shapeRadius", &ParticleEmitter::shapeRadius);
  b.field("simulateInWorldSpace", &ParticleEmitter::simulateInWorldSpace);
  b.field("useUnscaledTime", &ParticleEmitter::useUnscaledTime);
  b.field("sprite", &ParticleEmitter::sprite);
  b.method("Play", &ParticleEmitter::play);
  b.method("Emit", &ParticleEmitter::emit);
}

void ParticleEmitter::ensureCapacity() {
  // The clamp turns a negative maxParticles into zero storage. Shrinking also cuts count_, which
  // must never exceed the vector's size.
  size_t cap = size_t(std::clamp(maxParticles, 0, 100000));
  if (particles_.size() != cap) {
    particles_.resize(cap);
    count_ = std::min(count_, cap);
  }
}

void ParticleEmitter::awake() {
  ensureCapacity();
  if (playOnAwake) play();
}

// Restarts the cycle clock without clearing live particles. The next step starts from 0, so a
// burst at time 0 fires again.
void ParticleEmitter::play() {
  ensureCapacity();
  playing_ = true;
  elapsed_ = 0;
  emitCarry_ = 0;
}

void ParticleEmitter::stop(bool clearParticles) {
  playing_ = false;
  if (clearParticles) count_ = 0;
}

// Emits up to n particles and silently drops those that don't fit. In local mode positions are
// stored relative to the object and collect adds its position back; the direction is fixed at
// emission, so turning the object later does not turn particles in flight.
void ParticleEmitter::emit(int n) {
  ensureCapacity();
  const Transform& t = gameObject().transform();
  Random& rng = world().random();
  Vec2 origin = simulateInWorldSpace ? t.position2() : Vec2{};
  Vec2 up = t.up();
  for (int i = 0; i < n && count_ < particles_.size(); ++i) {
    Particle& p = particles_[count_++];
    Vec2 dir = rotate(up, rng.range(-shapeAngle, shapeAngle));
    Vec2 offset = shapeRadius > 0 ? rng.insideUnitCircle() * shapeRadius : Vec2{};
    p.position = origin + offset;
    p.velocity = dir * startSpeed;
    p.age = 0;
    p.lifetime = startLifetime > 0 ? startLifetime : 0;
  }
}

void ParticleEmitter::step(float dt) {
  // Age and move; the dead are replaced by the last live particle.
  Vec2 g{0, -kGravity * gravityModifier * dt};
  for (size_t i = 0; i < count_;) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_[--count_];
      // i stays put because the particle moved into this slot has not been aged yet.
      continue;
    }
    p.velocity += g;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_) return;

  // Bursts fire once per cycle when the cycle's clock passes their time: [from, to).
  auto fireBursts = [this](float from, float to) {
    for (const ParticleBurst& b : bursts)
      if (b.time >= from && b.time < to) emit(b.count);
  };
  float before = elapsed_;
  elapsed_ += dt;
  // The fraction is carried between steps so low rates still emit: at 10 per second and dt 0.016
  // each step adds 0.16, the seventh reaches 1.12, emits one and keeps 0.12.
  emitCarry_ += std::max(0.0f, rateOverTime) * dt;
  int n = int(emitCarry_);
  emitCarry_ -= float(n);
  if (n > 0) emit(n);

  if (duration > 0 && elapsed_ >= duration) {
    // A step across the cycle's end is split in two. With duration 5, going from 4.9 by 0.3 fires
    // bursts in [4.9, 5), wraps the clock to 0.2 and fires [0, 0.2).
    fireBursts(before, duration);
    if (looping) {
      elapsed_ = std::fmod(elapsed_, duration);
      fireBursts(0, elapsed_);
    } else {
      playing_ = false;
    }
  } else {
    fireBursts(before, elapsed_);
  }
}

void ParticleEmitter::update() {
  const Time& tm = time();
  step(useUnscaledTime ? tm.unscaledDeltaTime : tm.deltaTime);
}

void ParticleEmitter::collect(DrawList& list, RenderSystem& rs) {
  if (count_ == 0) return;
  if (!sprite.path.empty() && (!haveSprite_ || loadedDesc_.path != sprite.path)) {
    loaded_ = rs.sprites().load(sprite);
    loadedDesc_ = sprite;
    haveSprite_ = true;
  } else if (sprite.path.empty()) {
    haveSprite_ = false;
  }
  SortKey key = sortKey(rs);
  Vec2 base = simulateInWorldSpace ? Vec2{} : gameObject().transform().position2();
  // Scaled by width, so the sprite is startSize wide and keeps its proportions: a sprite 0.5 wide
  // with startSize 0.2 gets scale 0.4.
  float scale = (haveSprite_ && loaded_.size.x > 0) ? startSize / loaded_.size.x : 1;
  for (size_t i = 0; i < count_; ++i) {
    const Particle& p = particles_[i];
    Color c = colorOverLifetime ? lerp(startColor, endColor, p.lifetime > 0 ? p.age / p.lifetime : 1) : startColor;
    Vec2 at = base + p.position;
    if (haveSprite_)
      list.addSprite(loaded_, {at, 0, {scale, scale}}, c, false, false, key);
    else
      list.addRect(Rect::fromCenter(at, {startSize, startSize}), c, key);
  }
}

}  // namespace fq
