#pragma once
// DialogueBox: the speech box a talk spawns beside its speaker (template "DialogueBox"): a panel
// and a world text. ChangeColor keeps both colours and makes the box invisible; FadeIn and FadeOut
// move panel and text to their kept colours or to transparent. A text that carries a TextTyper is
// typed letter by letter instead of shown whole.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace fq {

class SpriteRenderer;
class TextRenderer;

class DialogueBox : public Component {
  FQ_COMPONENT(DialogueBox, Component)
 public:
  static constexpr const char* kTemplate = "DialogueBox";

  Handle<SpriteRenderer> TextPanel;
  Handle<TextRenderer> DialogueText;
  Color backgroundColor = Color{0, 0, 0, 1};
  Color textColor = Color::white();

  void ChangeText(const std::string& newText);
  void ChangeColor(Color background, Color text);
  void FadeIn(float duration);
  void FadeOut(float duration);

 private:
  Sequence FadeCo(float duration, float toAlpha);
};

}  // namespace fq
