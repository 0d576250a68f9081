#pragma once
// FloatingText: the "+10" that rises from a coin or a dying enemy. It sits on a template object
// with a text (a UiText on it or below it); the template's animation moves and fades it.
//
// Promises: texts that appear together at one spot (a coin's points and the coin itself) are
// stacked a line apart instead of drawn over each other.
//
// Outline: every text below it gets the words, but only the one on the object named "Label" (or
// the first, without one) takes the colour; the others keep their own dark colour and, set a hair
// off the label, draw its outline so it reads over sparks and smoke.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace fq {

class FloatingText final : public Component {
  FQ_COMPONENT(FloatingText, Component)
 public:
  float lifeTime = 1.0f;     // seconds until the object removes itself; 0 keeps it
  float lineHeight = 0.42f;  // how far a text is lifted above one that appeared with it

  // Texts closer than this (sideways, and within a line up or down) that started less than
  // kStackWindow seconds apart are stacked.
  static constexpr float kStackWidth = 1.6f;
  static constexpr double kStackWindow = 0.25;

  // Colour first, then the text.
  void SetText(const std::string& text, Color color);
  const std::string& text() const { return text_; }
  Color color() const { return color_; }

  void awake() override;
  void start() override;

 private:
  void moveClearOfOthers();
  double born_ = 0;
  std::string text_;
  Color color_ = Color::white();
};

}  // namespace fq
