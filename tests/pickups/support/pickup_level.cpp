/*
 * Builds the small level the pick-up tests play in. The constructor registers a scene callback and
 * loads it; each reload runs that callback again, giving fresh objects while the stored
 * preferences stay. The test's own build function runs last, when hero, managers and HUD already
 * exist. Play begins only with start(), which runs two frames before StartGame.
 */
#include "pickups/support/pickup_level.h"

#include "engine/ui/ui_widgets.h"
#include "game/flow/level_manager.h"
#include "game/flow/sound_manager.h"
#include "game/menu/game_mode.h"
#include "game/menu/menu_gui.h"
#include "game/persistence/global_value.h"
#include "game/player/controller2d.h"

namespace fq::pickuptest {

FQ_REGISTER(DamageRecorder) {}

GameObject& solid(World& w, Rect r, const char* layer, const char* name) {
  GameObject& g = w.createObject(name);
  g.setLayer(LayerMask::nameToLayer(layer));
  // The rect gives the lower-left corner but the transform is the centre: the ground {-20, -2, 40,
  // 1} sits at (0, -1.5) with its top at y = -1, where the hero's feet are.
  g.transform().setPosition(Vec2{r.x + r.w / 2, r.y + r.h / 2});
  g.addComponent<BoxCollider2D>().size = {r.w, r.h};
  return g;
}

PickupLevel::PickupLevel(LevelOptions o) : level_({.seed = 11}), options_(std::move(o)) {
  GlobalValue::levelPlaying = 1;
  World& w = level_.world();
  // Created here and not in the scene callback, so a reload does not add a second one.
  if (options_.withGameMode) w.createObject("GameMode").addComponent<GameMode>();
  level_.addScene("Level 1", [this](World& world) {
    solid(world, Rect{-20, -2, 40, 1}, "Ground", "Ground");
    GameObject& h = world.createObject("Hero");
    h.setLayer(LayerMask::nameToLayer("Player"));
    h.addComponent<BoxCollider2D>().size = {0.6f, 1.0f};
    h.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    auto& mover = h.addComponent<Controller2D>();
    mover.collisionMask = mover.collisionMaskHorizontal = LayerMask::getMask({"Ground", "Platform"});
    h.addComponent<Player>();
    h.transform().setPosition(Vec2{-10, -0.5f});

    world.createObject("GameManager").addComponent<GameManager>();
    world.createObject("LevelManager").addComponent<LevelManager>();
    world.createObject("Sound").addComponent<SoundManager>();

    GameObject& hud = world.createObject("HUD");
    Menu_GUI& gui = hud.addComponent<Menu_GUI>();
    Handle<UiImage>* stars[3] = {&gui.star1, &gui.star2, &gui.star3};
    for (int i = 0; i < 3; ++i) *stars[i] = &world.createObject("Star", &hud).addComponent<UiImage>();
    if (options_.build) options_.build(world);
  });
  reload();
}

PickupLevel::~PickupLevel() = default;

void PickupLevel::start() {
  frames(2);
  gm().StartGame();
}

}  // namespace fq::pickuptest
