/*
 * Builds the small level that the run tests play in. The constructor writes the preferences,
 * registers a scene builder and loads it; each later load runs the builder again, giving new
 * objects while the preferences stay. Tests then call start() to bring the level into play, and
 * reach the managers through their static instances.
 */
#include "run/support/run_level.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/colliders.h"
#include "game/flow/sound_manager.h"
#include "game/persistence/global_value.h"
#include "game/player/controller2d.h"

namespace fq::runtest {

FQ_REGISTER(FakeMenu) {}
FQ_REGISTER(AdCounter) { b.method("AdShow", &AdCounter::AdShow); }

RunLevel::RunLevel(const RunOptions& o) : level_({.seed = 7}), scene_(o.scene) {
  // Written before the load at the end of the constructor, so that the level's objects find these
  // values when they are built.
  GlobalValue::SavedLives(o.lives);
  GlobalValue::levelPlaying = o.levelPlaying;

  // The options are captured by value because reload() can run the builder long after the
  // constructor's argument is gone.
  level_.addScene(o.scene, [this, o](World& world) {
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
    // The ground's top is at -0.5 and the hero's box reaches down to 0.2 - 0.6 = -0.4, so it
    // begins just above the ground and not inside it.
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
    // Set anew on each load, so the notes and the advert count start empty after a reload.
    menu_ = &world.createObject("Menu").addComponent<FakeMenu>();
    ads_ = &world.createObject("Ads").addComponent<AdCounter>();
    gm.Trigger_InterstitialADShow.add(&ads_->gameObject(), "AdShow");
  });
  reload();
}

RunLevel::~RunLevel() = default;

void RunLevel::start() {
  frames(2);
  gm().StartGame();
}

GameObject& makeInstigator(World& w, float x) {
  GameObject& o = w.createObject("Instigator");
  o.transform().setPosition(Vec2{x, 0});
  return o;
}

}  // namespace fq::runtest
