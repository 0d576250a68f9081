#pragma once
// ParticleEmitter: small square (or sprite) particles emitted at a rate over time and in bursts,
// flying out along the object's up direction within a cone, pulled by gravity times the gravity
// modifier, fading from the start colour to the end colour over their life. Emission uses the
// world's one random generator, so a run with the same seed emits the same particles. Storage is
// sized to maxParticles once; emitting and dying allocate nothing.
#include <vector>

#include "engine/render/render_system.h"
#include "engine/render/sprite_field.h"

namespace fq {

struct ParticleBurst {
  float time = 0;  // seconds after the start of each cycle
  int count = 10;
  bool operator==(const ParticleBurst&) const = default;
};

// Level data writes a burst as [time, count] or {"time": t, "count": n}.
template <>
struct FieldTraits<ParticleBurst> {
  static constexpr const char* typeName = "burst";
  static bool fromJson(const Json& j, ParticleBurst& out, const FieldContext& c, std::string& err);
  static Json toJson(const ParticleBurst& v) { return Json::array({v.time, v.count}); }
  static void copy(const ParticleBurst& s, ParticleBurst& d, const FieldContext&) { d = s; }
};

class ParticleEmitter : public Renderer2D {
  FQ_COMPONENT(ParticleEmitter, Renderer2D)
 public:
  static constexpr float kGravity = 9.81f;  // the project's gravity, downwards

  bool playOnAwake = true;
  bool looping = true;
  float duration = 5;
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  float startLifetime = 1;
  float startSpeed = 2;
  float startSize = 0.2f;
  Color startColor = Color::white();
  bool colorOverLifetime = false;
  Color endColor = Color{1, 1, 1, 0};
  float gravityModifier = 0;
  int maxParticles = 200;
  float shapeAngle = 25;  // half the cone's opening, degrees
  float shapeRadius = 0;  // particles start anywhere within this circle
  bool simulateInWorldSpace = true;
  bool useUnscaledTime = false;
  SpriteDesc sprite;  // empty: plain squares

  void play();
  // Stops emitting; with clear, the live particles go too.
  void stop(bool clear = false);
  void clear() { count_ = 0; }
  void emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_; }
  int particleCount() const { return int(count_); }
  // True while it emits or has live particles.
  bool isAlive() const { return playing_ || count_ > 0; }

  void awake() override;
  void update() override;
  void collect(DrawList& list, RenderSystem& rs) override;

  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1;
  };
  const Particle& particle(int i) const { return particles_[size_t(i)]; }

 private:
  void ensureCapacity();
  void step(float dt);

  std::vector<Particle> particles_;
  size_t count_ = 0;
  float elapsed_ = 0;
  float emitCarry_ = 0;
  bool playing_ = false;
  Sprite loaded_;
  SpriteDesc loadedDesc_;
  bool haveSprite_ = false;
};

}  // namespace fq
