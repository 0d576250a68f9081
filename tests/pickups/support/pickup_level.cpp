#include "pickups/support/pickup_level.h"

#include <unistd.h>

#include "engine/audio/audio_source.h"
#include "engine/backend/audio_null.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_widgets.h"
#include "game/flow/level_manager.h"
#include "game/flow/sound_manager.h"
#include "game/menu/game_mode.h"
#include "game/menu/menu_gui.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "game/persistence/persistence_subsystem.h"
#include "game/player/controller2d.h"
#include "game/run_state.h"

namespace fq::pickuptest {

FQ_REGISTER(DamageRecorder) {}

namespace {
int counter = 0;
}

GameObject& solid(World& w, Rect r, const char* layer, const char* name) {
  GameObject& g = w.createObject(name);
  g.setLayer(LayerMask::nameToLayer(layer));
  g.transform().setPosition(Vec2{r.x + r.w / 2, r.y + r.h / 2});
  g.addComponent<BoxCollider2D>().size = {r.w, r.h};
  return g;
}

PickupLevel::PickupLevel(LevelOptions o) : options_(std::move(o)) {
  folder_ = std::filesystem::temp_directory_path() /
            ("fq_pickups_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  log::setEcho(false);
  log::clearRecent();
  resetRunState();
  world_ = std::make_unique<World>(11);
  World& w = *world_;
  w.addSubsystem(std::make_unique<InputSubsystem>());
  PhysicsWorld::install(w);
  AudioSubsystem::installNull(w);
  PersistenceSubsystem::install(w, folder_);
  GlobalValue::levelPlaying = 1;
  if (options_.withGameMode) w.createObject("GameMode").addComponent<GameMode>();

  SceneDef def;
  def.name = "Level 1";
  def.build = [this](World& world, const std::shared_ptr<void>&, std::string&) {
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
    return true;
  };
  w.scenes().add(def);
  reload();
}

void PickupLevel::reload() {
  std::string err;
  EXPECT_TRUE(world_->loadSceneNow("Level 1", &err)) << err;
}

size_t PickupLevel::plays(const std::string& clip) const {
  auto* audio = world_->subsystem<AudioSubsystem>();
  auto* null = audio ? dynamic_cast<NullAudioBackend*>(&audio->backend()) : nullptr;
  return null ? null->playCount(clip) : 0;
}

PickupLevel::~PickupLevel() {
  world_.reset();
  resetRunState();
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

void PickupLevel::start() {
  frames(2);
  gm().StartGame();
}

void PickupLevel::frames(int n) {
  for (int i = 0; i < n; ++i) world_->step();
}

}  // namespace fq::pickuptest
