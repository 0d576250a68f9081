#pragma once
// FloatingText: the "+10" that rises from a coin or a dying enemy. It sits on a template object
// with a text (a UiText on it or below it); the template's animation moves and fades it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace fq {

class FloatingText final : public Component {
  FQ_COMPONENT(FloatingText, Component)
 public:
  float lifeTime = 1.0f;  // seconds until the object removes itself; 0 keeps it

  // Colour first, then the text.
  void SetText(const std::string& text, Color color);
  const std::string& text() const { return text_; }
  Color color() const { return color_; }

  void start() override;

 private:
  std::string text_;
  Color color_ = Color::white();
};

}  // namespace fq
