#pragma once
// Bridge: a plank that shakes when the hero stands on it and, delayFalling seconds later, drops
// away under physics with its collider off. It returns when the hero respawns (and with AfterTime
// also delayRespawn seconds after it dropped); a return cancels a drop still pending, so a reset
// plank never falls by itself.
//
// FallingObj: a physics rock whose fall the stop-moving freeze holds, and that the hero's respawn
// puts back and holds (kinematic).
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/game_types.h"
#include "game/level_objects/stand_falling_spiked_object.h"
#include "game/player/hero_contacts.h"

namespace fq {

class Player;
class Rigidbody2D;

class Bridge : public HeroContact, public IListener {
  FQ_COMPONENT(Bridge, HeroContact)
 public:
  RespawnType respawnType = RespawnType::PlayerDead;
  float delayRespawn = 1;
  float delayFalling = 0.5f;
  AudioClipRef soundBridge;
  bool isWorking = false;
  Vec3 oriPos;

  void start() override { oriPos = transform().position(); }
  void Work();
  void RespawnPos();
  void IOnRespawn() override { RespawnPos(); }

  // The hero landed on it or slid along it: sets the plank off.
  void HeroTouched(Player&) override { Work(); }

 private:
  Sequence FallCo();
};

class FallingObj : public Component, public IListener {
  FQ_COMPONENT(FallingObj, Component)
 public:
  Vec2 originalPos;
  Handle<Rigidbody2D> rig;
  bool isFalling = false;

  void start() override;
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;
  void IOnRespawn() override;
};

}  // namespace fq
