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
  b.method("UseShield", &ShieldUI::UseShield);
}
FQ_REGISTER(BulletButtonAvailableUI) { b.field("bulletType", &BulletButtonAvailableUI::bulletType); }
FQ_REGISTER(SetLayerFollowPlayer) {}

float coolDownFill(float coolDown, float counter) {
  if (!(coolDown > 0)) return 1;
  return std::clamp((coolDown - counter) / coolDown, 0.0f, 1.0f);
}

namespace {

Player* activeHero() {
  const GameManager* gm = GameManager::Instance.get();
  return gm ? gm->Player.get() : nullptr;
}

bool heroHidden(const Player* p) {
  const int hiding = LayerMask::nameToLayer("HidingZone");
  return p && hiding >= 0 && p->gameObject().layer() == hiding;
}

bool shieldUp() {
  const GameManager* gm = GameManager::Instance.get();
  return (gm && gm->isUsingShield) || Shield::Instance.get();
}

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
  if (GameManager* gm = GameManager::Instance.get()) gm->AddListener(this);
}

void ItemActionUI::ActiveGod() {
  Player* p = activeHero();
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
  godCoolDownCounter -= dt;
  shieldCoolDownCounter -= dt;
  if (UiImage* img = godImage.get()) img->fillAmount = coolDownFill(godCoolDown, godCoolDownCounter);
  if (UiImage* img = shieldImage.get()) img->fillAmount = coolDownFill(shieldCoolDown, shieldCoolDownCounter);
  if (UiButton* b = godBut.get()) b->interactable = godCoolDownCounter <= 0;
  if (UiButton* b = shieldBut.get()) b->interactable = shieldCoolDownCounter <= 0;
  if (UiCanvasGroup* g = canvasGroup.get()) {
    g->interactable = !(p && p->isUsingActions());
    g->alpha = gm && gm->isInDialogue ? 0.0f : 1.0f;
  }
}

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
  freeze_ = true;
  broadcastFreeze(true);
}

void ItemActionUI::StopMovingEnemyOff() {
  freeze_ = false;
  broadcastFreeze(false);
}

void ItemActionUI::IGameOver() {
  if (freeze_) StopMovingEnemyOff();
}

// ---- shield button ------------------------------------------------------------------------------

void ShieldUI::start() { amount = GlobalValue::normalBullet(); }

void ShieldUI::UseShield() {
  // The shield shares the normal bullets; spent through the mirrored entry so a restart keeps it.
  if (GlobalValue::normalBullet() <= 0 || shieldUp()) return;
  const Vec3 at = button ? button->transform().position() : transform().position();
  if (!SpawnShield(world(), shield, at, time, hits, hitFX, 1)) return;
  GlobalValue::normalBullet(GlobalValue::normalBullet() - 1);
}

void ShieldUI::AddAmount(int x, float _time, int _hits, bool isUseNow, const TemplateRef& _hitFX) {
  time = _time;
  hits = _hits;
  hitFX = _hitFX;
  const long long sum = static_cast<long long>(GlobalValue::normalBullet()) + x;
  GlobalValue::normalBullet(static_cast<int>(std::clamp<long long>(sum, 0, INT32_MAX)));
  if (isUseNow) UseShield();
}

void ShieldUI::update() {
  amount = GlobalValue::normalBullet();
  setText(amountTxt.get(), amount);
  show(button.get(), amount > 0);
}

// ---- small helpers ------------------------------------------------------------------------------

bool BulletButtonAvailableUI::isAvailable() const {
  return bulletType == BulletType::Normal && GlobalValue::normalBullet() > 0;
}

void SetLayerFollowPlayer::start() {
  std::vector<Renderer2D*> found;
  gameObject().getComponentsInChildren<Renderer2D>(found, true);
  for (Renderer2D* r : found) renderers_.emplace_back(r);
}

void SetLayerFollowPlayer::update() {
  const Player* p = activeHero();
  if (!p) return;
  const std::string_view layer = LayerMask::layerToName(p->gameObject().layer());
  for (auto& h : renderers_)
    if (Renderer2D* r = h.get(); r && r->sortingLayer() != layer) r->setSortingLayer(std::string(layer));
}

}  // namespace fq
