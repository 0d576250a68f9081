#include "game/flow/floating_text.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/ui_widgets.h"

namespace fq {

FQ_REGISTER(FloatingText) { b.field("lifeTime", &FloatingText::lifeTime); }

void FloatingText::SetText(const std::string& text, Color color) {
  color_ = color;
  text_ = text;
  if (UiText* t = gameObject().getComponentInChildren<UiText>(true)) {
    t->color = color;
    t->setText(text);
  }
  if (TextRenderer* t = gameObject().getComponentInChildren<TextRenderer>(true)) {
    t->color = color;
    t->setText(text);
  }
}

void FloatingText::start() {
  if (lifeTime > 0) world().destroy(&gameObject(), lifeTime);
}

}  // namespace fq
