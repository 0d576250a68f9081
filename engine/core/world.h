#pragma once
// The world: every live object, the frame, the clocks, sequences and delayed calls, scenes, and the
// engine subsystems (input, physics, drawing, sound) plugged in as Subsystems.
//
// World::step runs one frame in a fixed order (written above its definition in world.cpp). The
// same code runs in the window and headless; headless runs are repeatable bit for bit for the same
// seed and input, because real time advances by the frame's nominal duration.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene_registry.h"
#include "engine/core/sequence.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"

namespace fq {

constexpr int kPersistentScene = -1;

// An engine service with a part in the frame. Every hook is optional.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void frameBegin(World&) {}                 // step 1: sample input
  virtual void physicsStep(World&, float /*dt*/) {}  // step 2, after fixedUpdate
  virtual void afterUpdate(World&) {}                // end of step 4, before lateUpdate (sync moved colliders)
  virtual void afterLateUpdate(World&) {}            // end of step 5 (sound, animation bookkeeping)
  virtual void draw(World&) {}                       // step 6
  virtual void frameEnd(World&) {}                   // after step 7 (flush stores)
  virtual void sceneUnloading(World&) {}
  virtual void sceneLoaded(World&) {}
};

struct SceneInfo {
  int handle = 0;  // unique per load
  int buildIndex = -1;
  std::string name;
  std::string path;
  bool valid() const { return handle != 0; }
};

class AsyncSceneLoad {
 public:
  float progress() const { return progress_; }  // 0..0.9 while loading, 1 when done
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  bool allowSceneActivation = true;

 private:
  friend class World;
  const SceneDef* def = nullptr;
  std::shared_ptr<void> prepared;
  int framesWaited = 0;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

// Time-scale requests by owner (pause, slow motion, advert, focus, the game's own writes). The
// effective scale is the smallest request, 1 when there are none; releasing a request restores what
// the others ask for. Master volume works the same way, multiplied by the settings volume.
//
// A scene load drops the scene's own requests; one made with `acrossScenes` (focus, an advert on
// screen) stands until its owner releases it.
class Arbiter {
 public:
  void request(std::string_view who, float value, bool acrossScenes = false);
  void release(std::string_view who);
  // Drops every request except those made across scenes.
  void clearScene();
  float value() const;
  bool has(std::string_view who) const;
  bool any() const { return !requests_.empty(); }

 private:
  struct Request {
    std::string who;
    float value;
    bool acrossScenes;
  };
  std::vector<Request> requests_;
};

struct SpawnParams {
  std::optional<Vec3> position;
  std::optional<float> rotation;
  GameObject* parent = nullptr;
  bool worldPositionStays = false;
  const std::vector<FieldOverride>* overrides = nullptr;
  const FieldContext* context = nullptr;  // resolves references in overrides
  bool inactive = false;                  // spawn with the root inactive
};

class World {
 public:
  explicit World(uint64_t seed = 1);
  ~World();
  World(const World&) = delete;

  // ---- objects ----
  GameObject& createObject(std::string name, GameObject* parent = nullptr, bool active = true);
  // Spawns a template; returns null (and fills error, or logs it) if the template is broken.
  GameObject* instantiate(const TemplateDef& def, const SpawnParams& params = {}, std::string* error = nullptr);
  GameObject* instantiate(std::string_view templateName, const SpawnParams& params = {}, std::string* error = nullptr);
  // Copies a live object's authored state: name, tag, layer, active flag, transform, authored
  // components' fields and children; references into the copied tree point at the copies.
  GameObject* clone(const GameObject& src, const SpawnParams& params = {});
  void destroy(GameObject* o, double delay = 0);
  void destroy(Component* c);
  // Gone at once: handles read as absent, onDisable/onDestroy run now. Memory is kept to frame end.
  void destroyImmediate(GameObject* o);
  // Keeps the object's root alive across scene changes.
  void dontDestroyOnLoad(GameObject* o);

  TemplateLibrary& templates() { return templates_; }
  // Turns a template's layer entry (a name or number) into a layer index; set by the physics table.
  std::function<int(std::string_view)> layerByName;

  // Applies "Component.field" = value to the first matching component in the object or below it.
  bool applyOverride(GameObject& root, const FieldOverride& o, const FieldContext& ctx, std::string& error);

  // Spawns made while a batch is open are activated together when it closes: every awake first,
  // then every onEnable, in creation order. Scene builds run inside one.
  class ActivationBatch {
   public:
    explicit ActivationBatch(World& w);
    ~ActivationBatch();
    ActivationBatch(const ActivationBatch&) = delete;

   private:
    World& w_;
  };

  // ---- queries over live objects, in creation order ----
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  template <class T>
  void findObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
  // The same components as findObjectsOfType, in the same order, handed to `f` one by one without
  // a list; `f` returns false to stop.
  template <class T, class F>
  void forEachObjectOfType(F&& f, bool includeInactive = false) const;
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  void findObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  size_t objectCount() const;
  template <class F>
  void forEachObject(F&& f) const {
    for (GameObject* o : objects_)
      if (!o->gone_) f(*o);
  }

  // ---- time ----
  const Time& time() const { return time_; }
  void setTimeScale(float s) { timeScale_.request("game", s); }
  Arbiter& timeScale() { return timeScale_; }
  Arbiter& masterVolume() { return volume_; }
  // Whole-game sound hold by owner: while anyone asks (any value), every source and the music
  // stand still; the audio subsystem applies it once a frame.
  Arbiter& soundPause() { return soundPause_; }
  Random& random() { return random_; }
  void setFixedDeltaTime(float dt) { time_.fixedDeltaTime = dt; }

  // Settings a set-up step decided for this run that a recording's header must carry, so that its
  // replay plays the same game ("assist" = "speed=50"). The command line and a replay's own
  // header win over them.
  void setRunNote(std::string key, std::string value) { runNotes_[std::move(key)] = std::move(value); }
  const std::map<std::string, std::string, std::less<>>& runNotes() const { return runNotes_; }

  // ---- the frame ----
  static constexpr float kFrameTime = 1.0f / 60.0f;
  void step(float realDt = kFrameTime);
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // ---- scenes ----
  SceneRegistry& scenes() { return scenes_; }
  // Deferred to the end of the frame. Unknown scenes are logged and ignored.
  bool loadScene(std::string_view name);
  bool loadScene(int buildIndex);
  // Builds at once (used at start-up and by tests).
  bool loadSceneNow(std::string_view name, std::string* error = nullptr);
  std::shared_ptr<AsyncSceneLoad> loadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int buildIndex);
  const SceneInfo& activeScene() const { return activeScene_; }
  bool sceneChangePending() const { return pendingScene_ != nullptr || pendingAsync_ != nullptr; }
  Event<const SceneInfo&> sceneLoaded;
  Event<const SceneInfo&> sceneUnloading;

  // ---- engine subsystems ----
  template <class T>
  T& addSubsystem(std::unique_ptr<T> s) {
    T& ref = *s;
    size_t id = typeSlot<T>();
    if (byType_.size() <= id) byType_.resize(id + 1, nullptr);
    byType_[id] = &ref;
    subsystems_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* subsystem() const {
    size_t id = typeSlot<T>();
    return id < byType_.size() ? static_cast<T*>(byType_[id]) : nullptr;
  }

  // ---- per-frame trace (one JSON object a frame; subsystems and the game add fields) ----
  // A field added again under the same key replaces the old one (each scene's manager adds its own).
  void addTraceField(std::string key, std::function<Json()> value) {
    for (auto& f : traceFields_)
      if (f.first == key) {
        f.second = std::move(value);
        return;
      }
    traceFields_.push_back({std::move(key), std::move(value)});
  }
  Json traceFrame() const;

  // Broadcast of application focus to every live component that overrides onApplicationFocus.
  void sendApplicationFocus(bool focused);

  // ---- used by Component and the sequence machinery ----
  SequenceId startSequence(Component& owner, Sequence s);
  void stopSequence(SequenceId id);
  void stopSequencesOf(const Component& c);
  void stopSequencesOf(const GameObject& o);
  void queueWait(SequenceRecord* rec, const WaitAwaiter& w);
  size_t runningSequenceCount() const;

  struct DelayedCall {
    Handle<Component> owner;
    Component::MemberKey key;
    void (*call)(Component*, const Component::MemberKey&) = nullptr;
    double due = 0;
    double rate = -1;
    bool cancelled = false;
  };
  std::vector<DelayedCall>& delayedCalls() { return calls_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  template <class T>
  static size_t typeSlot() {
    static const size_t id = nextTypeSlot()++;
    return id;
  }
  static size_t& nextTypeSlot();

  struct HookList {
    std::vector<Component*> items;
    std::vector<Component*> pending;
    std::vector<Component*> scratch;
    bool dirty = false;
  };
  void listComponent(Component& c);
  void prepareList(HookList& l, uint8_t bit);
  void runList(HookList& l, uint8_t bit, void (Component::*hook)());
  void flushStarts();
  void runSequences();
  void runEndOfFrame();
  void runFixedWaits();
  void runDelayedCalls();
  void processDestroys();
  void processSceneChange();
  void beginBuild(GameObject& o);
  void activateTree(GameObject& root);
  void deactivateTree(GameObject& root);
  void collectActive(GameObject& o, std::vector<GameObject*>& out, bool wantActive);
  // Lists for activateTree/deactivateTree, one per nesting level (callbacks activate other trees),
  // kept so that switching a pooled object on and off allocates nothing once warm. A deque, so a
  // deeper level added during a callback never moves the lists still being walked.
  std::vector<GameObject*>& borrowTreeList();
  void returnTreeList();
  std::deque<std::vector<GameObject*>> treeLists_;
  size_t treeListsInUse_ = 0;
  void awakeObjects(const std::vector<GameObject*>& objs);
  void enableObjects(const std::vector<GameObject*>& objs);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void onComponentAttached(Component& c);
  void finishDestroy(GameObject& o, bool notify);
  struct BuildLog {
    struct Fields {
      GameObject* object;
      GameObject* root;
      const TemplateDef* def;
    };
    std::vector<Fields> fields;
    std::vector<std::pair<GameObject*, const std::vector<FieldOverride>*>> overrides;
  };
  GameObject* buildTree(const TemplateDef& def, GameObject* parent, std::string& error, int depth, BuildLog& log,
                        GameObject* tplRoot);
  bool applyBuildLog(const BuildLog& log, std::string& error);
  GameObject* cloneTree(const GameObject& src, GameObject* parent,
                        std::vector<std::pair<const GameObject*, GameObject*>>& map);
  bool buildScene(const SceneDef& def, const std::shared_ptr<void>& prepared, std::string* error);
  void unloadScene();

  Time time_;
  Random random_;
  Arbiter timeScale_;
  Arbiter volume_;
  Arbiter soundPause_;
  std::map<std::string, std::string, std::less<>> runNotes_;
  double fixedAccumulator_ = 0;
  uint64_t nextSequence_ = 0;
  bool quitRequested_ = false;

  std::vector<GameObject*> objects_;  // creation order
  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  std::vector<Handle<GameObject>> destroyQueue_;
  std::vector<Handle<Component>> componentDestroyQueue_;
  struct TimedDestroy {
    Handle<GameObject> target;
    double due;
  };
  std::vector<TimedDestroy> timedDestroys_;
  bool objectsDirty_ = false;

  HookList fixedList_, updateList_, lateList_;
  std::vector<Handle<Component>> startQueue_;
  std::vector<GameObject*> awakening_;  // objects whose awake is running (singleton self-destroy)
  int batchDepth_ = 0;
  int dispatchDepth_ = 0;  // >0 while component code runs
  std::vector<Handle<GameObject>> batched_;

  // sequences
  std::vector<std::unique_ptr<SequenceRecord>> records_;
  std::vector<uint32_t> freeRecords_;
  uint32_t nextSequenceId_ = 0;
  struct Wait {
    uint32_t record;
    SequenceId id;
    WaitKind kind;
    double at;  // time for Seconds/RealSeconds, frame for NextFrame
    bool (*test)(void*);
    void* testState;
  };
  std::vector<Wait> waits_, endWaits_, fixedWaits_, incoming_;
  std::vector<Wait> processing_;
  std::vector<DelayedCall> calls_, callsIncoming_;
  bool inCalls_ = false;
  bool inSequences_ = false;
  bool inEndOfFrame_ = false;
  bool inFixedWaits_ = false;
  std::vector<Wait> incomingEnd_, incomingFixed_;
  void stopRecord(SequenceRecord& r);
  void freeRecord(uint32_t index);
  void resumeRecord(uint32_t index, SequenceId id);

  // scenes
  SceneRegistry scenes_;
  SceneInfo activeScene_;
  const SceneDef* pendingScene_ = nullptr;
  std::shared_ptr<AsyncSceneLoad> pendingAsync_;
  int nextSceneHandle_ = 1;
  int buildingScene_ = 0;

  TemplateLibrary templates_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::vector<void*> byType_;
  std::vector<std::pair<std::string, std::function<Json()>>> traceFields_;
};

struct SequenceRecord {
  World* world = nullptr;
  uint32_t index = 0;
  SequenceId id = 0;
  Handle<Component> owner;
  Handle<GameObject> object;
  Sequence::Handle root;
  std::coroutine_handle<> leaf;
  bool running = false;
  bool stopped = false;
  bool waiting = false;
};

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
  for (GameObject* o : objects_) {
    if (o->gone_ || o->building_ || (!includeInactive && !o->activeInHierarchy())) continue;
    if (T* t = o->getComponent<T>()) return t;
  }
  return nullptr;
}

template <class T, class F>
void World::forEachObjectOfType(F&& f, bool includeInactive) const {
  for (GameObject* o : objects_) {
    if (o->gone_ || o->building_ || (!includeInactive && !o->activeInHierarchy())) continue;
    for (auto& c : o->components_)
      if (T* t = GameObject::match<T>(c.get()))
        if (!f(t)) return;
  }
}

template <class T>
void World::findObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
  for (GameObject* o : objects_) {
    if (o->gone_ || o->building_ || (!includeInactive && !o->activeInHierarchy())) continue;
    o->getComponents<T>(out);
  }
}

}  // namespace fq
