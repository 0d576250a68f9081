#include "game/input/blood_screen_ui.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"
#include "game/flow/game_manager.h"
#include "game/input/black_screen_ui.h"

namespace fq {

FQ_REGISTER(BloodScreenUI) {
  b.field("canvas", &BloodScreenUI::canvas);
  b.field("fadeTime", &BloodScreenUI::fadeTime);
  b.method("Work", &BloodScreenUI::Work);
}

void BloodScreenUI::awake() {
  if (!instance) {
    instance = this;
    IHurtFlash::current = this;
  }
  if (!canvas) canvas = getComponent<UiCanvasGroup>();
  if (UiCanvasGroup* g = canvas.get()) g->alpha = 0;
}

void BloodScreenUI::start() {
  if (!canvas) canvas = getComponent<UiCanvasGroup>();
  // The HUD is hidden when play begins, so the game manager's first sweep for listeners misses it.
  if (GameManager* gm = GameManager::Instance.get()) gm->AddListener(this);
}

void BloodScreenUI::onDisable() { clear(); }

void BloodScreenUI::onDestroy() {
  if (instance.get() == this) {
    instance = nullptr;
    IHurtFlash::current = nullptr;
  }
}

void BloodScreenUI::IPause() { clear(); }

void BloodScreenUI::clear() {
  if (fade_) stopSequence(fade_);
  fade_ = 0;
  if (UiCanvasGroup* g = canvas.get()) g->alpha = 0;
}

void BloodScreenUI::Work() {
  UiCanvasGroup* g = canvas.get();
  if (!g) return;
  ++flashes_;
  if (fade_) stopSequence(fade_);
  fade_ = 0;
  g->alpha = 1;
  // A hidden HUD runs no sequences: the overlay is simply left clear.
  if (!gameObject().activeInHierarchy()) {
    g->alpha = 0;
    return;
  }
  fade_ = FadeCanvasGroup(*this, *g, fadeTime, 0);
}

}  // namespace fq
