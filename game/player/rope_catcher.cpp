/*
 * Runs the zip lines, their catch button and the rope points. Each line checks in update whether
 * the player layer is within reach of its handle and, if so, puts itself in the shared
 * RopeUI::CurrentRope. The button shows while that is set, and a click goes through RopeUI::Click
 * to CatchTheRope, which hangs the hero on the line. From then on update moves the handle until it
 * arrives, lets the hero go and marks the line as used, which lasts until IOnRespawn.
 */
#include "game/player/rope_catcher.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/line_renderer.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(RopeCatcher) {
  b.field("radius", &RopeCatcher::radius);
  b.field("playerLayer", &RopeCatcher::playerLayer);
  b.field("hangingRopeSound", &RopeCatcher::hangingRopeSound);
  b.field("dot", &RopeCatcher::dot);
  b.field("end", &RopeCatcher::end);
  b.field("beginPos", &RopeCatcher::beginPos);
  b.field("targetPoint", &RopeCatcher::targetPoint);
  b.field("movingHangingSpeed", &RopeCatcher::movingHangingSpeed);
  b.field("lineRend", &RopeCatcher::lineRend);
  b.method("CatchTheRope", &RopeCatcher::CatchTheRope);
  b.method("Stop", &RopeCatcher::Stop);
}
FQ_REGISTER(RopeUI) {
  b.field("button", &RopeUI::button);
  b.method("Click", &RopeUI::Click);
  b.method("ExitRope", &RopeUI::ExitRope);
}
FQ_REGISTER(CheckRopePlayer) {}

namespace {

Player* activeHero() {
  const GameManager* gm = GameManager::Instance.get();
  return gm ? gm->Player.get() : nullptr;
}

bool playing() {
  const GameManager* gm = GameManager::Instance.get();
  // Without a game manager the ropes count as being in play, so they still work in a scene that
  // has none.
  return !gm || gm->State == GameState::Playing;
}

Vec2 xy(const GameObject* o) { return o ? o->transform().position().xy() : Vec2{}; }

}  // namespace

// ---- zip line -----------------------------------------------------------------------------------

void RopeCatcher::start() {
  if (!lineRend) lineRend = getComponent<LineRenderer>();
  if (playerLayer.value == 0) playerLayer = LayerMask::getMask({"Player", "IgnoreAll"});
  if (GameObject* d = dot.get()) {
    dotOripos = d->transform().localPosition();
    // World offset from the start point to the handle. Adding it to each point on the path makes
    // the ride begin where the handle already hangs, with no jump.
    offsetBeginWithDot = xy(d) - xy(beginPos.get());
  }
  drawLine();
  if (GameManager* gm = GameManager::Instance.get()) gm->AddListener(this);
}

void RopeCatcher::drawLine() {
  LineRenderer* l = lineRend.get();
  if (!l) return;
  l->setPositionCount(2);
  const Vec2 a = transform().position().xy(), b = xy(targetPoint.get());
  l->setPosition(0, Vec3{a.x, a.y, 0});
  l->setPosition(1, Vec3{b.x, b.y, 0});
}

void RopeCatcher::update() {
  if (!playing()) return;
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  // Without a physics world or a handle, isInZone keeps its last value.
  if (GameObject* d = dot.get(); pw && d) isInZone = pw->overlapCircle(xy(d), radius, playerLayer).hit;
  // CurrentRope is shared by all lines, so a line out of reach clears it only when it holds this
  // line. Otherwise it would wipe the claim of a neighbour that is in reach.
  if (RopeUI* ui = RopeUI::instance.get()) {
    if (isInZone && !isFinishTheDestination)
      ui->CurrentRope = this;
    else if (ui->CurrentRope.get() == this)
      ui->CurrentRope = Handle<RopeCatcher>{};
  }
  if (!isWorking) return;
  GameObject* d = dot.get();
  if (!d) return;
  // Despite its name, targetPercent is a distance in world units: at speed 10 and a frame of 0.02
  // s it grows by 0.2.
  targetPercent += movingHangingSpeed * time().deltaTime;
  const Vec2 from = xy(beginPos.get()), to = xy(targetPoint.get());
  const float len = (to - from).length();
  const float t = len > 0 ? std::min(targetPercent, len) : 0.0f;
  const Vec2 along = len > 0 ? from + (to - from) * (t / len) : to;
  const Vec2 p = along + offsetBeginWithDot;
  d->transform().setPosition(Vec3{p.x, p.y, 0});
  if ((p - (to + offsetBeginWithDot)).length() <= 0.02f) {
    // The hero lets go before the line is marked as used. ExitRope stops whichever line is
    // current, so this line also clears its own isWorking.
    if (Player* hero = activeHero()) hero->ExitTheRope();
    if (RopeUI* ui = RopeUI::instance.get()) ui->ExitRope();
    isWorking = false;
    isFinishTheDestination = true;
  }
}

void RopeCatcher::CatchTheRope() {
  if (isFinishTheDestination || isWorking) return;
  Player* hero = activeHero();
  GameObject* e = end.get();
  if (!hero || !e) return;
  hero->hangOnRope(*e);
  // The hero may not have taken hold, so its state is checked before the line starts. Otherwise
  // the handle would ride off without it.
  if (!hero->isHaningRope()) return;
  isWorking = true;
  SoundManager::PlaySfx(hangingRopeSound, 1.0f);
  drawLine();
}

void RopeCatcher::IGameOver() { isWorking = false; }

void RopeCatcher::IOnRespawn() {
  isFinishTheDestination = false;
  // The local position saved in start is restored and the distance goes back to 0, so the next
  // catch rides the whole line again.
  if (GameObject* d = dot.get()) d->transform().setLocalPosition(dotOripos);
  targetPercent = 0;
}

// ---- the button ---------------------------------------------------------------------------------

void RopeUI::onEnable() { instance = this; }

void RopeUI::update() {
  const bool show = CurrentRope.get() != nullptr;
  if (GameObject* b = button.get(); b && b->activeSelf() != show) b->setActive(show);
}

void RopeUI::Click() {
  RopeCatcher* r = CurrentRope.get();
  if (!r) {
    log::error("No ROPE");
    return;
  }
  r->CatchTheRope();
}

void RopeUI::ExitRope() {
  // Only the movement stops. The distance covered is kept, so a later catch goes on from there.
  if (RopeCatcher* r = CurrentRope.get()) r->Stop();
}

// ---- rope point ---------------------------------------------------------------------------------

void CheckRopePlayer::onTriggerEnter(Collider2D& other) {
  if (!playing()) return;
  // The Player must sit on the touching collider's own object; parents are not searched.
  Player* hero = other.gameObject().getComponent<Player>();
  if (hero) hero->CatchRopePoint(&gameObject());
}

}  // namespace fq
