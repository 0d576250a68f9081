/*
 * Finds the world's UiText objects and lists, as a JSON array, those last drawn on a screen canvas
 * in the current frame.
 */
#include "engine/ui/ui_dump.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/ui_widgets.h"

namespace fq {

Json drawnTextsJson(const World& world) {
  std::vector<UiText*> texts;
  world.findObjectsOfType(texts);
  const int64_t latest = world.time().frameCount;
  Json out = Json::array();
  for (UiText* t : texts) {
    // A text that was hidden, emptied or faded out keeps its old box, but with an older frame
    // number.
    if (t->drawnFrame() != latest) continue;
    Rect r = t->drawnScreenRect();
    Color c = t->color;
    out.push_back({{"text", t->text},
                   {"object", t->gameObject().name()},
                   {"x", r.x},
                   {"y", r.y},
                   {"w", r.w},
                   {"h", r.h},
                   {"color", {c.r, c.g, c.b, c.a}}});
  }
  return out;
}

}  // namespace fq
