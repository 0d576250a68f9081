#pragma once
// EnemySpider: hangs on a thread between upPoint and downPoint and drops and climbs for ever,
// from the start (Auto) or once its target check sees the hero (DetectPlayer).
//
// Promises:
// - An Auto spider that is alive starts its cycle whenever it becomes active, so one an ambush
//   deactivated and shows again keeps moving.
// - A dead spider falls, loses its thread and leaves 1.5 s later; hits on it change nothing.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/core/game_types.h"

namespace fq {

class CheckTargetHelper;
class LineRenderer;

class EnemySpider : public Component, public ICanTakeDamage {
  FQ_COMPONENT(EnemySpider, Component)
 public:
  enum class AttackType { Auto = 0, DetectPlayer = 1 };

  AttackType attackType = AttackType::Auto;
  float speedDown = 5;  // fraction of the drop per second
  float speedUp = 2;
  float waitAtBottom = 1;
  float waitAtTop = 0.5f;
  float health = 50;
  float currentHealth = 0;  // runtime
  Vec2 localUpPoint;
  Vec2 localDownPoint{0, -3};
  AudioClipRef soundAttack;
  AudioClipRef soundHit;
  AudioClipRef soundDie;
  Handle<LineRenderer> lineRen;
  // runtime
  Vec2 upPoint;
  Vec2 downPoint;
  Handle<CheckTargetHelper> checkTarget;
  bool isMoving = false;
  bool isDead = false;

  static constexpr float kAttackSoundRange = 8;

  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void startCycle();
  Sequence Cycle();
  SequenceId cycle_ = 0;
  bool created_ = false;
  bool cycleDue_ = false;
};

}  // namespace fq
