/*
 * Builds the level the HUD tests run in and gives them short ways to reach its parts. The
 * constructor adds the subsystems, loads the HUD template, then creates the scene and nests the
 * HUD under the GUI panel. The lookups go by path from the HUD root and return null when the HUD,
 * the object or the component is absent.
 */
#include "hud/support/hud_level.h"

#include "engine/audio/audio_source.h"
#include "engine/core/templates.h"
#include "engine/render/render_system.h"
#include "game/persistence/persistence_subsystem.h"

namespace fq::testing {
FQ_REGISTER(EventRecorder) {}
}  // namespace fq::testing

namespace fq::hudtest {

HudLevel::HudLevel(const HudOptions& o) : ui(lv.world.addSubsystem(std::make_unique<UiSystem>())) {
  World& w = lv.world;
  ui.setScreenSize(o.screen);
  w.addSubsystem(std::make_unique<RenderSystem>());
  AudioSubsystem::installNull(w);
  PersistenceSubsystem::install(w, {});
  std::string err;
  EXPECT_TRUE(w.templates().loadFile(std::string(FQ_CONTENT_DIR) + "/templates/HUD.json", err)) << err;

  // The batch stays open until the constructor ends, so maxHealth, useTimer and levelType are
  // filled in within its scope.
  World::ActivationBatch batch(w);
  lv.makeGround();
  lv.makeHero({0, 0.2f}).getComponent<Player>()->maxHealth = o.maxHealth;
  gm = &lv.makeManager();
  lm = &w.createObject("LevelManager").addComponent<LevelManager>();
  lm->useTimer = o.useTimer;
  if (o.levelType) w.createObject("Level").addComponent<LevelMapType>().levelType = *o.levelType;
  GameObject& canvas = w.createObject("MenuCanvas");
  canvas.addComponent<Canvas>();
  gui = &w.createObject("GUI", &canvas);
  gui->addComponent<UiRect>().stretch();
  SpawnParams at;
  at.parent = gui;
  hud = w.instantiate("HUD", at, &err);
  EXPECT_NE(hud, nullptr) << err;
  if (hud) {
    display = hud->getComponent<Menu_GUI>();
    bloodScreen = hud->getComponentInChildren<BloodScreenUI>(true);
  }
}

GameObject* HudLevel::child(const std::string& path) const {
  Transform* t = hud ? hud->transform().find(path) : nullptr;
  return t ? &t->gameObject() : nullptr;
}
UiText* HudLevel::text(const std::string& path) const {
  GameObject* o = child(path);
  return o ? o->getComponent<UiText>() : nullptr;
}
UiImage* HudLevel::image(const std::string& path) const {
  GameObject* o = child(path);
  return o ? o->getComponent<UiImage>() : nullptr;
}
float HudLevel::alpha() const {
  const UiCanvasGroup* g = hud ? hud->getComponent<UiCanvasGroup>() : nullptr;
  // -1 lies outside the range of an alpha, so a missing group fails a check for 0 as well as one
  // for 1.
  return g ? g->alpha : -1;
}

}  // namespace fq::hudtest
