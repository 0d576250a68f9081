#pragma once
// LaserBulletupDownManager releases a series of energy shots (LaserBulletUpDown), one per waypoint
// of Points every delaySpawn seconds, at least one when there are points. Each shot glides to its
// waypoint, waits out delayAttack there and then flies off at a slant: moveDownAngle degrees from
// the horizontal, into the quadrant the signs of directAttack choose. A shot lives timeToLive
// seconds from its start and can be shot down. Both stand still during the stop-moving freeze.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"

namespace fq {

class Player;

class LaserBulletUpDown : public Component, public ICanTakeDamage, public IListener {
  FQ_COMPONENT(LaserBulletUpDown, Component)
 public:
  Handle<fq::Player> player;
  float speedMin = 2;
  float speedMax = 3;
  float speed = 0;
  Vec2 direction;
  float timeToLive = 5;
  TemplateRef ExplosionFx;  // not used
  bool allowPlaying = false;
  bool moveToTarget = false;
  float timeCouint = 0;
  Handle<GameObject> target;
  Vec2 directAttack;
  float moveDownAngle = -20;
  bool isStop = false;

  void MoveToFirstTarget(GameObject* pos, float delayAttack, Vec2 dirAttack);
  void Init(float YOffset, float XOffset) {
    (void)YOffset, (void)XOffset;
    Init();
  }
  void Init();

  void start() override;
  void update() override;
  void onDestroy() override { kit_removeListener(); }
  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;

 private:
  void kit_removeListener();
  Sequence MoveToFirstTargetCo(float delayAttack);
};

class LaserBulletupDownManager : public Component, public IListener {
  FQ_COMPONENT(LaserBulletupDownManager, Component)
 public:
  TemplateRef laserBullet;
  std::vector<Handle<GameObject>> Points;
  float delaySpawn = 1;
  float delayAttack = 1;
  Vec2 directAttack{1, -1};
  int numberBullet = 1;
  bool isStop = false;

  void Init(Vec2 _dirAttack, int _numberBullet) {
    directAttack = _dirAttack;
    numberBullet = _numberBullet;
  }
  void start() override;
  void onDestroy() override;
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;

 private:
  Sequence SpawnCo();
};

}  // namespace fq
