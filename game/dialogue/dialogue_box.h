#pragma once
// DialogueBox: the speech box a talk spawns beside its speaker (template "DialogueBox"): a panel
// and a world text. ChangeColor keeps both colours and makes the box invisible; FadeIn and FadeOut
// move panel and text to their kept colours or to transparent. A text that carries a TextTyper is
// typed letter by letter instead of shown whole.
//
// With a `panelHeight` (the panel picture's height in world units; 0, the default, leaves the panel
// as it is) the panel grows upwards to hold a text taller than its body (`panelBody`: the height
// inside the border, tail left out), line by line as the text is typed, and the text rises with
// it: the bottom edge and the tail over the speaker stay put.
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
  float panelHeight = 0;
  float panelBody = 0;      // 0: the whole panel height
  float textMargin = 0.3f;  // body height kept free above and below the text, together

  void awake() override;
  void lateUpdate() override;
  void ChangeText(const std::string& newText);
  void ChangeColor(Color background, Color text);
  void FadeIn(float duration);
  void FadeOut(float duration);

 private:
  Sequence FadeCo(float duration, float toAlpha);
  Vec3 panelAt_, textAt_;  // where the template put them
};

}  // namespace fq
