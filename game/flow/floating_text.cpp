#include "game/flow/floating_text.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/ui_widgets.h"

namespace fq {

FQ_REGISTER(FloatingText) {
  b.field("lifeTime", &FloatingText::lifeTime);
  b.field("lineHeight", &FloatingText::lineHeight);
}

namespace {

template <class T>
void fill(GameObject& root, const std::string& text, Color color) {
  std::vector<T*> all;
  root.getComponentsInChildren<T>(all, true);
  T* label = nullptr;
  for (T* t : all)
    if (t->gameObject().name() == "Label") label = t;
  if (!label && !all.empty()) label = all.front();
  for (T* t : all) {
    if (t == label) t->color = color;
    t->setText(text);
  }
}

}  // namespace

void FloatingText::SetText(const std::string& text, Color color) {
  color_ = color;
  text_ = text;
  fill<UiText>(gameObject(), text, color);
  fill<TextRenderer>(gameObject(), text, color);
}

void FloatingText::awake() { born_ = world().time().time; }

void FloatingText::start() {
  moveClearOfOthers();
  if (lifeTime > 0) world().destroy(&gameObject(), lifeTime);
}

// Lifts this text a line at a time until no text that appeared with it shares its line. Once per
// text, when it appears, so the search over the live texts is no per-frame cost.
void FloatingText::moveClearOfOthers() {
  std::vector<FloatingText*> others;
  world().findObjectsOfType(others);
  Vec3 p = transform().position();
  for (size_t tries = 0; tries <= others.size(); ++tries) {
    bool clear = true;
    for (const FloatingText* o : others) {
      if (o == this || std::fabs(o->born_ - born_) > kStackWindow) continue;
      const Vec3 q = o->transform().position();
      if (std::fabs(q.x - p.x) < kStackWidth && std::fabs(q.y - p.y) < lineHeight * 0.99f) {
        clear = false;
        break;
      }
    }
    if (clear) break;
    p.y += lineHeight;
  }
  transform().setPosition(p);
}

}  // namespace fq
