/*
 * Types by setting ever longer prefixes of message from a sequence. Type stores the text through
 * Init, stops the previous typing, blanks the display and starts TypeCo; start does the same for a
 * textComp filled in beforehand.
 */
#include "game/dialogue/text_typer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

namespace fq {

FQ_REGISTER(TextTyper) {
  b.field("letterPause", &TextTyper::letterPause);
  b.field("typeSound1", &TextTyper::typeSound1);
  b.field("typeSound2", &TextTyper::typeSound2);
  b.field("headImage", &TextTyper::headImage);
  b.field("text", &TextTyper::text);
  b.field("message", &TextTyper::message);
  b.field("textComp", &TextTyper::textComp);
}

namespace {
// Bytes of the UTF-8 character that starts with `lead` (a stray continuation byte counts as one).
size_t charLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}
}  // namespace

void TextTyper::Init(const std::string& newText, const SpriteDesc& image) {
  textComp = newText;
  if (SpriteRenderer* head = headImage.get()) {
    const bool show = !image.path.empty();
    head->gameObject().setActive(show);
    if (show) head->setSprite(image);
  }
}

void TextTyper::Type(const std::string& newText) {
  // No picture is passed, so typing a line this way hides the head image.
  Init(newText);
  // TypeCo reads message as it goes, so the old one must stop before message is replaced under its
  // index.
  stopAllSequences();
  if (!text) text = gameObject().getComponent<TextRenderer>();
  message = textComp;
  if (TextRenderer* t = text.get()) t->setText("");
  if (gameObject().activeInHierarchy()) startSequence(TypeCo());
}

void TextTyper::start() {
  // A Type call made before start has already begun the typing, and this check keeps it from
  // starting over.
  if (!typing_ && !textComp.empty()) Type(textComp);
}

Sequence TextTyper::TypeCo() {
  typing_ = true;
  const bool bothSounds = !typeSound1.path.empty() && !typeSound2.path.empty();
  for (size_t at = 0; at < message.size();) {
    // A lead byte of 0xD0 gives 2, so a two-letter Cyrillic word is shown as prefixes of 2 and 4
    // bytes. The minimum keeps a character cut off at the end of the string from running past it.
    const size_t n = std::min(charLength(static_cast<unsigned char>(message[at])), message.size() - at);
    at += n;
    if (TextRenderer* t = text.get()) t->setText(message.substr(0, at));
    if (bothSounds) co_await nextFrame();
    co_await seconds(letterPause);
  }
  typing_ = false;
  log::info("Done");
}

}  // namespace fq
