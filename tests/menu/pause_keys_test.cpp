// The pause panel and its keys as a keyboard or pad player meets them: the keys that paused also
// resume, the press that resumes never reaches the hero, and an advert over the panel takes the
// keys for itself.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/game_object.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ad_card.h"
#include "menu/support/menu_level.h"

namespace fq::menutest {
namespace {

// Stands where the input router stands (before the hero, after the UI): it notes every press it
// would have handed to the hero, and pauses on P as the router does.
class RouterProbe : public Component {
  FQ_COMPONENT(RouterProbe, Component)
 public:
  int heroPresses = 0;
  void update() override {
    GameManager* gm = GameManager::Instance.get();
    const InputSubsystem* in = world().subsystem<InputSubsystem>();
    if (!gm || !in || gm->State != GameState::Playing) return;
    const Input& i = in->input;
    for (Key k : {Key::Space, Key::Return, Key::Escape, Key::P})
      if (i.pressed(k)) ++heroPresses;
    if (i.pressed(GamepadButton::Start) || i.pressed(GamepadButton::B) || i.pressed(GamepadButton::A)) ++heroPresses;
    if (i.pressed(Key::P) || i.pressed(Key::Escape) || i.pressed(GamepadButton::Start)) MenuManager::Instance->Pause();
  }
};
FQ_REGISTER(RouterProbe) { b.order(50); }

struct Press {
  const char* name;
  std::optional<Key> key;
  std::optional<GamepadButton> pad;
};

void tap(MenuLevel& l, const Press& p) {
  Input& in = l.world().subsystem<InputSubsystem>()->input;
  if (p.key) in.setKey(*p.key, true);
  if (p.pad) in.setScriptedButton(*p.pad, true);
  l.frames(1);
  if (p.key) in.setKey(*p.key, false);
  if (p.pad) in.setScriptedButton(*p.pad, false);
  l.frames(1);
}

TEST(PauseKeys, ThePauseKeysAndBackResumeAndThePressNeverReachesTheHero) {
  const Press presses[] = {{"Escape", Key::Escape, {}},
                           {"P", Key::P, {}},
                           {"pad Start", {}, GamepadButton::Start},
                           {"pad B (back)", {}, GamepadButton::B},
                           {"Return on RESUME", Key::Return, {}},
                           {"Space on RESUME", Key::Space, {}},
                           {"pad A on RESUME", {}, GamepadButton::A}};
  for (const Press& p : presses) {
    SCOPED_TRACE(p.name);
    MenuLevel l;
    RouterProbe& probe = l.world().createObject("Router").addComponent<RouterProbe>();
    UiButton* resume = l.button("GamePause/Resume");
    resume->onClick.subscribe(nullptr, [] { MenuManager::Instance->Resume(); });
    l.startPlay();
    l.menu().Pause();
    l.frames(2);
    ASSERT_TRUE(l.menu().isPaused());
    tap(l, p);
    EXPECT_FALSE(l.menu().isPaused());
    EXPECT_EQ(l.gm().State, GameState::Playing);
    EXPECT_EQ(l.menu().visiblePanels(), "GUI");
    EXPECT_EQ(probe.heroPresses, 0) << "the press that resumed reached the hero";
  }
}

TEST(PauseKeys, ThePressThatPausesDoesNotResumeInTheSameFrame) {
  for (Press p :
       {Press{"P", Key::P, {}}, Press{"Escape", Key::Escape, {}}, Press{"pad Start", {}, GamepadButton::Start}}) {
    SCOPED_TRACE(p.name);
    MenuLevel l;
    l.world().createObject("Router").addComponent<RouterProbe>();
    l.startPlay();
    tap(l, p);
    EXPECT_TRUE(l.menu().isPaused());
    EXPECT_EQ(l.menu().visiblePanels(), "GamePause");
    tap(l, p);
    EXPECT_FALSE(l.menu().isPaused());
  }
}

TEST(PauseKeys, AnAdvertOverThePanelTakesEscapeAndThePanelStays) {
  MenuLevel l;
  l.startPlay();
  l.menu().Pause();
  l.frames(2);
  GameObject& card = l.world().createObject("AdCard");
  card.addComponent<AdCard>();
  l.frames(1);
  ASSERT_TRUE(AdvertOnScreen(l.world()));
  tap(l, {"Escape", Key::Escape, {}});
  EXPECT_FALSE(AdvertOnScreen(l.world())) << "one Escape closes the advert";
  EXPECT_TRUE(l.menu().isPaused()) << "... and only the advert";
  EXPECT_EQ(l.menu().visiblePanels(), "GamePause");
  tap(l, {"Escape", Key::Escape, {}});
  EXPECT_FALSE(l.menu().isPaused());
}

}  // namespace
}  // namespace fq::menutest
