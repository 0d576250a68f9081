/*
 * Moves a platform between stops and lets the hero call it. Elevator keeps the ride in two values,
 * nextPoint (the stop it heads for) and isMoving; requests change them and update does the moving
 * until Stop ends the ride. ElevatorTrigger polls for the hero, and from that shows the arrows and
 * registers itself with the on-screen button. ElevatorTriggerButton turns a click or key press on
 * an arrow into an Up or Down request.
 */
#include "game/level_objects/elevator.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/scene/runner.h"
#include "game/flow/sound_manager.h"
#include "game/input/default_value_keyboard.h"
#include "game/persistence/global_value.h"

namespace fq {

FQ_REGISTER(Elevator) {
  b.field("speed", &Elevator::speed);
  b.field("movingObj", &Elevator::movingObj);
  b.field("paths", &Elevator::paths);
  b.field("clickSound", &Elevator::clickSound);
  b.field("movingSound", &Elevator::movingSound);
  b.method("Up", &Elevator::Up);
  b.method("Down", &Elevator::Down);
  b.method("Play", &Elevator::Play);
  b.method("Stop", &Elevator::Stop);
}

FQ_REGISTER(ElevatorTrigger) {
  b.field("detectZone", &ElevatorTrigger::detectZone);
  b.field("radius", &ElevatorTrigger::radius);
  b.field("detectHigh", &ElevatorTrigger::detectHigh);
  b.field("elevator", &ElevatorTrigger::elevator);
  b.field("UpButton", &ElevatorTrigger::UpButton);
  b.field("DownButton", &ElevatorTrigger::DownButton);
  b.method("Up", &ElevatorTrigger::Up);
  b.method("Down", &ElevatorTrigger::Down);
}

FQ_REGISTER(ElevatorTriggerButton) {
  b.field("type", &ElevatorTriggerButton::buttonType);
  // A template's components spend their "type" key on the component's own name, so templates
  // set the arrow's direction under this second name.
  b.field("buttonType", &ElevatorTriggerButton::buttonType);
  b.field("elevator", &ElevatorTriggerButton::elevator);
}

namespace {
// Compared with a squared length, so it stands for a distance of about 0.00001 units.
constexpr float kAtStop = 9.9999994e-11f;

// The trace's "lifts": each elevator by its object's name (spaces as '_', so a replay's expect
// line can name it) with the stop it travels to or rests at and whether it moves.
void addLiftTrace(World& w) {
  w.addTraceField("lifts", [&w]() -> Json {
    Json lifts = Json::object();
    w.forEachObject([&](const GameObject& o) {
      const Elevator* e = o.getComponent<Elevator>();
      if (!e || !o.activeInHierarchy()) return;
      std::string key = o.name();
      // An object named "Lift A" is listed as "Lift_A". Elevators whose names give the same key
      // share one entry, and the one visited last fills it.
      std::replace(key.begin(), key.end(), ' ', '_');
      lifts[key] = Json{{"stop", e->nextPoint}, {"moving", e->isMoving}};
    });
    return lifts;
  });
}
}  // namespace

// ---- Elevator ----

void Elevator::start() {
  if (paths.size() > 1) {
    nextPoint = 0;
  } else {
    setEnabled(false);
    log::error("Elevator need atleast 2 points");
  }
  AudioSource& src = gameObject().addComponent<AudioSource>();
  src.playOnAwake = false;
  src.setClip(movingSound);
  src.setLoop(true);
  // The loop runs silently from the start; a ride just raises the volume and Stop lowers it to 0,
  // so the clip needs no restarting.
  src.setVolume(0);
  src.play();
  movingSoundSrc = &src;
  addLiftTrace(world());
}

// Changes the destination at once, even in the middle of a ride. With three stops, a second Up on
// the way from 0 to 1 makes nextPoint 2, and the platform heads straight for stop 2.
void Elevator::go(int stop) {
  nextPoint = stop;
  isMoving = true;
  SoundManager::PlaySfx(clickSound);
}

void Elevator::Up() {
  // At the last stop the request is dropped without a click sound. The cast keeps the comparison
  // signed.
  if (nextPoint + 1 < static_cast<int>(paths.size())) go(nextPoint + 1);
}

void Elevator::Down() {
  if (nextPoint - 1 >= 0)
    go(nextPoint - 1);
  else
    nextPoint = 0;
}

// Leaves nextPoint alone, so a ride halted halfway by Stop carries on to the same stop.
void Elevator::Play() {
  isMoving = true;
  SoundManager::PlaySfx(clickSound);
}

void Elevator::Stop() {
  isMoving = false;
  if (AudioSource* src = movingSoundSrc.get()) src->setVolume(0);
}

void Elevator::update() {
  if (!isMoving) return;
  GameObject* m = movingObj.get();
  const GameObject* stop =
      nextPoint >= 0 && nextPoint < static_cast<int>(paths.size()) ? paths[nextPoint].get() : nullptr;
  // A missing platform, a stop that is gone or an index outside paths ends the ride instead of
  // leaving isMoving set, which would keep the arrows hidden.
  if (!m || !stop) {
    Stop();
    return;
  }
  const Vec2 to = stop->transform().position2();
  // The step is speed times frame time: 5 units per second over 0.02 s is 0.1 units.
  m->transform().setPosition(moveTowards(m->transform().position2(), to, speed * time().deltaTime));
  // Set on each moving frame, so switching sound off or on during a ride takes effect at the next
  // update.
  if (AudioSource* src = movingSoundSrc.get()) src->setVolume(GlobalValue::isSound ? 1.0f : 0.0f);
  if ((m->transform().position2() - to).sqrLength() < kAtStop) Stop();
}

// Puts the platform back at the first stop directly, without a ride; Stop also mutes a ride that
// was under way.
void Elevator::IOnRespawn() {
  nextPoint = 0;
  Stop();
  // An elevator with too few stops is off; there may be no stop 0 to go back to.
  if (paths.empty() || !paths[0]) return;
  if (GameObject* m = movingObj.get()) m->transform().setPosition(paths[0]->transform().position2());
}

// ---- ElevatorTrigger ----

IElevatorButton* ElevatorTrigger::button() {
  // The search result is kept in a handle, and the world is searched again only while that handle
  // is empty.
  if (!button_) button_ = world().findObjectOfType<IElevatorButton>();
  return button_.get();
}

void ElevatorTrigger::Up() {
  if (Elevator* e = elevator.get()) e->Up();
}

void ElevatorTrigger::Down() {
  if (Elevator* e = elevator.get()) e->Down();
}

void ElevatorTrigger::start() { startSequence(CheckCo()); }

// Checks at once and then every 0.1 s, so playerInArea, which update reads each frame, can lag the
// hero by about that long.
Sequence ElevatorTrigger::CheckCo() {
  for (;;) {
    check();
    co_await seconds(0.1);
  }
}

void ElevatorTrigger::check() {
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  if (!pw) return;
  const LayerMask player = LayerMask::getMask({"Player"});
  const Vec2 at = transform().position2();
  playerInArea = detectZone ? static_cast<bool>(pw->overlapBox(at, Vec2{1, detectHigh}, 0, player))
                            : static_cast<bool>(pw->overlapCircle(at, radius, player));
}

void ElevatorTrigger::update() {
  const Elevator* e = elevator.get();
  const bool show = playerInArea && e && !e->isMoving;
  // setActive is called just when the state differs, not on every frame.
  if (GameObject* u = UpButton.get(); u && u->activeSelf() != show) u->setActive(show);
  if (GameObject* d = DownButton.get(); d && d->activeSelf() != show) d->setActive(show);
  IElevatorButton* b = button();
  if (!b) return;
  if (playerInArea && b->CurrentElevator() != this) b->SetCurrentElevator(this);
  // The test for being the current one keeps this trigger from clearing another stop's
  // registration.
  if (!playerInArea && b->CurrentElevator() == this) b->RemoveCurrentElevator();
}

void ElevatorTrigger::onDisable() {
  // Uses the stored handle rather than button(), so disabling starts no world search. The
  // registration is dropped here because it would otherwise outlast the trigger's updates.
  IElevatorButton* b = button_.get();
  if (b && b->CurrentElevator() == this) b->RemoveCurrentElevator();
}

// ---- ElevatorTriggerButton ----

void ElevatorTriggerButton::update() {
  ElevatorTrigger* t = elevator.get();
  if (!t) return;
  const InputSubsystem* in = world().subsystem<InputSubsystem>();
  if (!in) return;
  auto request = [&] {
    if (buttonType == Type::DOWN)
      t->Down();
    else if (Elevator* e = t->elevator.get())
      e->Up();
  };
  if (in->input.pressed(Key::Mouse1)) {
    const Camera* cam = Camera::main(world());
    const PhysicsWorld* pw = PhysicsWorld::of(world());
    if (cam && pw) {
      const OverlapHit hit = pw->overlapPoint(cam->screenToWorldPoint(in->input.mousePosition()));
      if (hit && hit.object == &gameObject()) {
        request();
        // Returns so that a click and a key press in the same frame count as one request; two
        // would move the destination by two stops.
        return;
      }
    }
  }
  const DefaultValueKeyboard* kb = DefaultValueKeyboard::Instance.get();
  if (!kb) return;
  const Key key = buttonType == Type::UP ? kb->ElevatorUp : kb->ElevatorDown;
  // Key::None marks an arrow without a key, which then reacts to clicks alone.
  if (key != Key::None && in->input.pressed(key)) request();
}

}  // namespace fq
