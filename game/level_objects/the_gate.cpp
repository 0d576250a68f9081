/*
 * Runs hero-triggered level pieces: gates, switched doors, bump boxes, trigger zones and cycling
 * platforms. Waits and movement over time run in sequences started from component callbacks, while
 * the platform cycle counts down in its own update. The gate and the door switch draw on one
 * shared key flag in GameManager, so a key spent on one is gone for the other. The box and the
 * zone share a pattern: collect the target's behaviours, switch them off, then switch the same
 * list back on when triggered. Scene objects are held through handles that may resolve to null,
 * hence the checks before use.
 */
#include "game/level_objects/the_gate.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "game/camera/camera_play.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/level_objects/kit_common.h"
#include "game/level_objects/platform_controller.h"
#include "game/persistence/global_value.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(TheGate) {
  b.field("gate", &TheGate::gate);
  b.field("speed", &TheGate::speed);
  b.field("moveY", &TheGate::moveY);
  b.field("checkingRadius", &TheGate::checkingRadius);
  b.field("isLocked", &TheGate::isLocked);
  b.field("buttonTrigger", &TheGate::buttonTrigger);
  b.field("soundOpen", &TheGate::soundOpen);
  b.field("soundLocked", &TheGate::soundLocked);
  b.field("soundUnlock", &TheGate::soundUnlock);
  b.field("openFX", &TheGate::openFX);
}

FQ_REGISTER(DoorSwitch) {
  b.field("Door", &DoorSwitch::Door);
  b.field("doorSound", &DoorSwitch::doorSound);
  b.field("switchSound", &DoorSwitch::switchSound);
  b.field("useCameraShake", &DoorSwitch::useCameraShake);
  b.field("needKey", &DoorSwitch::needKey);
  b.field("maxShakeTime", &DoorSwitch::maxShakeTime);
  b.method("Work", &DoorSwitch::Work);
}

FQ_REGISTER(TriggerBoxKeyObstacle) {
  b.order(TriggerBoxKeyObstacle::kExecutionOrder);
  b.field("boxKey", &TriggerBoxKeyObstacle::boxKey);
  b.field("sound", &TriggerBoxKeyObstacle::sound);
  b.field("rotatePercent", &TriggerBoxKeyObstacle::rotatePercent);
  b.field("target", &TriggerBoxKeyObstacle::target);
  b.field("disableTargetOnStart", &TriggerBoxKeyObstacle::disableTargetOnStart);
}

FQ_REGISTER(TriggerObstacles) {
  b.field("target", &TriggerObstacles::target);
  b.field("disableTargetOnStart", &TriggerObstacles::disableTargetOnStart);
  b.field("resetWhenPlayerDead", &TriggerObstacles::resetWhenPlayerDead);
  b.field("resetToOriginalPostion", &TriggerObstacles::resetToOriginalPostion);
  b.field("resetRotation", &TriggerObstacles::resetRotation);
}

FQ_REGISTER(ShowHidePlatformer) {
  b.field("sound", &ShowHidePlatformer::sound);
  b.field("platformers", &ShowHidePlatformer::platformers);
  b.field("showTime", &ShowHidePlatformer::showTime);
  b.field("ASource", &ShowHidePlatformer::ASource);
}

namespace {

// The key is a single flag, not a count. With no GameManager there is no key, so locked things
// stay locked.
bool hasKey() {
  const GameManager* gm = GameManager::Instance.get();
  return gm && gm->isHasKey;
}

void setKey(bool v) {
  if (GameManager* gm = GameManager::Instance.get()) gm->isHasKey = v;
}

// The target's behaviours: what a switched-off obstacle stops doing. Its body, colliders, pictures
// and sounds stay as they are.
void collectBehaviours(GameObject& target, std::vector<Handle<Component>>& out) {
  // TriggerObstacles collects again on each reset, so the old entries must go or the list would
  // gather duplicates.
  out.clear();
  for (const auto& c : target.components()) {
    if (!c) continue;
    const ComponentType& t = c->type();
    if (t.isA(Collider2D::staticType()) || t.isA(Rigidbody2D::staticType()) || t.isA(Renderer2D::staticType()) ||
        t.isA(Animator::staticType()) || t.isA(AudioSource::staticType()))
      continue;
    out.emplace_back(c.get());
  }
}

void switchAll(std::vector<Handle<Component>>& list, bool on) {
  for (auto& h : list)
    if (Component* c = h.get()) c->setEnabled(on);
}

}  // namespace

// ---- TheGate ----

void TheGate::awake() {
  // The closed position is the base for the open one. Measuring from here, not from where the gate
  // currently stands, keeps a restarted CheckCo from raising it by moveY a second time.
  if (GameObject* g = gate.get()) oriGatePos = g->transform().position();
}

void TheGate::start() { showHint(false); }

void TheGate::showHint(bool on) {
  if (GameObject* b = buttonTrigger.get()) b->setActive(on);
}

void TheGate::onEnable() {
  // Enabling again restarts the polling; stopping first keeps two CheckCo loops from moving the
  // same gate.
  stopAllSequences();
  startSequence(CheckCo());
}

// The circle is centred on this component's object, not on the gate it moves.
bool TheGate::heroNear() const {
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  return pw && pw->overlapCircle(transform().position2(), checkingRadius, LayerMask::getMask({"Player"}));
}

Sequence TheGate::CheckCo() {
  for (;;) {
    // Waiting at the top means the continue below also yields; otherwise the loop would spin
    // without giving the frame back.
    co_await seconds(0.1);
    if (!heroNear()) continue;
    showHint(true);
    // After a refusal the hero must leave the circle before the next try, so a key gained while
    // standing inside counts only on the next approach.
    if (OpenGate()) break;
    while (heroNear()) co_await seconds(0.1);
    showHint(false);
  }
  showHint(false);
  co_await seconds(1);
  SoundManager::PlaySfx(soundOpen);
  GameObject* g = gate.get();
  if (!g) co_return;
  // Only the height changes: a gate at y 1 with moveY 3 opens to y 4, which takes about 1.5
  // seconds at speed 2.
  const Vec2 open = Vec2{oriGatePos.x, oriGatePos.y + moveY};
  while ((g->transform().position2() - open).length() >= 0.01f) {
    const Vec2 p = moveTowards(g->transform().position2(), open, speed * time().deltaTime);
    g->transform().setPosition(Vec3{p.x, p.y, 0});
    co_await nextFrame();
  }
  showHint(false);
}

// Returns whether the gate may open; CheckCo does the moving. An unlocked gate leaves the key
// alone.
bool TheGate::OpenGate() {
  if (isLocked && !hasKey()) {
    SoundManager::PlaySfx(soundLocked);
    return false;
  }
  if (isLocked) {
    setKey(false);
    // Cleared for good, so a later run of CheckCo does not ask for a second key.
    isLocked = false;
    SoundManager::PlaySfx(soundUnlock);
    kit::spawn(world(), openFX, transform().position(), 0);
  }
  return true;
}

// ---- DoorSwitch ----

void DoorSwitch::start() {
  // Holds the door still until OpenCo enables its controller.
  if (PlatformController* d = Door.get()) d->setEnabled(false);
  anim = getComponent<Animator>();
}

void DoorSwitch::TakeDamage(float, Vec2, GameObject*, Vec3) {
  if (isOpen) return;
  // Must be set before Work, which refuses without it. It stays set after a refusal, so a later
  // call to Work can succeed without another hit.
  isDetectPlayer = true;
  Work();
}

// OpenCo sets isWoring and nothing here clears it, so the opening runs once.
void DoorSwitch::Work() {
  if (!isDetectPlayer || isWoring || !kit::playing()) return;
  if (needKey && !hasKey()) return;
  startSequence(OpenCo());
}

Sequence DoorSwitch::OpenCo() {
  isWoring = true;
  SoundManager::PlaySfx(doorSound);
  SoundManager::PlaySfx(switchSound);
  isOpen = true;
  if (needKey) setKey(false);
  kit::animTrigger(anim.get(), "open");
  PlatformController* door = Door.get();
  if (door) kit::animTrigger(door->getComponent<Animator>(), "open");
  co_await seconds(0.5);
  // Looked up again because the door may have gone during the wait.
  door = Door.get();
  // The end of the door's path, fixed before it moves (its own list is built when it starts).
  Vec3 end;
  if (door) {
    // Waypoints are offsets from the door: at (2, 1) with a last waypoint of (0, 4) the end is (2,
    // 5). With no waypoints the end is the door's own place, and the loop below has nothing to
    // wait for.
    end = door->transform().position() + (door->localWaypoints.empty() ? Vec3{} : door->localWaypoints.back());
    door->setEnabled(true);
  }
  if (useCameraShake) CameraPlay::EarthQuakeShake(world(), 999, 30, 2);
  float shaken = 0;
  for (;;) {
    door = Door.get();
    // A missing door, or a controller that has been disabled, also ends the wait.
    if (!door || !door->enabled()) break;
    if ((door->transform().position() - end).length() < 1e-3f) break;  // a looping door reached its end
    // The time limit applies only with the shake on; without it the wait lasts as long as the
    // door's run.
    if (useCameraShake && shaken >= maxShakeTime) break;
    shaken += time().deltaTime;
    co_await nextFrame();
  }
  if (useCameraShake) CameraPlay::StopEarthQuake(world());
  setEnabled(false);
}

// ---- TriggerBoxKeyObstacle ----

void TriggerBoxKeyObstacle::start() {
  if (GameObject* t = target.get()) {
    collectBehaviours(*t, listMono);
    // Done even when disableTargetOnStart is false: the target then stays visible but idle until
    // the bump.
    switchAll(listMono, false);
    t->setActive(!disableTargetOnStart);
  }
}

// Needs both a contact overhead and this very object as the closest hit, so bumping a neighbouring
// ceiling does not count.
bool TriggerBoxKeyObstacle::bumped() const {
  const Player* p = kit::hero();
  const Controller2D* c = p ? p->controller.get() : nullptr;
  return c && c->collisions.above && c->closestHit().object == &gameObject();
}

void TriggerBoxKeyObstacle::lateUpdate() {
  if (isWorked || !kit::playing() || !bumped()) return;
  startSequence(WorkCo());
}

Sequence TriggerBoxKeyObstacle::WorkCo() {
  // If the contact is gone by now, isWorked stays false and a later bump can try again.
  if (!bumped()) co_return;
  isWorked = true;
  SoundManager::PlaySfx(sound);
  if (GameObject* t = target.get()) t->setActive(true);
  switchAll(listMono, true);
  co_await seconds(0.1);
  if (GameObject* b = boxKey.get()) b->setActive(false);
}

// ---- TriggerObstacles ----

void TriggerObstacles::awake() {
  // Init does not move the target, so the pose saved after it is still the authored one.
  Init();
  if (GameObject* t = target.get()) {
    originalPos = t->transform().position();
    originalRot = t->transform().rotation();
  }
}

// Shared by awake and the respawn: rearms the zone and returns the target to its idle state.
void TriggerObstacles::Init() {
  isWorked = false;
  GameObject* t = target.get();
  if (!t) return;
  collectBehaviours(*t, listMono);
  switchAll(listMono, false);
  t->setActive(!disableTargetOnStart);
}

void TriggerObstacles::onTriggerEnter(Collider2D& other) {
  if (isWorked || !kit::heroOf(other)) return;
  if (GameObject* t = target.get()) t->setActive(true);
  switchAll(listMono, true);
  isWorked = true;
}

void TriggerObstacles::IOnRespawn() {
  // Without the reset, isWorked also stays set, so the zone does not fire again after a respawn.
  if (!resetWhenPlayerDead) return;
  if (GameObject* t = target.get()) {
    if (resetToOriginalPostion) t->transform().setPosition(originalPos);
    if (resetRotation) t->transform().setRotation(originalRot);
  }
  Init();
}

// ---- ShowHidePlatformer ----

void ShowHidePlatformer::start() {
  current = 0;
  timer = showTime;
  platformAvailable.clear();
  // Platforms inactive at this moment stay out of the cycle.
  for (auto& h : platformers)
    if (GameObject* p = h.get(); p && p->activeSelf()) platformAvailable.emplace_back(p);
  ShowPlatformer(0);
}

void ShowHidePlatformer::update() {
  // A stop freezes the timer where it is, and the countdown resumes from there.
  if (isStop || platformAvailable.empty()) return;
  if (timer > 0) {
    timer -= time().deltaTime;
    return;
  }
  timer = showTime;
  // Wraps round: three platforms give 0, 1, 2, 0.
  current = (current + 1) % static_cast<int>(platformAvailable.size());
  ShowPlatformer(current);
}

void ShowHidePlatformer::ShowPlatformer(int i) {
  const int n = static_cast<int>(platformAvailable.size());
  // With none active at start there is nothing to show (and nothing to index).
  if (n == 0 || i < 0 || i >= n) return;
  // Hides the whole row first, so only the two switched on below remain.
  for (auto& h : platformAvailable)
    if (GameObject* p = h.get()) p->setActive(false);
  GameObject* shown = platformAvailable[static_cast<size_t>(i)].get();
  if (shown) shown->setActive(true);
  if (AudioSource* src = ASource.get(); src && shown) {
    src->setClip(sound);
    // With sound off the clip still plays, at zero volume. It is started only when the hero is
    // within 8 units of the new platform.
    src->setVolume(GlobalValue::isSound ? 0.1f : 0.0f);
    const Player* hero = kit::hero();
    if (hero && (hero->transform().position2() - shown->transform().position2()).length() <= 8) src->play();
  }
  // The one before the first is the last: of four, index 0 also shows 3, and index 2 also shows 1.
  // A single platform is its own predecessor.
  if (GameObject* prev = platformAvailable[static_cast<size_t>(i == 0 ? n - 1 : i - 1)].get()) prev->setActive(true);
}

}  // namespace fq
