// Player: health, hits, knock-back, the blinking grace period, god mode, death, and the hero's side
// of game over, respawn and the finish.
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/input_links.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/flow/sound_manager.h"
#include "game/persistence/player_settings.h"
#include "game/player/player.h"
#include "game/player/player_check_ladder_zone.h"

namespace fq {

namespace {

// The damage fields join the hero's type record here, beside the code that reads them, so level
// data and clones carry them like the locomotion fields.
[[maybe_unused]] const bool kDamageFieldsRegistered = [] {
  TypeBuilder<Player> b{Player::staticType()};
  b.field("godTimer", &Player::godTimer);
  b.field("godmodeDamage", &Player::godmodeDamage);
  b.field("godDamageRate", &Player::godDamageRate);
  b.field("godSoundKeep", &Player::godSoundKeep);
  b.field("godBlinkColor", &Player::godBlinkColor);
  b.field("knockBackBeHit", &Player::knockBackBeHit);
  b.field("damageKnockBackBeHit", &Player::damageKnockBackBeHit);
  b.field("knockbackForce", &Player::knockbackForce);
  b.field("maxHealth", &Player::maxHealth);
  b.field("HurtEffect", &Player::HurtEffect);
  b.field("blinking", &Player::blinking);
  b.field("blinkColor", &Player::blinkColor);
  b.field("getDamageWhenContactEnemy", &Player::getDamageWhenContactEnemy);
  b.field("useThisContactEnemyDamage", &Player::useThisContactEnemyDamage);
  b.field("contactEnemyDamage", &Player::contactEnemyDamage);
  b.field("hurtSound", &Player::hurtSound);
  b.field("hurtSoundVolume", &Player::hurtSoundVolume);
  b.field("deadSound", &Player::deadSound);
  b.field("deadSoundVolume", &Player::deadSoundVolume);
  b.field("bloodScreenFXHit", &Player::bloodScreenFXHit);
  b.field("finishSound", &Player::finishSound);
  b.method("Kill", &Player::Kill);
  return true;
}();

// Blink counts: the integer part of duration x 0.5 / step (3 s of blinking gives 7 pairs of 0.4 s;
// 10 s of god mode 50 pairs of 0.2 s). The epsilon keeps 50 despite 0.1 having no exact binary form.
int blinkPairs(float duration, double step) {
  if (!(duration > 0) || !std::isfinite(duration)) return 0;
  return static_cast<int>(std::floor(static_cast<double>(duration) * 0.5 / step + 1e-9));
}

}  // namespace

int Player::healthAfterDamage(int health, float damage) {
  if (health <= 0) return 0;
  // NaN compares false everywhere: it lands here with the negative values and costs nothing.
  if (!(damage > 0)) return health;
  // Covers +infinity and everything too large for an int, before any conversion can overflow.
  if (damage >= static_cast<float>(health)) return 0;
  return health - static_cast<int>(damage);  // damage < health <= INT_MAX: the cast is exact-safe
}

void Player::setHealth(int h) {
  health_ = std::clamp(h, 0, std::max(0, maxHealth));
  healthSet_ = true;
}

void Player::tintSprite(Color c) {
  SpriteRenderer* s = imageCharacterSprite.get();
  if (!s) s = gameObject().getComponentInChildren<SpriteRenderer>();
  if (s) s->color = c;
}

void Player::TakeDamage(float damage, Vec2 /*force*/, GameObject* instigator, Vec3 hitPoint) {
  if (!isPlaying || isBlinking || GodMode || (isDogging() && motion.doggeType == DoggeType::OverObject) || isInCannon())
    return;
  // The invincibility assist takes no hits; what kills outright (pits, crushers) still does.
  if (Settings::assists().invincible) return;

  GameManager* gm = GameManager::Instance.get();
  if (gm && gm->isUsingShield) {
    if (IShield* shield = world().findObjectOfType<IShield>()) shield->Hit(instigator);
    blinkSeq_ = startSequence(BlinkCo());
    return;
  }

  playSfx(hurtSound, hurtSoundVolume);
  if (!HurtEffect.empty()) {
    SpawnParams sp;
    sp.position = hitPoint;
    world().instantiate(HurtEffect.name, sp);
  }

  setHealth(healthAfterDamage(Health(), damage));
  if (Health() <= 0) {
    if (LevelManager* lm = LevelManager::Instance.get())
      lm->KillPlayer(this);
    else
      Kill();
    return;
  }

  if (isClimbing()) {
    // Knocked off the ladder: the hero falls through whatever floor it climbs past until clear.
    if (PlayerCheckLadderZone* z = ladderZone())
      z->JumpOffFromLadder();
    else
      enterMode(MoveMode::Ground);
  } else {
    AnimSetTrigger("hurt");
    if (knockBackBeHit && damage >= damageKnockBackBeHit && instigator) {
      const bool instigatorRight = instigator->transform().position().x > transform().position().x;
      SetForce(Vec2{instigatorRight ? -knockbackForce : knockbackForce, 0});
    }
    blinkSeq_ = startSequence(BlinkCo());
  }
  if (bloodScreenFXHit)
    if (IHurtFlash* blood = IHurtFlash::current.get()) blood->Work();
}

void Player::TakeDamageFromContactEnemy(float damage, Vec2 force, GameObject* instigator,
                                        bool ignorePlayerThroughEnemy) {
  if (!getDamageWhenContactEnemy) return;
  if (goThroughEnemy && !ignorePlayerThroughEnemy) return;
  // A blinking hero passes through enemies sideways, so it stays inside their touch zones: without
  // this it would be shoved back every few frames for the whole blink. One push per blink (the hit
  // that started it, or the first touch after a hit from something else).
  if (isBlinking && contactPushedInBlink_) return;
  if (useThisContactEnemyDamage) damage = static_cast<float>(contactEnemyDamage);
  TakeDamage(damage, force, instigator, transform().position());
  SetForce(force);  // the enemy's push replaces the knock-back
  if (isBlinking) contactPushedInBlink_ = true;
}

void Player::GiveHealth(int hearthToGive, GameObject* /*instigator*/) {
  if (hearthToGive <= 0) return;
  const long long sum = static_cast<long long>(Health()) + hearthToGive;
  setHealth(static_cast<int>(std::min<long long>(sum, maxHealth)));
}

Sequence Player::BlinkCo() {
  isBlinking = true;
  contactPushedInBlink_ = false;
  const int n = blinkPairs(blinking, 0.2);
  for (int i = 0; i < n; ++i) {
    tintSprite(blinkColor);
    co_await seconds(0.2);
    tintSprite(Color::white());
    co_await seconds(0.2);
  }
  tintSprite(Color::white());
  isBlinking = false;
}

void Player::InitGodmode(GodmodeType _type, float useTime, float damage) {
  if (GodMode) return;
  godmodeType = _type;
  godTimer = useTime;
  godmodeDamage = damage;
  startSequence(GodmodeCo());
}

Sequence Player::GodmodeCo() {
  if (blinkSeq_) {
    stopSequence(blinkSeq_);
    blinkSeq_ = 0;
  }
  isBlinking = false;
  GodMode = true;
  // Standing up in a low tunnel would put the full box in the ceiling: the slide ends when clear.
  endSlideWhenClear();
  if (!godAudioSource && !godSoundKeep.empty()) {
    AudioSource& s = gameObject().addComponent<AudioSource>();
    s.setLoop(true);
    s.setVolume(0);
    s.setClip(godSoundKeep);
    s.play();
    godAudioSource = &s;
  }
  if (AudioSource* s = godAudioSource.get()) s->setVolume(soundOn() ? 1.0f : 0.0f);
  const int n = blinkPairs(godTimer, 0.1);
  for (int i = 0; i < n; ++i) {
    tintSprite(godBlinkColor);
    co_await seconds(0.1);
    tintSprite(Color::white());
    co_await seconds(0.1);
  }
  tintSprite(Color::white());
  if (AudioSource* s = godAudioSource.get()) s->setVolume(0);
  GodMode = false;
}

void Player::Kill() {
  if (!isPlaying) {
    if (isUsingPowerBombAction) AnimSetTrigger("dead");
    return;
  }
  if (Animator* a = anim.get()) a->setEnabled(true);
  isPlaying = false;
  StopMove();
  AnimSetTrigger("dead");
  setAnimBool("doorHideInOut", false);
  setHealth(0);
  log::info("DEAD");
  switch (mode_) {
    case MoveMode::Jetpack:
    case MoveMode::Rope:
    case MoveMode::RopePoint:
    case MoveMode::ClimbOnTop:
      enterMode(MoveMode::Ground);
      break;
    default:
      break;
  }
  forceGhostFX = false;
  isRunning = false;
  velocity = Vec3{};
  if (GameManager* gm = GameManager::Instance.get(); gm && gm->isUsingShield)
    if (IShield* shield = world().findObjectOfType<IShield>()) shield->StopShield();
  if (AudioSource* s = walkSource_.get()) s->setVolume(0);
  if (AudioSource* s = runSource_.get()) s->setVolume(0);
  playSfx(deadSound, deadSoundVolume);
}

void Player::ISuccess() {
  StopMove();
  if (AudioSource* s = walkSource_.get()) s->setVolume(0);
  if (AudioSource* s = runSource_.get()) s->setVolume(0);
  isPlaying = false;
  isFinish = true;
  AnimSetTrigger("finish");
  playSfx(finishSound, 0.5f);
  if (isUsingJetpack()) enterMode(MoveMode::Ground);
}

void Player::IGameOver() {
  // A dead hero replaced in an earlier frame is skipped by the broadcast; this one still stands.
  if (AudioSource* s = walkSource_.get()) s->setVolume(0);
  if (AudioSource* s = runSource_.get()) s->setVolume(0);
}

void Player::IOnRespawn() {
  GameObject& o = gameObject();
  o.setActive(true);
  if (SpriteRenderer* s = imageCharacterSprite.get()) s->setEnabled(true);
  if (isHaningRope() || isGrabRopePoint()) mode_ = MoveMode::Ground;
  if (transform().parent()) transform().setParent(nullptr);
  transform().setRotation(0);
  if (Animator* a = anim.get()) a->speed = 1;
  const Vec3 p = transform().position();
  transform().setPosition(Vec3{p.x, p.y, -1});
  motion.jetpackEnegry = 100;
  motion.doggeStatus = 1;
  tintSprite(Color::white());
  if (GameManager* gm = GameManager::Instance.get())
    if (fq::Player* current = gm->Player.get())
      current->gameObject().setLayer(std::max(0, LayerMask::nameToLayer("Player")));
  if (isFrozen) Forzen(false);
}

}  // namespace fq
