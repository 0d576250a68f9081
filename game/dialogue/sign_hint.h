#pragma once
// SignHint: the words of a hint sign, set on the sign itself so a level can place one sign
// template with any hint: `keyLang` is the touch hint's text key, `keyboardKey` the keyboard
// hint's (empty: the touch one's). Both are looked up in the current language when the level
// starts and written into the sign's two hint texts (InformationSign's mobileTut and windowsTut).
// `touchKeyAfter` names a text that follows the touch hint's (the buttons to press under the
// move's name: "Double Jump" then "\r\nJUMP + JUMP").
#include <string>

#include "engine/core/component.h"

namespace fq {

class SignHint : public Component {
  FQ_COMPONENT(SignHint, Component)
 public:
  std::string keyLang;
  std::string keyboardKey;
  std::string touchKeyAfter;

  void awake() override;
};

}  // namespace fq
