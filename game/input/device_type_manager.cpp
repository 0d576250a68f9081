#include "game/input/device_type_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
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
  b.field("deviceType", &DeviceTypeManager::deviceType);
}

namespace {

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

void DeviceTypeManager::start() { Apply(deviceType); }

void DeviceTypeManager::Apply(DeviceTypeEnum type) {
  bool keyboard;
  switch (type) {
    case DeviceTypeEnum::Desktop:
    case DeviceTypeEnum::TV: keyboard = true; break;
    case DeviceTypeEnum::Mobile:
    case DeviceTypeEnum::Tablet: keyboard = false; break;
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
