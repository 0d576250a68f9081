#pragma once
// Cannon: swallows the hero that touches it (not while dashing), hides it inside, and fires it
// along the barrel's current aim (towards FirePoint) when the jump input asks. A cannon is loaded
// only while the hero it swallowed is still its child: a hero that died inside (and the fresh copy
// after the respawn) is never fired from a stale load.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/game_types.h"

namespace fq {

class Animator;
class Rigidbody2D;

class Cannon : public Component, public ICannon, public IListener {
  FQ_COMPONENT(Cannon, Component)
 public:
  Handle<GameObject> FirePoint;
  Handle<Animator> anim;
  float force = 500;
  AudioClipRef sound;

  bool isLoaded() const;
  void FireCannon() override;
  void start() override;
  void onTriggerEnter(Collider2D& other) override;
  void IOnRespawn() override { unload(); }

 private:
  void unload();
  bool loaded_ = false;
  Handle<GameObject> loadedHero_;
};

// AutoMoveFoward: a body that flies straight along its own x axis at `speed` and is removed after
// timeToLive seconds; it stands still during the stop-moving freeze. It moves by transform only
// (its body is kinematic and keeps zero velocity, so it never moves twice).
class AutoMoveFoward : public Component, public IListener {
  FQ_COMPONENT(AutoMoveFoward, Component)
 public:
  float speed = 1;
  Handle<Rigidbody2D> rig;
  float timeToLive = 5;
  float timeCouint = 0;
  bool isStop = false;

  void start() override;
  void update() override;
  void onDestroy() override;
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;
};

}  // namespace fq
