/*
 * Collects the texts drawn in the world's current frame into one JSON array, each with its box in
 * window pixels. Canvas texts already carry a screen box, while world texts are projected through
 * the main camera. Both passes rely on the frame number stored at drawing, so call this after the
 * frame is drawn.
 */
#include "engine/ui/ui_dump.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/ui_widgets.h"

namespace fq {

Json drawnTextsJson(const World& world) {
  std::vector<UiText*> texts;
  world.findObjectsOfType(texts);
  const int64_t latest = world.time().frameCount;
  Json out = Json::array();
  for (UiText* t : texts) {
    // An older stamp means the text was not drawn this frame, for example because it is hidden.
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
  // World texts (speech boxes, signs) in the window's pixels through the main camera.
  std::vector<TextRenderer*> worldTexts;
  world.findObjectsOfType(worldTexts);
  const Camera* cam = Camera::main(world);
  for (TextRenderer* t : worldTexts) {
    // Without a main camera there is no projection, so world texts are left out.
    if (!cam || t->drawnFrame() != latest) continue;
    const Rect r = t->drawnWorldRect();
    // World y points up, so the top-left corner is at y + r.h; min and abs below keep the box
    // positive whichever way the corners land.
    const Vec2 a = cam->worldToScreenPoint({r.x, r.y + r.h});
    const Vec2 b = cam->worldToScreenPoint({r.x + r.w, r.y});
    Color c = t->color;
    out.push_back({{"text", t->text},
                   {"object", t->gameObject().name()},
                   {"x", std::min(a.x, b.x)},
                   {"y", std::min(a.y, b.y)},
                   {"w", std::abs(b.x - a.x)},
                   {"h", std::abs(b.y - a.y)},
                   {"color", {c.r, c.g, c.b, c.a}}});
  }
  return out;
}

}  // namespace fq
