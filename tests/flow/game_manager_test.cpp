// The game manager: the first frames of a level, the listener broadcast, game over and respawn,
// points and coins with their floating texts, the chosen character, and the trace fields.
#include "engine/audio/audio_source.h"
#include "engine/scene/level_build.h"
#include "flow/support/level_fixture.h"
#include "game/flow/floating_text.h"
#include "game/flow/level_manager.h"
#include "game/input/controller_input.h"

namespace fq::testing {
namespace {

// Notes the state that objects see in their update.
class StateProbe : public Component {
  FQ_COMPONENT(StateProbe, Component)
 public:
  // Gains one entry per update, so its size also tells how many frames the probe has run.
  std::vector<GameState> seen;
  void update() override { seen.push_back(GameManager::Instance->State); }
};
FQ_REGISTER(StateProbe) { b.order(500); }

// Plays the part of the character choice made in the menus. An empty template name means that
// nothing was picked, and the level's own hero stays.
class FakeHolder : public Component, public ICharacterHolder {
  FQ_COMPONENT(FakeHolder, Component)
 public:
  TemplateRef picked;
  const TemplateRef& PickedCharacter() const override { return picked; }
};
FQ_REGISTER(FakeHolder) {}

// Tells whether a hero has woken: it builds its audio sources at that moment, so a hidden copy has
// none and a hero woken twice would have too many.
size_t audioSources(const GameObject& o) {
  std::vector<AudioSource*> v;
  o.getComponents(v);
  return v.size();
}

TEST(GameManagerTest, MenuDuringTheFirstFrameThenPlayingAndNoPlayBeforeStartGame) {
  Level lv;
  EventRecorder* rec;
  StateProbe* probe;
  {
    // Groups the objects so that hero, manager, recorder and probe are all there before they come
    // into play.
    World::ActivationBatch batch(lv.world);
    lv.makeHero({0, 0});
    lv.makeManager();
    rec = &lv.makeRecorder();
    probe = &lv.world.createObject("Probe").addComponent<StateProbe>();
  }
  lv.frames(1);
  ASSERT_EQ(probe->seen.size(), 1u);
  // The probe sees the menu state in its first update, and the manager has switched to Playing by
  // the time the frame is over.
  EXPECT_EQ(probe->seen[0], GameState::Menu);
  EXPECT_EQ(GameManager::Instance->State, GameState::Playing);
  // Half a second, well short of the 1.5 s after which play would start by itself.
  lv.frames(30);
  EXPECT_TRUE(rec->heard.empty()) << "nobody hears IPlay before StartGame";
  EXPECT_FALSE(lv.hero()->isPlaying);

  GameManager::Instance->StartGame();
  EXPECT_EQ(rec->count("IPlay"), 1);
  EXPECT_TRUE(lv.hero()->isPlaying);
  EXPECT_TRUE(log::contains(log::Level::Error, "no LevelManager")) << "a level without one starts, but says so";
}

TEST(GameManagerTest, WithoutAnInLevelMenuPlayStartsAfterTheStartScreensTime) {
  Level lv;
  EventRecorder* rec;
  {
    World::ActivationBatch batch(lv.world);
    lv.makeHero({0, 0});
    lv.makeManager();
    rec = &lv.makeRecorder();
  }
  // 88 frames are 1.47 s and the three that follow make 1.52 s, so the two checks close in on the
  // 1.5 s mark from both sides.
  lv.frames(1 + 88);  // the first frame, then just short of 1.5 s
  EXPECT_EQ(rec->count("IPlay"), 0);
  EXPECT_FALSE(lv.hero()->isPlaying);
  lv.frames(3);
  EXPECT_EQ(rec->count("IPlay"), 1);
  EXPECT_TRUE(lv.hero()->isPlaying);
  // Two more seconds, enough for a start that wrongly repeats to show up.
  lv.frames(120);
  EXPECT_EQ(rec->count("IPlay"), 1) << "once";

  // A level whose play was started early by someone else is not started a second time.
  Level early;
  EventRecorder* rec2;
  {
    World::ActivationBatch batch(early.world);
    early.makeHero({0, 0});
    early.makeManager();
    rec2 = &early.makeRecorder();
  }
  early.frames(2);
  // The static instance now names the second level's manager. Starting by hand at frame 2 leaves
  // its timed start pending, and the 120 frames that follow run past it.
  GameManager::Instance->StartGame();
  early.frames(120);
  EXPECT_EQ(rec2->count("IPlay"), 1);
}

TEST(GameManagerTest, StartGameCollectsActiveListenersOnlyOnce) {
  Level lv;
  GameManager& gm = lv.build();
  EventRecorder& active = lv.makeRecorder("On");
  // Made inactive, so the search that StartGame does for listeners must pass it over.
  EventRecorder& inactive = lv.makeRecorder("Off", false);
  lv.frames(2);
  gm.AddListener(&active);  // already listed before StartGame: no duplicate
  gm.StartGame();
  EXPECT_EQ(active.count("IPlay"), 1);
  EXPECT_TRUE(inactive.heard.empty());
  gm.Gamepause();
  EXPECT_EQ(gm.State, GameState::Pause);
  gm.UnPause();
  EXPECT_EQ(gm.State, GameState::Playing);
  EXPECT_EQ(active.heard, (std::vector<std::string>{"IPlay", "IPause", "IUnPause"}));
  // After removal the second pause goes unheard, and the count stays at the one from before.
  gm.RemoveListener(&active);
  gm.Gamepause();
  EXPECT_EQ(active.count("IPause"), 1);
}

TEST(GameManagerTest, BroadcastSkipsNewcomersAndLongGoneListenersButReachesThoseDyingThisFrame) {
  Level lv;
  GameManager& gm = lv.build();
  lv.frames(2);
  // StartGame is not called in this test, as it would collect the recorders by itself. They are
  // listed by hand, with the adder first, so that its additions happen before the broadcast
  // reaches the others.
  EventRecorder& adder = lv.makeRecorder("Adder");
  EventRecorder& dyingNow = lv.makeRecorder("DyingNow");
  EventRecorder& goneBefore = lv.makeRecorder("GoneBefore");
  EventRecorder* newcomer = nullptr;
  gm.AddListener(&adder);
  gm.AddListener(&goneBefore);
  gm.AddListener(&dyingNow);
  adder.onEvent = [&](const char*) {
    // Does its work on the first event alone; without this check the later UnPause would add
    // another 40 fillers and a new newcomer.
    if (newcomer) return;
    // Spawning and listing while the broadcast runs (the list may reallocate under it).
    for (int i = 0; i < 40; ++i) gm.AddListener(&lv.makeRecorder("Filler"));
    newcomer = &lv.makeRecorder("Newcomer");
    gm.AddListener(newcomer);
  };
  lv.world.destroy(&goneBefore.gameObject());
  lv.frames(1);                              // goneBefore is really gone now
  lv.world.destroy(&dyingNow.gameObject());  // deferred to the end of this frame

  // No frame has run since dyingNow was destroyed, so it is still a whole object, while goneBefore
  // has left a dead entry in the list that the broadcast must step over.
  gm.Gamepause();
  EXPECT_EQ(adder.count("IPause"), 1);
  EXPECT_EQ(dyingNow.count("IPause"), 1) << "its object lives until the frame ends";
  ASSERT_NE(newcomer, nullptr);
  EXPECT_TRUE(newcomer->heard.empty()) << "added during the broadcast";
  // What was added during one broadcast is an ordinary listener for the next.
  gm.UnPause();
  EXPECT_EQ(newcomer->count("IUnPause"), 1);
}

TEST(GameManagerTest, GameOverTwiceBroadcastsOnceAndRespawnsAFreshHero) {
  Level lv;
  GameManager& gm = lv.build({2, 3});
  EventRecorder& rec = lv.makeRecorder();
  lv.frames(2);
  gm.StartGame();
  Player* first = lv.hero();
  ASSERT_NE(first, nullptr);
  // Away from the start at (2, 3), so that a respawn at the place of death would be noticed.
  first->transform().setPosition(Vec2{20, 3});
  // The jetpack is something the hero gained during play; the respawned hero is expected to have
  // it too, with its energy at 100.
  first->motion.isJetPackAvailable = true;

  // At the moment of IOnRespawn the new hero must not be listed yet (it lists itself in start).
  bool newHeroListedAtRespawn = true;
  Vec2 spawnedAt{-1, -1};  // where the new hero stands when the respawn is announced
  rec.onEvent = [&](const char* e) {
    // Compares the text; comparing the bare character pointers would compare addresses.
    if (std::string_view(e) != "IOnRespawn") return;
    spawnedAt = gm.Player->transform().position2();
    newHeroListedAtRespawn = false;
    for (auto& h : gm.listeners)
      if (h.get() == static_cast<IListener*>(gm.Player.get())) newHeroListedAtRespawn = true;
  };
  gm.GameOver();
  gm.GameOver();
  EXPECT_EQ(rec.count("IGameOver"), 1);
  EXPECT_EQ(gm.State, GameState::GameOver);

  // 1.4 s and then 0.2 s more bracket the respawn at 1.5 s.
  lv.seconds(1.4);
  EXPECT_EQ(lv.hero(), first) << "no respawn before 1.5 s";
  lv.seconds(0.2);
  Player* second = lv.hero();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(gm.State, GameState::Playing);
  EXPECT_EQ(rec.count("IOnRespawn"), 1);
  EXPECT_FALSE(newHeroListedAtRespawn);
  EXPECT_EQ(spawnedAt, (Vec2{2, 3})) << "no checkpoint: the level's start";
  EXPECT_TRUE(second->isPlaying);
  EXPECT_TRUE(second->motion.isJetPackAvailable);
  EXPECT_FLOAT_EQ(second->motion.jetpackEnegry, 100);
  EXPECT_EQ(lv.world.findObjectOfType<Player>(), second) << "the dead hero is gone";

  bool listed = false;
  for (auto& h : gm.listeners) listed = listed || h.get() == static_cast<IListener*>(second);
  EXPECT_TRUE(listed) << "the new hero lists itself when it starts";

  // The hidden copy never woke, so neither it nor the new hero carries extra run-time parts.
  ASSERT_TRUE(gm.clonePlayer);
  EXPECT_FALSE(gm.clonePlayer->activeSelf());
  EXPECT_EQ(audioSources(*gm.clonePlayer), 0u);
  EXPECT_GT(audioSources(second->gameObject()), 0u) << "the new hero woke once and built its sources";

  // Second death, at a checkpoint: the copies do not grow.
  const size_t perHero = audioSources(second->gameObject());
  GameObject& cp = lv.world.createObject("Checkpoint");
  cp.transform().setPosition(Vec2{40, 5});
  // A checkpoint takes precedence over the level's start. The recorder's callback is still set, so
  // spawnedAt is written again on this second respawn.
  gm.currentCheckpoint = &cp;
  gm.GameOver();
  lv.seconds(1.6);
  ASSERT_NE(lv.hero(), second);
  EXPECT_EQ(spawnedAt, (Vec2{40, 5}));
  EXPECT_EQ(audioSources(lv.hero()->gameObject()), perHero);
}

TEST(GameManagerTest, KillPlayerRunsTheGameOverPathOnce) {
  Level lv;
  GameManager& gm = lv.build();
  LevelManager& lm = lv.world.createObject("LevelManager").addComponent<LevelManager>();
  EventRecorder& rec = lv.makeRecorder();
  lv.frames(2);
  gm.StartGame();
  lm.KillPlayer();
  // The second kill comes while the state is already GameOver and must not broadcast again.
  lm.KillPlayer();
  EXPECT_EQ(gm.State, GameState::GameOver);
  EXPECT_EQ(rec.count("IGameOver"), 1);
}

// Prepares a level in which scoring can show its texts: the template must be registered and named
// in the manager, or there would be nothing to create.
class ScoreTest : public ::testing::Test {
 protected:
  Level lv;
  GameManager* gm = nullptr;
  void SetUp() override {
    TemplateDef ft;
    ft.name = "FloatingText";
    ft.components.push_back({"FloatingText", Json::object()});
    lv.world.templates().add(ft);
    gm = &lv.build();
    gm->FloatingText.name = "FloatingText";
    // Brings the manager from Menu to Playing, since texts are shown in no other state.
    lv.frames(2);
  }
  // Collects the texts in the order the world finds them; the test below relies on the coin's text
  // coming before the enemy's.
  std::vector<FloatingText*> texts() const {
    std::vector<FloatingText*> v;
    lv.world.findObjectsOfType(v);
    return v;
  }
};

TEST_F(ScoreTest, PointsAndCoinsShowTheirTextsInTheirColours) {
  GameObject& coin = lv.world.createObject("Coin");
  // Uses a z other than 0, so that the check after AddCoin would also catch a position restored in
  // two dimensions.
  coin.transform().setPosition(Vec3{3.25f, -1.5f, 0.5f});
  gm->AddCoin(5, coin.transform());
  EXPECT_EQ(gm->Coin, 5);
  EXPECT_EQ(coin.transform().position(), (Vec3{3.25f, -1.5f, 0.5f})) << "the coin ends where it was";
  GameObject& enemy = lv.world.createObject("Enemy");
  enemy.transform().setPosition(Vec2{-4, 2});
  gm->AddPoint(100, enemy.transform());
  EXPECT_EQ(gm->Point, 100);

  auto shown = texts();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->text(), "+5");
  EXPECT_EQ(shown[0]->color(), GameManager::kCoinColor);
  // The coin's text stands 0.7 to the right of the coin, at x = 3.95, whereas the point text
  // further down appears exactly at the enemy.
  EXPECT_FLOAT_EQ(shown[0]->transform().position().x, 3.25f + 0.7f);
  EXPECT_EQ(shown[1]->text(), "+100");
  EXPECT_EQ(shown[1]->color(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(shown[1]->transform().position2(), (Vec2{-4, 2}));
}

TEST_F(ScoreTest, OutsidePlayingScoresCountButShowNoText) {
  GameObject& at = lv.world.createObject("At");
  // Sets the state directly and steps no frame, so nothing changes it between the calls. Four
  // states at 10 points and 1 coin apiece give the 40 and 4 below.
  for (GameState s : {GameState::Pause, GameState::Menu, GameState::GameOver, GameState::Success}) {
    gm->State = s;
    gm->AddPoint(10, at.transform());
    gm->AddCoin(1, at.transform());
  }
  EXPECT_EQ(gm->Point, 40);
  EXPECT_EQ(gm->Coin, 4);
  EXPECT_TRUE(texts().empty());
}

// Covers a pick that replaces the hero in water and on the ground, a holder with no pick, and a
// level with no holder. The wanted ID tells who is in play: 2 for the chosen character, 1 for the
// level's own.
TEST(GameManagerTest, ChosenCharacterReplacesTheSceneHeroAndKeepsItInWater) {
  struct Case {
    bool holder;
    const char* picked;
    PlayerState sceneState;
    int wantId;
  };
  for (const Case& c : {Case{true, "Hero2", PlayerState::Water, 2}, Case{true, "Hero2", PlayerState::Ground, 2},
                        Case{true, "", PlayerState::Water, 1}, Case{false, "", PlayerState::Ground, 1}}) {
    SCOPED_TRACE(std::string(c.picked) + (c.holder ? " with holder" : " without holder"));
    Level lv;
    TemplateDef hero2;
    hero2.name = "Hero2";
    for (const char* t : {"BoxCollider2D", "Controller2D", "Player"}) hero2.components.push_back({t, Json::object()});
    // Player is pushed last, so back() is the component that takes the ID.
    hero2.components.back().fields = {{"ID", 2}};
    lv.world.templates().add(hero2);
    Player* sceneHero;
    {
      World::ActivationBatch batch(lv.world);
      if (c.holder) lv.world.createObject("Holder").addComponent<FakeHolder>().picked.name = c.picked;
      sceneHero = lv.makeHero({5, 1}).getComponent<Player>();
      // Set before the manager comes into play, because the replacement takes over the state that
      // the placed hero has at that moment.
      sceneHero->PlayerState = c.sceneState;
      lv.makeManager();
    }
    // No frame has been stepped: the exchange is complete as soon as the batch closes.
    Player* p = lv.hero();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ID, c.wantId);
    EXPECT_EQ(p->PlayerState, c.sceneState);
    EXPECT_EQ(p->transform().position2(), (Vec2{5, 1}));
    std::vector<Player*> all;
    lv.world.findObjectsOfType(all);
    EXPECT_EQ(all.size(), 1u) << "one hero in play";
    // Taking over the state alone is not enough; the new hero must also move at its own water
    // speed, which the check on moveSpeed shows.
    if (c.sceneState == PlayerState::Water && c.wantId == 2) {
      EXPECT_FLOAT_EQ(p->moveSpeed, p->WaterZoneParameter.moveSpeed) << "water tuning applied";
    }
  }
}

// A level's map may ask things of its hero (this level's hero slides down walls). The chosen
// character put in its place must be asked the same, and so must the copy it respawns from, or
// the level plays differently when reached through the menus than when opened on its own. A map
// setting the chosen character cannot take keeps the level's own hero.
TEST(GameManagerTest, TheChosenCharacterTakesTheMapsSettingsOfThePlacedHero) {
  // heroSettings are the overrides the map puts on its hero. Keeping them as data lets one level
  // be built three times with different demands.
  struct Case {
    const char* name;
    std::vector<PropertyOverride> heroSettings;
    int wantId;
    bool wantSlide;
  };
  PropertyValue yes{PropertyType::Bool, true};
  PropertyValue two{PropertyType::Float, 2.0};
  // The third case fails on purpose: the chosen character has no Rigidbody2D to take gravityScale.
  // The level's own hero then stays, with ID 1, and still has its wall slide from the same
  // overrides.
  const std::vector<Case> cases = {
      {"a setting", {{"Player", "allowSlideWall", yes}}, 2, true},
      {"no setting", {}, 2, false},
      {"one it cannot take", {{"Player", "allowSlideWall", yes}, {"Rigidbody2D", "gravityScale", two}}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level lv;
    for (int id : {1, 2}) {
      TemplateDef hero;
      hero.name = "Hero" + std::to_string(id);
      std::vector<const char*> parts = {"BoxCollider2D", "Controller2D", "Player"};
      // Inserted at the front to keep Player last, since the ID goes to the last component. This
      // extra part is the one difference in make-up between the two heroes.
      if (id == 1) parts.insert(parts.begin(), "Rigidbody2D");
      for (const char* t : parts) hero.components.push_back({t, Json::object()});
      hero.components.back().fields = {{"ID", id}};
      lv.world.templates().add(hero);
    }
    TemplateDef manager;
    manager.name = "Manager";
    manager.components.push_back({"GameManager", Json::object()});
    lv.world.templates().add(manager);
    auto level = std::make_shared<LevelData>();
    level->fileName = "inline.tmj";
    level->width = level->height = 10;
    level->tileWidth = level->tileHeight = 32;
    level->pixelsPerUnit = 32;
    PlacedObject hero;
    hero.id = 1;
    hero.name = "Player";
    hero.templateName = "Hero1";
    hero.shape = PlacedObject::Shape::Point;
    hero.position = {5, 1};
    hero.overrides = c.heroSettings;
    // Copied from the hero for its shape and position. The overrides have to be cleared, as they
    // address components that the manager's object does not have.
    PlacedObject gm = hero;
    gm.id = 2;
    gm.name = "GameManager";
    gm.templateName = "Manager";
    gm.overrides.clear();
    level->objects = {hero, gm};
    SceneDef def;
    def.name = "Inline";
    // Holds the level and the case by reference, which is fine because the scene is loaded within
    // this same pass of the loop. The holder is created before the level is built, so that the
    // manager can find it when it wakes.
    def.build = [&](World& w, const std::shared_ptr<void>&, std::string& err) {
      w.createObject("Holder").addComponent<FakeHolder>().picked.name = "Hero2";
      std::vector<std::string> errors;
      const bool ok = buildLevel(w, level, errors);
      // Passes on the first message alone, which is what the failed assertion prints.
      if (!errors.empty()) err = errors[0];
      return ok;
    };
    lv.world.scenes().add(def);
    std::string error;
    ASSERT_TRUE(lv.world.loadSceneNow("Inline", &error)) << error;
    ASSERT_NE(GameManager::Instance.get(), nullptr);
    Player* p = GameManager::Instance->Player.get();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ID, c.wantId);
    EXPECT_EQ(p->walls.allowSlideWall, c.wantSlide);
    GameObject* copy = GameManager::Instance->clonePlayer.get();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->getComponent<Player>(), nullptr);
    // Checked apart from the hero in play: a setting given to one and not the other would go
    // unnoticed until the first death.
    EXPECT_EQ(copy->getComponent<Player>()->walls.allowSlideWall, c.wantSlide) << "the hero it respawns as";
    std::vector<Player*> all;
    lv.world.findObjectsOfType(all);
    // The hidden copy has a Player too, but the search leaves inactive objects out, so a count of
    // 1 means the replaced hero is gone.
    EXPECT_EQ(all.size(), 1u) << "one hero in play";
  }
}

TEST(GameManagerTest, TraceCarriesTheHeroStateAndScore) {
  Level lv;
  GameManager& gm = lv.build({1.5f, 2});
  lv.frames(2);
  // Written straight to the fields, with different values, so that points and coins swapped in the
  // trace would show.
  gm.Point = 70;
  gm.Coin = 3;
  Json t = lv.world.traceFrame();
  EXPECT_EQ(t["state"], "Playing");
  EXPECT_EQ(t["points"], 70);
  EXPECT_EQ(t["coins"], 3);
  ASSERT_TRUE(t["hero"].is_object());
  // Checks that the keys exist; the values of most of them depend on how the hero has moved in the
  // two frames.
  for (const char* k : {"x", "y", "vx", "vy", "grounded", "facing"}) EXPECT_TRUE(t["hero"].contains(k)) << k;
  EXPECT_FLOAT_EQ(t["hero"]["x"].get<float>(), 1.5f);
  EXPECT_EQ(t["hero"]["facing"], 1);
}

}  // namespace
}  // namespace fq::testing
