/*
 * Reacts to trigger contacts by changing the hero, the scenery or the screen, either at once or
 * through sequences that run over several frames. The hero's layer links several zones: once
 * HidingZone has changed it, the dark room, the leave trigger and the parenting trigger no longer
 * treat the hero as present. FadeInOutTrigger reaches the screen effect through the static
 * FadeInOutEffect::Instance. Sequences take handles to the objects they work on, because those may
 * be destroyed while a sequence waits.
 */
#include "game/level_objects/player_zones.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/overlays.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/camera_play.h"
#include "game/core/easing.h"
#include "game/flow/sound_manager.h"
#include "game/level_objects/kit_common.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(HidingZone) {
  b.field("canJumpInZone", &HidingZone::canJumpInZone);
  b.field("canRunInZone", &HidingZone::canRunInZone);
  b.field("anim", &HidingZone::animObject);
  b.field("layerEnemy", &HidingZone::layerEnemy);
  b.field("checkRadius", &HidingZone::checkRadius);
}
FQ_REGISTER(SmallerZone) {
  b.field("smallerSize", &SmallerZone::smallerSize);
  b.field("useGhostFX", &SmallerZone::useGhostFX);
}
FQ_REGISTER(DarkRoomTrigger) {
  b.field("type", &DarkRoomTrigger::roomType);
  b.field("overPlayer", &DarkRoomTrigger::overPlayer);
}
FQ_REGISTER(FadeInOutEffect) {
  b.field("image", &FadeInOutEffect::image);
  b.field("timeShow", &FadeInOutEffect::timeShow);
  b.field("timeHold", &FadeInOutEffect::timeHold);
  b.field("timeHide", &FadeInOutEffect::timeHide);
  b.field("color", &FadeInOutEffect::color);
}
FQ_REGISTER(FadeInOutTrigger) {
  b.field("overPlayer", &FadeInOutTrigger::overPlayer);
  b.field("timeShow", &FadeInOutTrigger::timeShow);
  b.field("timeHold", &FadeInOutTrigger::timeHold);
  b.field("timeHide", &FadeInOutTrigger::timeHide);
  b.field("useItAgain", &FadeInOutTrigger::useItAgain);
  b.field("color", &FadeInOutTrigger::color);
  b.field("sound", &FadeInOutTrigger::sound);
}
FQ_REGISTER(SlidingTrigger) {
  b.field("speed", &SlidingTrigger::speed);
  b.field("UpContainer", &SlidingTrigger::UpContainer);
  b.field("DownContainer", &SlidingTrigger::DownContainer);
  b.field("sound", &SlidingTrigger::sound);
  b.field("useCameraShake", &SlidingTrigger::useCameraShake);
}
FQ_REGISTER(LeaveTrigger) {
  b.field("target", &LeaveTrigger::target);
  b.field("message", &LeaveTrigger::message);
}
FQ_REGISTER(ParentPlayer) {}
FQ_REGISTER(OutParent) {}
FQ_REGISTER(PlatformAnimation) {}

namespace {
int layer(const char* name) { return LayerMask::nameToLayer(name); }
// Tests the layer only, not the identity of the object; a hero already moved to the "HidingZone"
// layer does not pass.
bool visibleHeroLayer(const GameObject& o) { return o.layer() == layer("Player") || o.layer() == layer("IgnoreAll"); }
}  // namespace

Sequence SpriteFade(Handle<SpriteRenderer> sprite, float duration, Color to) {
  SpriteRenderer* s = sprite.get();
  if (!s) co_return;
  // The starting alpha is read once, so the blend below runs from a fixed value and not from its
  // own last result.
  const float a0 = s->color.a;
  if (duration > 0) {
    for (float t = 0; t < 1;) {
      s = sprite.get();
      if (!s) co_return;
      const float h = smoothstep01(t);
      // Fading from alpha 1 to 0, t = 0.25 gives h = 0.15625 and an alpha of about 0.84.
      s->color = Color{to.r, to.g, to.b, h * to.a + (1 - h) * a0};
      co_await nextFrame();
      t += (s ? s->time().deltaTime : 0) / duration;
    }
  }
  // The loop stops as soon as t reaches 1, without drawing that value, so the exact end colour is
  // set here. This also serves a duration of 0.
  if ((s = sprite.get())) s->color = to;
}

// ---- HidingZone ----

void HidingZone::start() {
  if (GameObject* o = animObject.get()) anim = o->getComponent<Animator>();
}

void HidingZone::onTriggerStay(Collider2D& other) {
  GameObject& o = other.gameObject();
  // Once the hero is hidden this returns early, so an enemy that comes near afterwards does not
  // reveal it.
  if (!visibleHeroLayer(o)) return;
  Player* hero = kit::hero();
  if (!hero) return;
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  // Without a physics world no enemy can be found, and the hero may hide.
  const bool enemyNear = pw && pw->overlapCircle(hero->transform().position2(), checkRadius, layerEnemy);
  if (!enemyNear && o.getComponent<ICanTakeDamage>()) {
    o.setLayer(layer("HidingZone"));
    kit::animBool(anim.get(), "active", true);
  }
  // The jump and run limits apply even when a nearby enemy has just kept the hero from hiding.
  hero->canJumpWhenHidingZone = canJumpInZone;
  hero->canRunWhenHidingZone = canRunInZone;
}

void HidingZone::onTriggerExit(Collider2D& other) {
  if (!gameObject().activeInHierarchy()) return;
  startSequence(UnhideCo(Handle<GameObject>(&other.gameObject())));
}

Sequence HidingZone::UnhideCo(Handle<GameObject> who) {
  co_await seconds(0.1);
  GameObject* o = who.get();
  // Everything is checked again after the wait: the object may be gone, or its layer may have been
  // changed by something else, which must not be overwritten.
  if (!o || o->layer() != layer("HidingZone") || !o->getComponent<ICanTakeDamage>() || !o->getComponent<Player>())
    co_return;
  o->setLayer(layer("Player"));
  kit::animBool(anim.get(), "active", false);
}

// ---- SmallerZone ----

void SmallerZone::start() {
  // The absolute value is stored because a mirrored hero has a negative x scale; setSize() puts
  // the signs back. With no hero at this point the default of 1 stays.
  if (const Player* p = kit::hero()) normalSize = std::fabs(p->transform().localScale().x);
}

namespace {
void setSize(Transform& t, float size) {
  const Vec3 s = t.localScale();
  auto sign = [](float v) { return v < 0 ? -1.0f : 1.0f; };
  // Each axis keeps its sign: a scale of (-1, 1, 1) with size 0.5 becomes (-0.5, 0.5, 0.5).
  t.setLocalScale(Vec3{sign(s.x) * size, sign(s.y) * size, sign(s.z) * size});
}
float facing(const Player& p) { return p.isFacingRight() ? 1.0f : -1.0f; }
}  // namespace

void SmallerZone::onTriggerEnter(Collider2D& other) {
  if (!gameObject().activeInHierarchy()) return;
  startSequence(ShrinkCo(Handle<GameObject>(&other.gameObject())));
}

// Shrinks the hero once the zone accepts it again. The wait covers the short block that
// onTriggerExit() sets after enlarging the hero, so an entry during that time is delayed and not
// lost.
Sequence SmallerZone::ShrinkCo(Handle<GameObject> who) {
  while (!allow) co_await nextFrame();
  const BoxCollider2D* box = getComponent<BoxCollider2D>();
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  if (!box || !pw) co_return;
  const Rect b = box->bounds();
  // The hero may have left during the wait, so the zone's box is tested again before anything is
  // changed.
  if (!pw->overlapBox(Vec2{b.x + b.w / 2, b.y + b.h / 2}, Vec2{b.w, b.h}, 0, LayerMask::getMask({"Player"}))) co_return;
  GameObject* o = who.get();
  Player* p = o ? o->getComponent<Player>() : nullptr;
  // A hero that already has the small size is left alone; otherwise a second entry would push it
  // forward again.
  if (!p || std::fabs(std::fabs(p->transform().localScale().x) - smallerSize) < 1e-5f) co_return;
  p->transform().translate(Vec2{0.3f * facing(*p), 0});
  setSize(p->transform(), smallerSize);
  p->forceGhostFX = useGhostFX;
}

void SmallerZone::onTriggerStay(Collider2D& other) {
  // While the zone is blocked after an exit, the ghost effect just switched off must not be
  // switched on again.
  if (!allow) return;
  if (Player* p = other.gameObject().getComponent<Player>()) p->forceGhostFX = useGhostFX;
}

void SmallerZone::onTriggerExit(Collider2D& other) {
  Player* p = other.gameObject().getComponent<Player>();
  // Only a hero that was really shrunk is moved and enlarged; the size is compared without its
  // sign, with a small tolerance for rounding.
  if (!p || std::fabs(std::fabs(p->transform().localScale().x) - smallerSize) >= 1e-5f) return;
  // On out of the passage in the facing direction and up; never toward the viewer.
  const float f = facing(*p);
  // Facing left, the hero moves by (-0.8, 0.5).
  p->transform().translate(Vec2{0.3f * f + 0.5f * f, 0.5f});
  setSize(p->transform(), normalSize);
  p->forceGhostFX = false;
  // The move and the growth can bring the hero into contact with the zone again; for 0.1 s a new
  // entry waits in ShrinkCo() and does not shrink it at once.
  allow = false;
  invoke(&SmallerZone::AllowAgain, 0.1);
}

// ---- DarkRoomTrigger ----

void DarkRoomTrigger::start() {
  sprite = getComponent<SpriteRenderer>();
  SpriteRenderer* s = sprite.get();
  if (!s) return;
  // A BlackToWhite cover starts opaque and clears on entry; the other type starts transparent and
  // darkens. Only alpha is set, and oriColor keeps the red, green and blue that later fades reuse.
  s->color.a = roomType == Type::BlackToWhite ? 1.0f : 0.0f;
  oriColor = s->color;
  if (overPlayer) s->setSortingLayer("Front");
  s->setOrderInLayer(-10);
}

void DarkRoomTrigger::fadeTo(float alpha) {
  if (!sprite || !gameObject().activeInHierarchy()) return;
  // Two fades at once would both write the colour. The new one starts from the alpha reached so
  // far, so leaving halfway through does not make the cover jump.
  if (fade_) stopSequence(fade_);
  Color to = oriColor;
  to.a = alpha;
  fade_ = startSequence(SpriteFade(sprite, 0.5f, to));
}

void DarkRoomTrigger::onTriggerEnter(Collider2D& other) {
  if (visibleHeroLayer(other.gameObject())) fadeTo(roomType == Type::BlackToWhite ? 0.0f : 1.0f);
}

void DarkRoomTrigger::onTriggerExit(Collider2D& other) {
  if (visibleHeroLayer(other.gameObject())) fadeTo(roomType == Type::BlackToWhite ? 1.0f : 0.0f);
}

// ---- FadeInOutEffect ----

void FadeInOutEffect::awake() {
  // The effect that wakes last becomes the shared one.
  Instance = this;
  if (!image) image = getComponent<ScreenFade>();
  if (ScreenFade* f = image.get()) f->setEnabled(false);
}

void FadeInOutEffect::onDestroy() {
  // An older effect must not unregister a newer one that has taken its place.
  if (Instance.get() == this) Instance = nullptr;
}

void FadeInOutEffect::setAlpha(float a) {
  if (ScreenFade* f = image.get()) f->color = Color{color.r, color.g, color.b, std::clamp(a, 0.0f, 1.0f)};
}

void FadeInOutEffect::Work(Color _color, float _timeShow, float _timeHold, float _timeHide, bool overPlayer) {
  ScreenFade* f = image.get();
  if (!f) return;
  if (overPlayer) f->setSortingLayer("Front");
  f->setOrderInLayer(-10);
  // These values are stored before the sequence starts because FadeCo() and setAlpha() read them
  // from the members while running.
  color = _color;
  timeShow = _timeShow;
  timeHold = _timeHold;
  timeHide = _timeHide;
  if (fadeWorkCo_) stopSequence(fadeWorkCo_);
  fadeWorkCo_ = startSequence(FadeCo());
}

Sequence FadeInOutEffect::FadeCo() {
  if (ScreenFade* f = image.get()) f->setEnabled(true);
  setAlpha(0);
  if (timeShow > 0) {
    for (float c = 0; c < timeShow; c += time().deltaTime) {
      // With timeShow 0.5, an elapsed time of 0.125 gives an alpha of 0.25.
      setAlpha(c / timeShow);
      co_await nextFrame();
    }
  }
  // The loop ends without drawing full alpha, and with a timeShow of 0 it does not run at all.
  setAlpha(1);
  co_await seconds(timeHold);
  setAlpha(1);
  if (timeHide > 0) {
    for (float c = 0; c < timeHide; c += time().deltaTime) {
      setAlpha(1 - c / timeHide);
      co_await nextFrame();
    }
    setAlpha(0);
  }
  // With a timeHide of 0 the colour is still opaque here, and disabling the image is what removes
  // it.
  if (ScreenFade* f = image.get()) f->setEnabled(false);
  fadeWorkCo_ = 0;
}

void FadeInOutTrigger::onTriggerEnter(Collider2D& other) {
  if (!kit::heroOf(other)) return;
  if (FadeInOutEffect* e = FadeInOutEffect::Instance.get()) e->Work(color, timeShow, timeHold, timeHide, overPlayer);
  SoundManager::PlaySfx(sound);
  // The fade was started by the effect component, not by this trigger, so the trigger can be
  // switched off straight away.
  if (!useItAgain) gameObject().setActive(false);
}

// ---- SlidingTrigger ----

void SlidingTrigger::awake() {
  if (GameObject* u = UpContainer.get()) u->setActive(false);
  if (GameObject* d = DownContainer.get()) d->setActive(false);
}

void SlidingTrigger::start() {
  anim = getComponent<Animator>();
  if (Animator* a = anim.get()) a->speed = speed;
}

void SlidingTrigger::onTriggerEnter(Collider2D& other) {
  // isWork is set before anything is revealed and is not reset here, so a second contact does
  // nothing even if the component is enabled again.
  if (isWork || !enabled() || !kit::heroOf(other)) return;
  isWork = true;
  SoundManager::PlaySfx(sound);
  if (GameObject* u = UpContainer.get()) u->setActive(true);
  if (GameObject* d = DownContainer.get()) d->setActive(true);
  kit::animTrigger(anim.get(), "show");
  if (useCameraShake) CameraPlay::EarthQuakeShake(world(), 1, 30, 2);
  setEnabled(false);
}

// ---- LeaveTrigger ----

void LeaveTrigger::onTriggerEnter(Collider2D& other) {
  if (!kit::heroOf(other)) return;
  const GameObject* hero = kit::heroObject();
  if (hero && hero->layer() == layer("HidingZone")) return;
  // Walks from the target up to its topmost parent and calls the message on the components of each
  // object on the way. An empty target ends the loop before its first step.
  for (GameObject* o = target.get(); o; o = o->parent())
    for (const auto& c : o->components())
      if (c) c->callMethod(message);
}

// ---- ParentPlayer / OutParent ----

void ParentPlayer::onTriggerStay(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (o.layer() != layer("Player") || &o != kit::heroObject()) return;
  // The parent is set only when it differs, since this callback comes again while the contact
  // lasts.
  if (o.transform().parent() != &transform()) o.transform().setParent(&transform(), true);
}

void ParentPlayer::onTriggerExit(Collider2D& other) {
  GameObject& o = other.gameObject();
  // The layer is not tested here, so a hero that went into hiding while riding is still released.
  // A hero that already has another parent is left with it.
  if (&o == kit::heroObject() && o.transform().parent() == &transform()) o.transform().setParent(nullptr, true);
}

void OutParent::start() { transform().setParent(nullptr, true); }

// ---- PlatformAnimation ----

void PlatformAnimation::start() { anim = getComponent<Animator>(); }

void PlatformAnimation::onTriggerEnter(Collider2D& other) {
  if (!enabled()) return;
  log::info("{}", other.gameObject().name());
  const GameObject* hero = kit::heroObject();
  // If there is no hero the first comparison is true, so the null pointer is not dereferenced. The
  // heights compared are the two origins, so contact from the side or below does not count.
  if (&other.gameObject() != hero || hero->transform().position().y <= transform().position().y) return;
  kit::animBool(anim.get(), "contact", true);
  // Disabling the component makes the check at the top refuse later contacts.
  setEnabled(false);
}

}  // namespace fq
