#pragma once
// TextTyper: types a text into the world text on its object one letter (one UTF-8 character, so
// Cyrillic is never cut in half) at a time, `letterPause` seconds apart, and logs "Done" after the
// last one. Init sets what the next typing shows; Type starts typing a new text at once (the
// speech box uses it for every line).
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite_field.h"

namespace fq {

class SpriteRenderer;
class TextRenderer;

class TextTyper : public Component {
  FQ_COMPONENT(TextTyper, Component)
 public:
  float letterPause = 0.01f;
  AudioClipRef typeSound1;
  AudioClipRef typeSound2;
  Handle<SpriteRenderer> headImage;
  Handle<TextRenderer> text;
  std::string message;
  std::string textComp;

  // `image` empty hides the head picture; otherwise it is shown with that picture.
  void Init(const std::string& newText, const SpriteDesc& image = {});
  void Type(const std::string& newText);
  bool typing() const { return typing_; }

  void start() override;

 private:
  Sequence TypeCo();
  bool typing_ = false;
};

}  // namespace fq
