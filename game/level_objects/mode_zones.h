#pragma once
// Zones that change how the hero moves:
// - GravityZone turns gravity upside down for the hero and for rigid bodies inside it (bodies
//   tagged "Monster" keep theirs); Switch() turns it on and off, `fx` shows while it works.
// - WindPhysic2D replaces the hero's gravity while it is inside (the hero reads `Gravity` from its
//   own trigger contacts).
// - Teleport links two points; TeleportPoint is the trigger at each end; CanTeleport marks
//   objects that may travel through one besides the hero.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/player/hero_contacts.h"

namespace fq {

class GravityZone final : public Component {
  FQ_COMPONENT(GravityZone, Component)
 public:
  bool isWorking = true;
  Handle<GameObject> fx;

  void Switch();

  void start() override;
  void update() override;
  void onTriggerStay(Collider2D& other) override;
  void onTriggerExit(Collider2D& other) override;
};

class WindPhysic2D final : public HeroWind {
  FQ_COMPONENT(WindPhysic2D, HeroWind)
 public:
  float Gravity = 3;

  float windGravity() const override { return Gravity; }
};

class CanTeleport final : public Component {
  FQ_COMPONENT(CanTeleport, Component)
};

class Teleport final : public Component {
  FQ_COMPONENT(Teleport, Component)
 public:
  Handle<GameObject> position1;
  Handle<GameObject> position2;
  float teleportTimer = 1.2f;
  float smoothTranparent = 20;
  AudioClipRef sound;
  Handle<GameObject> lastObj;

  void TeleportPlayer(Vec3 currentPos);
  void TeleportObj(Vec3 currentPos, GameObject* obj);

 private:
  GameObject* destination(Vec3 currentPos) const;
};

class TeleportPoint final : public Component {
  FQ_COMPONENT(TeleportPoint, Component)
 public:
  Handle<::fq::Teleport> Teleport;

  void onTriggerEnter(Collider2D& other) override;
};

}  // namespace fq
