#pragma once
// The hero's water, jetpack, dash and slide concern: tuning and state held by value in Player
// (Player::motion); its functions are in player_water.cpp. Whether the hero flies, dashes or
// slides is its MoveMode; whether it swims is its PlayerState.
#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"

namespace fq {

struct WaterJetDashState {
  // slide
  float slidingTime = 0.5f;
  bool isSlidingInTurnel = false;  // held by a low ceiling: the slide goes on, jumps are refused
  AudioClipRef SoundSlide;
  Vec2 oriSize;
  Vec2 oriOffet;
  // jetpack
  bool isJetPackAvailable = false;
  float jetpackForce = 5;
  float jetpackEnegry = 0;
  float jetpackUseSpeed = 25;
  bool useJetpackFireFX = false;
  float jetpackRechargeSpeed = 7;
  bool allowRechargeJetpack = true;
  AudioClipRef jetpackSoundEngine;
  // water
  AudioClipRef waterIN;
  AudioClipRef waterOUT;
  TemplateRef waterFX;
  // wind and gravity zones
  bool isWiding = false;
  bool enterGravityZoneTemp = false;
  // dash
  bool useDoggeGhostFX = true;
  bool unlimitedDogge = false;
  bool doggeCanMakeDamage = true;
  int doggeDamage = 100;
  float speedDogge = 20;
  float timeDogge = 0.25f;
  float doggeEnegryRechargeTime = 6;
  AudioClipRef soundDogge;
  float doggeStatus = 1;  // charge, 0..1
  Vec2 doggeDirection{1, 0};
  DoggeType doggeType = DoggeType::OverObject;
  int doggeHitLayer = 0;  // a tunable no rule reads
};

}  // namespace fq
