/*
 * Drives the stored-item buttons, the shield button fed by bullets, the elevator buttons, the
 * cursor picture and the renderers that follow the hero's layer. Item and bullet counts live in
 * GlobalValue and are read again every update, so the widgets only mirror them. Both shield routes
 * refuse while shieldUp reports one, then spawn, and pay only after the spawn succeeded. Elevator
 * presses are passed on to whichever stop is registered at that moment. The handles and singletons
 * used here may be empty, and each update skips what it cannot find.
 */
#include "game/input/item_action_ui.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/render/render_system.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/flow/game_manager.h"
#include "game/input/black_screen_ui.h"
#include "game/input/default_value_keyboard.h"
#include "game/persistence/global_value.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(ItemActionUI) {
  b.field("container", &ItemActionUI::container);
  b.field("godBut", &ItemActionUI::godBut);
  b.field("godTxt", &ItemActionUI::godTxt);
  b.field("type", &ItemActionUI::godType);
  // A template spends its "type" key on the component's name; this is the same field there.
  b.field("godType", &ItemActionUI::godType);
  b.field("damage", &ItemActionUI::damage);
  b.field("timeUse", &ItemActionUI::timeUse);
  b.field("godImage", &ItemActionUI::godImage);
  b.field("godCoolDown", &ItemActionUI::godCoolDown);
  b.field("shieldBut", &ItemActionUI::shieldBut);
  b.field("shieldTxt", &ItemActionUI::shieldTxt);
  b.field("effectType", &ItemActionUI::effectType);
  b.field("shieldTime", &ItemActionUI::shieldTime);
  b.field("shieldHits", &ItemActionUI::shieldHits);
  b.field("Shield", &ItemActionUI::Shield);
  b.field("shieldHitFX", &ItemActionUI::shieldHitFX);
  b.field("shieldImage", &ItemActionUI::shieldImage);
  b.field("shieldCoolDown", &ItemActionUI::shieldCoolDown);
  b.field("canvasGroup", &ItemActionUI::canvasGroup);
  b.method("ActiveGod", &ItemActionUI::ActiveGod);
  b.method("ActiveShield", &ItemActionUI::ActiveShield);
  b.method("StopMovingEnemyOn", &ItemActionUI::StopMovingEnemyOn);
  b.method("StopMovingEnemyOff", &ItemActionUI::StopMovingEnemyOff);
}
FQ_REGISTER(ShieldUI) {
  b.field("button", &ShieldUI::button);
  b.field("shield", &ShieldUI::shield);
  b.field("amountTxt", &ShieldUI::amountTxt);
  b.field("time", &ShieldUI::time);
  b.field("hits", &ShieldUI::hits);
  b.field("hitFX", &ShieldUI::hitFX);
  b.method("UseShield", &ShieldUI::UseShield);
}
FQ_REGISTER(ActionButtonElevatorUI) {
  b.field("buttonUp", &ActionButtonElevatorUI::buttonUp);
  b.field("buttonDown", &ActionButtonElevatorUI::buttonDown);
  b.method("Up", &ActionButtonElevatorUI::Up);
  b.method("Down", &ActionButtonElevatorUI::Down);
}
FQ_REGISTER(CustomCursor) {
  b.field("mCursorVisual", &CustomCursor::mCursorVisual);
  b.field("mDisplacement", &CustomCursor::mDisplacement);
  b.field("hideAfterIdle", &CustomCursor::hideAfterIdle);
}
FQ_REGISTER(BulletButtonAvailableUI) { b.field("bulletType", &BulletButtonAvailableUI::bulletType); }
FQ_REGISTER(SetLayerFollowPlayer) {}

// The counter runs down from `coolDown`, so the fill grows from 0 to 1. With a cool-down of 3,
// counter 3 gives 0, counter 1 gives about 0.67, and counter -5 gives 2.67, clamped to 1. The
// negated test also sends a NaN cool-down to the full fill.
float coolDownFill(float coolDown, float counter) {
  if (!(coolDown > 0)) return 1;
  return std::clamp((coolDown - counter) / coolDown, 0.0f, 1.0f);
}

namespace {

// Null when there is no manager or no hero yet, so callers have to test the result.
Player* activeHero() {
  const GameManager* gm = GameManager::Instance.get();
  return gm ? gm->Player.get() : nullptr;
}

// A negative index is taken to mean that the layer does not exist, and then nobody counts as
// hidden. A missing hero is not hidden either, which keeps the item panel shown.
bool heroHidden(const Player* p) {
  const int hiding = LayerMask::nameToLayer("HidingZone");
  return p && hiding >= 0 && p->gameObject().layer() == hiding;
}

// Either sign is enough: the manager's flag or a present Shield instance. Both shield buttons ask
// here, so one cannot stack a shield on the other's.
bool shieldUp() {
  const GameManager* gm = GameManager::Instance.get();
  return (gm && gm->isUsingShield) || Shield::Instance.get();
}

// Assigns only when the digits differ, because this runs every frame with a count that seldom
// changes.
void setText(UiText* t, int v) {
  if (!t) return;
  std::string s = std::to_string(v);
  if (t->text != s) t->text = std::move(s);
}

void show(GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->setActive(on);
}

}  // namespace

// ---- item panel ---------------------------------------------------------------------------------

void ItemActionUI::awake() { Instance = this; }

void ItemActionUI::start() {
  // Without a manager at this moment the registration is skipped and not tried again.
  if (GameManager* gm = GameManager::Instance.get()) gm->AddListener(this);
}

void ItemActionUI::ActiveGod() {
  Player* p = activeHero();
  // Refusing while god mode already runs keeps a second press from wasting an item. All refusals
  // come before the count is lowered.
  if (!p || p->GodMode || p->isSlidingInTurnel() || GlobalValue::storeGod() <= 0) return;
  GlobalValue::storeGod(GlobalValue::storeGod() - 1);
  godCoolDownCounter = godCoolDown;
  p->InitGodmode(godType, timeUse, damage);
  if (BlackScreenUI* b = BlackScreenUI::instance.get()) b->Flash(Color{1, 1, 1, 1});
}

void ItemActionUI::ActiveShield() {
  Player* p = activeHero();
  if (!p || shieldUp() || p->isSlidingInTurnel() || GlobalValue::storeShield() <= 0) return;
  // Checked before anything is spent: without a shield the item and the cool-down stay.
  if (!SpawnShield(world(), Shield, transform().position(), shieldTime, shieldHits, shieldHitFX,
                   static_cast<int>(effectType) + 1)) {
    log::error("Place the Shield in{}", gameObject().name());
    return;
  }
  GlobalValue::storeShield(GlobalValue::storeShield() - 1);
  shieldCoolDownCounter = shieldCoolDown;
}

void ItemActionUI::update() {
  Player* p = activeHero();
  const GameManager* gm = GameManager::Instance.get();
  show(container.get(), !heroHidden(p));
  // Taken once for the whole update, so a shield spent by the key further down shows in the text
  // and the button one frame later.
  const int gods = GlobalValue::storeGod(), shields = GlobalValue::storeShield();
  if (UiButton* b = godBut.get()) show(&b->gameObject(), gods > 0);
  if (UiButton* b = shieldBut.get()) show(&b->gameObject(), shields > 0);
  setText(godTxt.get(), gods);
  setText(shieldTxt.get(), shields);
  // The ShieldItem key (unbound by default) uses a stored shield.
  if (p && !p->isUsingActions() && shields > 0)
    if (const DefaultValueKeyboard* kb = DefaultValueKeyboard::Instance.get(); kb && kb->ShieldItem != Key::None)
      if (const InputSubsystem* in = world().subsystem<InputSubsystem>(); in && in->input.pressed(kb->ShieldItem))
        ActiveShield();
  const float dt = time().deltaTime;
  // The counters start at 0 and keep falling below it; anything at or under 0 reads as ready, so
  // they need no floor.
  godCoolDownCounter -= dt;
  shieldCoolDownCounter -= dt;
  if (UiImage* img = godImage.get()) img->fillAmount = coolDownFill(godCoolDown, godCoolDownCounter);
  if (UiImage* img = shieldImage.get()) img->fillAmount = coolDownFill(shieldCoolDown, shieldCoolDownCounter);
  if (UiButton* b = godBut.get()) b->interactable = godCoolDownCounter <= 0;
  if (UiButton* b = shieldBut.get()) b->interactable = shieldCoolDownCounter <= 0;
  // Both values are written every frame, so the panel recovers by itself once the hero's action or
  // the dialogue ends.
  if (UiCanvasGroup* g = canvasGroup.get()) {
    g->interactable = !(p && p->isUsingActions());
    g->alpha = gm && gm->isInDialogue ? 0.0f : 1.0f;
  }
}

// The listeners are looked up anew for each call, so the release may reach objects that did not
// exist when the freeze began. The manager's stop timer is switched last, after every listener has
// been told.
void ItemActionUI::broadcastFreeze(bool on) {
  std::vector<IListener*> listeners;
  world().findObjectsOfType<IListener>(listeners);
  for (IListener* l : listeners) {
    if (on)
      l->IOnStopMovingOn();
    else
      l->IOnStopMovingOff();
  }
  if (GameManager* gm = GameManager::Instance.get()) gm->ActiveStopTimer(on);
}

void ItemActionUI::StopMovingEnemyOn() {
  // Set before the broadcast, so a listener that asks freezeActive() during its callback already
  // sees the new state.
  freeze_ = true;
  broadcastFreeze(true);
}

void ItemActionUI::StopMovingEnemyOff() {
  freeze_ = false;
  broadcastFreeze(false);
}

void ItemActionUI::IGameOver() {
  // Releases only a freeze started here; otherwise listeners would get an off call with no on call
  // before it. The release clears `freeze_`, so a repeated game over does nothing.
  if (freeze_) StopMovingEnemyOff();
}

// ---- shield button ------------------------------------------------------------------------------

void ShieldUI::start() { amount = GlobalValue::normalBullet(); }

void ShieldUI::UseShield() {
  // The shield shares the normal bullets; spent through the mirrored entry so a restart keeps it.
  if (GlobalValue::normalBullet() <= 0 || shieldUp()) return;
  const Vec3 at = button ? button->transform().position() : transform().position();
  // Leaving here skips the payment below, so a failed spawn costs no bullet.
  if (!SpawnShield(world(), shield, at, time, hits, hitFX, 1)) return;
  GlobalValue::normalBullet(GlobalValue::normalBullet() - 1);
}

// The new time, hits and effect replace the old ones for every later shield, not just for the
// amount added. The sum is made in 64 bits and clamped: 5 bullets with x = -8 gives -3 and is
// stored as 0, while a sum beyond INT32_MAX stays at INT32_MAX instead of wrapping. Immediate use
// comes after the addition, so it can spend a bullet that has just been added.
void ShieldUI::AddAmount(int x, float _time, int _hits, bool isUseNow, const TemplateRef& _hitFX) {
  time = _time;
  hits = _hits;
  hitFX = _hitFX;
  const long long sum = static_cast<long long>(GlobalValue::normalBullet()) + x;
  GlobalValue::normalBullet(static_cast<int>(std::clamp<long long>(sum, 0, INT32_MAX)));
  if (isUseNow) UseShield();
}

void ShieldUI::update() {
  // `amount` is a copy for display; a value written to it elsewhere is lost at the next update.
  amount = GlobalValue::normalBullet();
  setText(amountTxt.get(), amount);
  show(button.get(), amount > 0);
}

// ---- elevator buttons ---------------------------------------------------------------------------

void ActionButtonElevatorUI::awake() { Instance = this; }

// There is one slot: a newly registered stop replaces the previous one, and RemoveCurrentElevator
// empties the slot whichever stop filled it.
void ActionButtonElevatorUI::SetCurrentElevator(IElevatorTrigger* trigger) { currentElevator = trigger; }

void ActionButtonElevatorUI::RemoveCurrentElevator() { currentElevator = nullptr; }

void ActionButtonElevatorUI::Up() {
  if (IElevatorTrigger* t = currentElevator.get()) t->Up();
}

void ActionButtonElevatorUI::Down() {
  if (IElevatorTrigger* t = currentElevator.get()) t->Down();
}

void ActionButtonElevatorUI::update() {
  const IElevatorTrigger* t = currentElevator.get();
  // Asked every frame, so the buttons vanish as soon as the stop is no longer ready, even while it
  // stays registered.
  const bool on = t && t->ReadyToRide();
  show(buttonUp.get(), on);
  show(buttonDown.get(), on);
}

// ---- cursor -------------------------------------------------------------------------------------

void CustomCursor::start() {
  InputSubsystem* in = world().subsystem<InputSubsystem>();
  if (!in) return;
  in->input.setSystemCursorVisible(false);
  // A mouse that has not moved since the level began is not in use yet.
  lastMouse_ = in->input.mousePosition();
  // Starting at the limit makes the test `idle_ < hideAfterIdle` fail at once. With a limit of 2
  // the picture stays hidden until the mouse first moves and resets the count to 0.
  idle_ = hideAfterIdle;
}

void CustomCursor::onDisable() {
  // The visibility flag belongs to the shared input and not to this component, so it has to be
  // given back here.
  if (InputSubsystem* in = world().subsystem<InputSubsystem>()) in->input.setSystemCursorVisible(true);
}

void CustomCursor::update() {
  GameObject* visual = mCursorVisual.get();
  UiRect* r = visual ? visual->getComponent<UiRect>() : nullptr;
  const Transform* parent = visual ? visual->transform().parent() : nullptr;
  const UiRect* area = parent ? parent->gameObject().getComponent<UiRect>() : nullptr;
  const InputSubsystem* in = world().subsystem<InputSubsystem>();
  if (!r || !area || !in) return;
  // The picture is anchored at its parent's bottom-left corner; the mouse comes in window pixels
  // (y down) and goes out in the parent's canvas units (y up).
  const Rect screen = area->screenRect(), canvas = area->canvasRect();
  // A zero width on either side would make the scale 0 or infinite, and the position below divides
  // by it.
  if (!(screen.w > 0) || !(canvas.w > 0)) return;
  // Window pixels per canvas unit, taken from the width and used for both axes. A parent 1920
  // pixels wide covering 960 units gives 2.
  const float scale = screen.w / canvas.w;
  const Vec2 mouse = in->input.mousePosition();
  if (hideAfterIdle > 0) {
    idle_ = (mouse.x != lastMouse_.x || mouse.y != lastMouse_.y) ? 0.0 : idle_ + time().unscaledDeltaTime;
    lastMouse_ = mouse;
    const bool on = idle_ < hideAfterIdle && !in->input.touchMode();
    if (GameObject* pic = mCursorVisual.get(); pic && pic->activeSelf() != on) pic->setActive(on);
  }
  // With scale 2, a parent at the window's origin and 1080 pixels high, the mouse at (500, 300)
  // becomes (250, 390) before the displacement is added.
  const Vec2 at{(mouse.x - screen.x) / scale + mDisplacement.x,
                (screen.y + screen.h - mouse.y) / scale + mDisplacement.y};
  // Set on each update so that the anchors placed in the level do not matter; with centred anchors
  // the same numbers would land half a parent away.
  r->anchorMin = r->anchorMax = {0, 0};
  r->setAnchoredPosition(at);
}

// ---- small helpers ------------------------------------------------------------------------------

bool BulletButtonAvailableUI::isAvailable() const {
  return bulletType == BulletType::Normal && GlobalValue::normalBullet() > 0;
}

void SetLayerFollowPlayer::start() {
  // Collected once, so renderers added under this object later do not follow the hero.
  std::vector<Renderer2D*> found;
  gameObject().getComponentsInChildren<Renderer2D>(found, true);
  for (Renderer2D* r : found) renderers_.emplace_back(r);
}

void SetLayerFollowPlayer::update() {
  const Player* p = activeHero();
  if (!p) return;
  // The hero's physics layer name is used directly as a drawing layer name, so the two sets of
  // layers must share their names.
  const std::string_view layer = LayerMask::layerToName(p->gameObject().layer());
  for (auto& h : renderers_)
    if (Renderer2D* r = h.get(); r && r->sortingLayer() != layer) r->setSortingLayer(std::string(layer));
}

}  // namespace fq
