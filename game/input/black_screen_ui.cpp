/*
 * Fades a canvas group's opacity with a coroutine that steps once a frame, and builds the
 * overlay's show, hide and flash on it. Each of these sets the starting opacity first and records
 * in endAlpha_ where the fade is heading, which onDisable uses to finish a fade cut short.
 */
#include "game/input/black_screen_ui.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/core/easing.h"

namespace fq {

FQ_REGISTER(BlackScreenUI) {
  b.field("canvas", &BlackScreenUI::canvas);
  b.field("image", &BlackScreenUI::image);
  b.method("Hide", &BlackScreenUI::Hide);
}

float smoothFade(float s) { return smoothstep01(s); }

namespace {

Sequence FadeCo(World* world, Handle<UiCanvasGroup> group, float duration, float targetAlpha) {
  UiCanvasGroup* g = group.get();
  if (!g) co_return;
  const float a0 = g->alpha;
  float t = 0;
  while (t < 1) {
    // Looked up again after every wait, because the group may have been destroyed between frames.
    g = group.get();
    if (!g) co_return;
    // Going from 0 to 1, a quarter of the way through gives about 0.16 and half way gives 0.5.
    g->alpha = a0 + (targetAlpha - a0) * smoothFade(t);
    t += world->time().deltaTime / duration;
    co_await nextFrame();
  }
  // The loop ends once t reaches 1 without writing that step, so the exact target is set here.
  if (UiCanvasGroup* end = group.get()) end->alpha = targetAlpha;
}

}  // namespace

SequenceId FadeCanvasGroup(Component& owner, UiCanvasGroup& target, float duration, float targetAlpha) {
  if (!(duration > 0)) {
    target.alpha = targetAlpha;
    // 0 stands for no running sequence; the caller has nothing to stop.
    return 0;
  }
  return owner.startSequence(FadeCo(&owner.world(), Handle<UiCanvasGroup>(&target), duration, targetAlpha));
}

void BlackScreenUI::awake() {
  // The first overlay awake keeps the role; later ones do not replace it.
  if (!instance) {
    instance = this;
    IScreenFlash::current = this;
  }
}

void BlackScreenUI::start() {
  if (!canvas) canvas = getComponent<UiCanvasGroup>();
  if (!image) image = getComponent<UiImage>();
}

void BlackScreenUI::Show(float timer) { Show(timer, Color{0, 0, 0, 1}); }

void BlackScreenUI::Show(float timer, Color color) {
  // Show can be called before start has run, so the handles are filled in here.
  if (!canvas) start();
  if (UiImage* img = image.get()) img->color = color;
  UiCanvasGroup* g = canvas.get();
  if (!g) return;
  // Must come before the fade, which reads its starting opacity from the group.
  g->alpha = 0;
  endAlpha_ = 1;
  FadeCanvasGroup(*this, *g, timer, 1);
}

void BlackScreenUI::Hide(float timer) {
  if (!canvas) start();
  UiCanvasGroup* g = canvas.get();
  if (!g) return;
  g->alpha = 1;
  endAlpha_ = 0;
  FadeCanvasGroup(*this, *g, timer, 0);
}

void BlackScreenUI::onDisable() {
  if (endAlpha_ < 0) return;
  if (UiCanvasGroup* g = canvas.get()) g->alpha = endAlpha_;
}

void BlackScreenUI::Flash(Color color) {
  if (!gameObject().activeInHierarchy()) return;
  startSequence(FlashCo(color));
}

Sequence BlackScreenUI::FlashCo(Color color) {
  Show(0.3f, color);
  endAlpha_ = 0;  // the flash ends clear, even if it is cut short before its hide starts
  // Show returns as soon as its fade is started, so Hide begins about 0.1 s into the 0.3 s
  // fade-in. The hide is the last to end, and its value stays.
  co_await seconds(0.1);
  Hide(0.3f);
}

}  // namespace fq
