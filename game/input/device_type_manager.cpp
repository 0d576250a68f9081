/*
 * Resolves the device type once at start and then, as long as the level left it on Auto, watches
 * the input every update for a reason to change. Both paths end in Apply, which tells the router
 * which input method is in force and then shows, moves or disables the on-screen buttons to match.
 * `deviceType` is both the level's setting and the current layout, so `auto_` has to remember who
 * made the choice. `switchedByTouch_` marks a touch layout that came from a touch during play, the
 * only kind a key may undo.
 */
#include "game/input/device_type_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_widgets.h"
#include "game/input/controller_input.h"
#include "game/input/touch_button.h"

namespace fq {

FQ_REGISTER(DeviceTypeManager) {
  b.order(-700);
  b.field("ArrowsUI", &DeviceTypeManager::ArrowsUI);
  b.field("JetpackUI", &DeviceTypeManager::JetpackUI);
  b.field("ThrowUI", &DeviceTypeManager::ThrowUI);
  b.field("MeleeAttackUI", &DeviceTypeManager::MeleeAttackUI);
  b.field("RangeAttackUI", &DeviceTypeManager::RangeAttackUI);
  b.field("RunOrSlideUI", &DeviceTypeManager::RunOrSlideUI);
  b.field("JumpUI", &DeviceTypeManager::JumpUI);
  b.field("DoggeUI", &DeviceTypeManager::DoggeUI);
  b.field("PushandPullUI", &DeviceTypeManager::PushandPullUI);
  b.field("ActioncanvasGroup", &DeviceTypeManager::ActioncanvasGroup);
  b.field("ButtcanvasGroup", &DeviceTypeManager::ButtcanvasGroup);
  b.field("InfoUI", &DeviceTypeManager::InfoUI);
  b.field("TouchUI", &DeviceTypeManager::TouchUI);
  b.field("deviceType", &DeviceTypeManager::deviceType);
}

namespace {

// A handle that yields no object is skipped, so a level may leave controls out.
void show(const Handle<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}

// scale < 0 leaves the scale alone.
void place(const Handle<GameObject>& o, Vec2 anchored, float scale = -1) {
  GameObject* g = o.get();
  if (!g) return;
  if (UiRect* r = g->getComponent<UiRect>()) r->setAnchoredPosition(anchored);
  if (scale >= 0) g->transform().setLocalScale(Vec3{scale, scale, 1});
}

}  // namespace

const Input* DeviceTypeManager::input() const {
  InputSubsystem* in = world().subsystem<InputSubsystem>();
  return in ? &in->input : nullptr;
}

void DeviceTypeManager::start() {
  // Read before `deviceType` is replaced below; afterwards the field no longer shows that it was
  // Auto.
  auto_ = deviceType == DeviceTypeEnum::Auto;
  switchedByTouch_ = false;
  if (auto_) {
    const Input* in = input();
    // With no input subsystem the choice falls to Desktop.
    deviceType = in && in->touchMode() ? DeviceTypeEnum::Mobile : DeviceTypeEnum::Desktop;
  }
  Apply(deviceType);
}

void DeviceTypeManager::update() {
  if (!auto_) return;
  const Input* in = input();
  if (!in) return;
  const bool touchLayout = deviceType == DeviceTypeEnum::Mobile;
  bool change = false;
  if (!touchLayout) {
    // Only a finger that lands in this frame counts; one already resting on the screen does not.
    for (const Pointer& p : in->pointers())
      if (!p.isMouse() && p.phase == PointerPhase::Began) change = true;
  } else if (switchedByTouch_) {
    // Keyboard keys only: mouse buttons come with a touch screen's own taps on some systems.
    for (int k = static_cast<int>(Key::None) + 1; k < static_cast<int>(Key::Mouse1) && !change; ++k)
      change = in->pressed(static_cast<Key>(k));
  }
  if (!change) return;
  // `touchLayout` still describes the layout being left. Leaving Desktop it is false, so the flag
  // becomes true and Mobile is applied; leaving Mobile clears the flag.
  switchedByTouch_ = !touchLayout;
  Apply(touchLayout ? DeviceTypeEnum::Desktop : DeviceTypeEnum::Mobile);
  // Whatever direction is held now is taken from the new mode's own sources.
  if (ControllerInput* ci = ControllerInput::Instance.get()) ci->ResyncHeldDirections();
}

// The type is sorted into keyboard or touch before anything is written, so a refused value leaves
// the old layout whole.
void DeviceTypeManager::Apply(DeviceTypeEnum type) {
  bool keyboard;
  switch (type) {
    case DeviceTypeEnum::Desktop:
    case DeviceTypeEnum::TV:
      keyboard = true;
      break;
    case DeviceTypeEnum::Mobile:
    case DeviceTypeEnum::Tablet:
      keyboard = false;
      break;
    default:
      log::warning("Неизвестный тип устройства: {}", static_cast<int>(type));
      return;
  }
  deviceType = type;
  ControllerInput::SetInputMethod(keyboard);
  if (UiCanvasGroup* g = ActioncanvasGroup.get()) g->interactable = !keyboard;
  if (UiCanvasGroup* g = ButtcanvasGroup.get()) g->interactable = !keyboard;
  show(ArrowsUI, !keyboard);
  show(JumpUI, !keyboard);
  show(MeleeAttackUI, !keyboard);
  show(InfoUI, keyboard);
  show(TouchUI, !keyboard);
  // The keyboard row sits lower: the jetpack and throw buttons at y 71 instead of 233, the range
  // button 135 units down and shrunk. The touch branch must pass scale 1 explicitly, or that
  // shrink would survive a switch back.
  if (keyboard) {
    log::info("Сериализованный объект выключен");
    place(JetpackUI, {-177, 71});
    place(ThrowUI, {-272, 71});
    place(RangeAttackUI, {-370.6f, 70.4f}, 0.7896047f);
  } else {
    log::info("Сериализованный объект включен");
    place(JetpackUI, {-168.6992f, 233});
    place(ThrowUI, {-263.6992f, 233});
    place(RangeAttackUI, {-370.6f, 205.4f}, 1);
  }
  if (GameObject* g = RunOrSlideUI.get())
    if (TouchButton* t = g->getComponent<TouchButton>()) t->setEnabled(!keyboard);
}

}  // namespace fq
