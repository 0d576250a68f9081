#include "run/support/run_level.h"

#include <unistd.h>

#include "engine/audio/audio_source.h"
#include "engine/backend/audio_null.h"
#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runner.h"
#include "game/flow/sound_manager.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "game/persistence/persistence_subsystem.h"
#include "game/player/controller2d.h"
#include "game/run_state.h"

namespace fq::runtest {

FQ_REGISTER(FakeMenu) {}
FQ_REGISTER(AdCounter) { b.method("AdShow", &AdCounter::AdShow); }

namespace {
int runCounter = 0;
}

RunLevel::RunLevel(const RunOptions& o) {
  folder_ = std::filesystem::temp_directory_path() /
            ("fq_run_" + std::to_string(::getpid()) + "_" + std::to_string(++runCounter));
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  log::setEcho(false);
  log::clearRecent();
  resetRunState();
  world_ = std::make_unique<World>(7);
  World& w = *world_;
  w.addSubsystem(std::make_unique<InputSubsystem>());
  PhysicsWorld::install(w);
  AudioSubsystem::installNull(w);
  PersistenceSubsystem::install(w, folder_);
  GlobalValue::SavedLives(o.lives);
  GlobalValue::levelPlaying = o.levelPlaying;

  SceneDef def;
  def.name = o.scene;
  def.build = [this, o](World& world, const std::shared_ptr<void>&, std::string&) {
    GameObject& g = world.createObject("Ground");
    g.setLayer(LayerMask::nameToLayer("Ground"));
    g.transform().setPosition(Vec2{0, -1});
    g.addComponent<BoxCollider2D>().size = {o.groundHalfWidth * 2, 1};

    GameObject& h = world.createObject("Hero");
    h.setLayer(LayerMask::nameToLayer("Player"));
    auto& box = h.addComponent<BoxCollider2D>();
    box.size = {0.8f, 1.2f};
    h.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    auto& mover = h.addComponent<Controller2D>();
    mover.collisionMask = mover.collisionMaskHorizontal = LayerMask::getMask({"Ground"});
    h.addComponent<Player>();
    h.transform().setPosition(Vec2{0, 0.2f});

    GameManager& gm = world.createObject("GameManager").addComponent<GameManager>();
    LevelManager& lm = world.createObject("LevelManager").addComponent<LevelManager>();
    lm.useTimer = o.useTimer;
    lm.soundTimeLess = AudioClipRef("sounds/time_less.sfx.json");
    lm.soundTimeUp = AudioClipRef("sounds/time_up.sfx.json");
    SoundManager& sm = world.createObject("Sound").addComponent<SoundManager>();
    sm.soundCheckpoint = AudioClipRef("sounds/checkpoint.sfx.json");
    sm.soundGameover = AudioClipRef("sounds/game_over.sfx.json");
    sm.soundGamefinish = AudioClipRef("sounds/level_finish.sfx.json");
    menu_ = &world.createObject("Menu").addComponent<FakeMenu>();
    ads_ = &world.createObject("Ads").addComponent<AdCounter>();
    gm.Trigger_InterstitialADShow.add(&ads_->gameObject(), "AdShow");
    return true;
  };
  w.scenes().add(def);
  scene_ = o.scene;
  reload();
}

void RunLevel::reload() {
  std::string err;
  EXPECT_TRUE(world_->loadSceneNow(scene_, &err)) << err;
}

size_t RunLevel::plays(const std::string& clip) const {
  auto* audio = world_->subsystem<AudioSubsystem>();
  auto* null = audio ? dynamic_cast<NullAudioBackend*>(&audio->backend()) : nullptr;
  if (!null) return 0;
  return null->playCount(clip);
}

RunLevel::~RunLevel() {
  world_.reset();
  resetRunState();
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

void RunLevel::start() {
  frames(2);
  gm().StartGame();
}

void RunLevel::frames(int n) {
  for (int i = 0; i < n; ++i) world_->step();
}

GameObject& makeInstigator(World& w, float x) {
  GameObject& o = w.createObject("Instigator");
  o.transform().setPosition(Vec2{x, 0});
  return o;
}

}  // namespace fq::runtest
