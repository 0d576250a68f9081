/*
 * Shows dialogue text on a panel that stretches to fit it and fades together with it. The kept
 * colours hold the full look, while the renderers carry the current alpha. ChangeColor makes both
 * invisible, so a FadeIn has to follow before anything is seen. The stretching works each frame
 * from the positions remembered in awake.
 */
#include "game/dialogue/dialogue_box.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/dialogue/text_typer.h"

namespace fq {

FQ_REGISTER(DialogueBox) {
  b.field("TextPanel", &DialogueBox::TextPanel);
  b.field("DialogueText", &DialogueBox::DialogueText);
  b.field("backgroundColor", &DialogueBox::backgroundColor);
  b.field("textColor", &DialogueBox::textColor);
  b.field("panelHeight", &DialogueBox::panelHeight);
  b.field("panelBody", &DialogueBox::panelBody);
  b.field("textMargin", &DialogueBox::textMargin);
}

// Starting from these resting positions keeps the growth from adding up frame after frame. It also
// means that a later move of the panel is overwritten while stretching is on.
void DialogueBox::awake() {
  if (SpriteRenderer* p = TextPanel.get()) panelAt_ = p->transform().localPosition();
  if (TextRenderer* t = DialogueText.get()) textAt_ = t->transform().localPosition();
}

// After the frame's texts were laid out and drawn: the text's picture says how tall it is.
void DialogueBox::lateUpdate() {
  SpriteRenderer* p = TextPanel.get();
  TextRenderer* t = DialogueText.get();
  // A panelHeight of 0 turns the stretching off, and a text not drawn yet has no height to
  // measure.
  if (!(panelHeight > 0) || !p || !t || t->drawnFrame() < 0) return;
  const float body = panelBody > 0 ? std::min(panelBody, panelHeight) : panelHeight;
  // The picture stretches as a whole, so its body grows in proportion.
  const float k = std::max(1.0f, (t->drawnWorldRect().h + textMargin) / body);
  // With panelHeight 2, body 1.6, text height 2 and margin 0.4, k is 2.4 / 1.6 = 1.5 and grow is
  // 1. Raising a centred panel by half of that keeps its lower edge in place. Short texts give k =
  // 1 and the resting layout.
  const float grow = panelHeight * (k - 1);
  p->transform().setLocalScale(Vec2{p->transform().localScale().x, k});
  p->transform().setLocalPosition(Vec3{panelAt_.x, panelAt_.y + grow / 2, panelAt_.z});
  // The text's offset from the panel is scaled too: 0.2 above the centre becomes 0.3 at k = 1.5.
  // Both local positions must therefore share one parent space.
  t->transform().setLocalPosition(Vec3{textAt_.x, panelAt_.y + grow / 2 + (textAt_.y - panelAt_.y) * k, textAt_.z});
}

void DialogueBox::ChangeText(const std::string& newText) {
  TextRenderer* t = DialogueText.get();
  if (!t) return;
  if (TextTyper* typer = t->gameObject().getComponent<TextTyper>())
    typer->Type(newText);
  else
    t->setText(newText);
}

void DialogueBox::ChangeColor(Color background, Color text) {
  backgroundColor = background;
  textColor = text;
  // Only the renderer gets alpha 0; the alpha to fade in to stays in backgroundColor.
  if (SpriteRenderer* p = TextPanel.get()) p->color = Color{background.r, background.g, background.b, 0};
  if (TextRenderer* t = DialogueText.get()) t->color = Color{text.r, text.g, text.b, 0};
}

void DialogueBox::FadeIn(float duration) {
  // Two fades running together would overwrite each other's alpha. The new one starts from the
  // alpha reached so far, so there is no jump.
  stopAllSequences();
  startSequence(FadeCo(duration, 1));
}

void DialogueBox::FadeOut(float duration) {
  stopAllSequences();
  startSequence(FadeCo(duration, 0));
}

// Alpha runs from where it is to the kept colour's alpha (or to 0), straight in time; a duration
// of 0 or less lands at once.
Sequence DialogueBox::FadeCo(float duration, float toAlpha) {
  SpriteRenderer* p0 = TextPanel.get();
  TextRenderer* t0 = DialogueText.get();
  const float panelFrom = p0 ? p0->color.a : 0;
  const float textFrom = t0 ? t0->color.a : 0;
  // For a kept alpha of 0.8, fading in from 0 over 0.5 seconds gives 0.4 after 0.25 seconds.
  const float panelTo = backgroundColor.a * toAlpha;
  const float textTo = textColor.a * toAlpha;
  // Handles are resolved on each call, since either renderer may vanish between frames.
  auto apply = [&](float k) {
    if (SpriteRenderer* p = TextPanel.get())
      p->color = Color{backgroundColor.r, backgroundColor.g, backgroundColor.b, panelFrom + (panelTo - panelFrom) * k};
    if (TextRenderer* t = DialogueText.get())
      t->color = Color{textColor.r, textColor.g, textColor.b, textFrom + (textTo - textFrom) * k};
  };
  for (float elapsed = 0; duration > 0 && elapsed < duration;) {
    apply(std::clamp(elapsed / duration, 0.0f, 1.0f));
    co_await nextFrame();
    elapsed += static_cast<float>(time().deltaTime);
  }
  // The loop stops short of the end value, so this sets it exactly.
  apply(1);
}

}  // namespace fq
