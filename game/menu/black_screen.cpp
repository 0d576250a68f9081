/*
 * Fades a black cover in and out. awake() makes sure there is a canvas, a rectangle and an image;
 * Show() and Hide() then go through begin(), which replaces any running fade and either jumps to
 * the final alpha or starts FadeCo().
 */
#include "game/menu/black_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_widgets.h"

namespace fq {

FQ_REGISTER(BlackScreen) {
  b.field("image", &BlackScreen::image);
  b.method("Show", &BlackScreen::Show);
  b.method("Hide", &BlackScreen::Hide);
}

void BlackScreen::awake() {
  GameObject& o = gameObject();
  if (!o.getComponent<Canvas>() && !o.getComponentInParent<Canvas>()) {
    Canvas& c = o.addComponent<Canvas>();
    c.sortOrder = kSortOrder;
  }
  if (!o.getComponent<UiRect>()) o.addComponent<UiRect>().stretch();
  if (!image) image = o.getComponent<UiImage>();
  if (!image) {
    // A cover made here starts clear: a bare BlackScreen in a scene must not hide it.
    UiImage& made = o.addComponent<UiImage>();
    made.color = Color{0, 0, 0, 0};
    image = &made;
  }
  if (UiImage* img = image.get()) {
    img->sprite = {};
    img->color = Color{0, 0, 0, img->color.a};
  }
  // Keeps the authored alpha but brings raycastTarget into line with it.
  setAlpha(alpha());
}

float BlackScreen::alpha() const {
  const UiImage* img = image.get();
  return img ? img->color.a : 0.0f;
}

void BlackScreen::setAlpha(float a) {
  UiImage* img = image.get();
  if (!img) return;
  img->color.a = clamp01(a);
  // A clear cover must not swallow the clicks meant for the panels under it.
  img->raycastTarget = img->color.a > 0.0f;
}

void BlackScreen::Show(float time) { begin(0, 1, time); }
void BlackScreen::Hide(float time) { begin(1, 0, time); }

void BlackScreen::begin(float from, float to, float time) {
  // Two fades running together would both write the alpha.
  if (fade_) stopSequence(fade_);
  fade_ = 0;
  // An inactive object gets the final state at once instead of a fade.
  if (!gameObject().activeInHierarchy()) {
    setAlpha(to);
    return;
  }
  setAlpha(from);
  // Written this way round so that NaN, like zero or a negative time, also jumps to the end.
  if (!(time > 0)) {
    setAlpha(to);
    return;
  }
  fade_ = startSequence(FadeCo(from, to, time));
}

Sequence BlackScreen::FadeCo(float from, float to, float time) {
  float t = 0;
  while (t < time) {
    co_await nextFrame();
    // Unscaled time lets the fade run while the game's time scale is zero.
    t += world().time().unscaledDeltaTime;
    // With time 2, half a second into Show() gives alpha 0.25; the clamp stops a long frame from
    // overshooting.
    setAlpha(lerp(from, to, clamp01(t / time)));
  }
  setAlpha(to);
  fade_ = 0;
}

}  // namespace fq
