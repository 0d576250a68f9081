/*
 * Pages through the level select by moving one strip sideways. newPosX is the target: 0 for the
 * first page and one step further negative for each page after it. Next and Pre change the target
 * and call BeginSlide, which fades in the black screen and sets sliding; update eases the strip to
 * the target and clears sliding, which lets the next press through. ApplyPageFocus works from the
 * target, so the focus changes as the slide begins.
 */
#include "game/menu/world_1.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/flow/sound_manager.h"
#include "game/menu/black_screen.h"
#include "game/menu/level.h"
#include "game/menu/scene_flow.h"
#include "game/persistence/global_value.h"

namespace fq {

FQ_REGISTER(World_1) {
  b.field("BlockLevel", &World_1::BlockLevel);
  b.field("howManyBlocks", &World_1::howManyBlocks);
  b.field("step", &World_1::step);
  b.field("sliding", &World_1::sliding);
  b.field("smooth", &World_1::smooth);
  b.field("newPosX", &World_1::newPosX);
  b.field("music", &World_1::music);
  b.field("pageText", &World_1::pageText);
  b.method("Next", &World_1::Next);
  b.method("Pre", &World_1::Pre);
  b.method("Show", &World_1::Show);
  b.method("UnlockAllLevels", &World_1::UnlockAllLevels);
}

static constexpr float kFade = 0.35f;

static BlackScreen* blackScreen(World& w) { return w.findObjectOfType<BlackScreen>(); }

void World_1::onEnable() {
  // No clip of its own: the menu's tune goes on (an empty clip would silence it).
  if (!music.empty()) SoundManager::PlayMusic(music);
  log::warning("ON ENALBE");
  ApplyPageFocus();
}

int World_1::CurrentPage() const {
  if (!(step > 0)) return 0;
  // With step 720, a newPosX of -1440 gives page 2. Rounding absorbs small float errors, and the
  // clamp below keeps the page within the count.
  const int page = static_cast<int>(std::lround(-newPosX / step));
  return std::clamp(page, 0, std::max(howManyBlocks - 1, 0));
}

void World_1::BeginSlide() {
  if (BlackScreen* b = blackScreen(world())) b->Show(kFade);
  // Show is the second half of the fade: it hides the black screen again.
  invoke(&World_1::Show, kFade);
  sliding = true;
  SoundManager::Click();
  ApplyPageFocus();
}

void World_1::Next() {
  if (sliding) return;
  const float last = -step * static_cast<float>(howManyBlocks - 1);
  // With three pages of 720, last is -1440: from -720 the target moves to -1440, and from there
  // back to 0.
  if (newPosX <= last)
    newPosX = std::max(last, 0.0f);
  else
    newPosX = std::clamp(newPosX - step, std::min(last, 0.0f), 0.0f);
  BeginSlide();
}

void World_1::Pre() {
  if (sliding) return;
  const float last = -step * static_cast<float>(howManyBlocks - 1);
  if (newPosX >= 0)
    newPosX = std::min(last, 0.0f);
  else
    newPosX = std::clamp(newPosX + step, std::min(last, 0.0f), 0.0f);
  BeginSlide();
}

void World_1::Show() {
  if (BlackScreen* b = blackScreen(world())) b->Hide(kFade);
}

void World_1::update() {
  if (!sliding) return;
  UiRect* strip = BlockLevel.get();
  if (!strip) {
    // The slide has to end even without a strip, or Next and Pre would stay blocked.
    sliding = false;
    return;
  }
  Vec2 p = strip->anchoredPosition();
  // Real time: a time scale left at 0 by someone must not freeze the strip (and with it every
  // later page turn, which waits for the slide to end).
  const float t = std::clamp(smooth * time().unscaledDeltaTime, 0.0f, 1.0f);
  // Covers a share of the remaining way: smooth 10 and a frame of 0.016 s give 0.16, so 720 left
  // becomes about 605. The clamp at 1 keeps a long frame from overshooting.
  p.x += (newPosX - p.x) * t;
  // Easing by shares only creeps closer, so the last 10 units are a snap.
  if (std::fabs(p.x - newPosX) < 10) {
    p.x = newPosX;
    sliding = false;
  }
  strip->setAnchoredPosition(p);
}

void World_1::UnlockAllLevels() {
  // Added as long long so the sum cannot overflow before the cap: 999,500 gives 1,000,500 and is
  // stored as 1,000,000.
  const long long raised = static_cast<long long>(GlobalValue::LevelPass()) + 1000;
  GlobalValue::LevelPass(static_cast<int>(std::min<long long>(raised, 1'000'000)));
  LoadSceneAtOnce(world(), world().activeScene().name);
  SoundManager::Click();
}

void World_1::ApplyPageFocus() {
  const int page = CurrentPage();
  if (UiText* t = pageText.get()) t->setText(fmt::format("{} / {}", page + 1, std::max(howManyBlocks, 1)));
  UiRect* strip = BlockLevel.get();
  if (!strip) return;
  const auto& pages = strip->gameObject().transform().children();
  UiSelectable* first = nullptr;
  for (size_t i = 0; i < pages.size(); ++i) {
    GameObject& pg = pages[i]->gameObject();
    const bool current = static_cast<int>(i) == page;
    if (UiCanvasGroup* g = pg.getComponent<UiCanvasGroup>()) g->interactable = current;
    // No break after the current page, because the pages behind it still need their flag cleared.
    if (!current || first) continue;
    std::vector<Level*> levels;
    pg.getComponentsInChildren(levels);
    for (Level* l : levels)
      if (l->IsOpen())
        if (UiSelectable* s = l->getComponent<UiSelectable>()) {
          // The first open level is the fallback; a highlighted one replaces it and ends the
          // search.
          if (!first || l->IsHighlighted()) first = s;
          if (l->IsHighlighted()) break;
        }
  }
  UiSystem* ui = uiSystemOf(world());
  if (!ui || !first) return;
  // Only move the selection off a level button of another page; the arrows keep theirs.
  UiSelectable* sel = ui->selected();
  if (!sel || sel->getComponent<Level>()) ui->select(first);
}

}  // namespace fq
