/*
 * Drives an object and its named children from a shared controller. Binding comes first: rebind()
 * turns the paths and properties in the clips into index tables, so a frame needs no name lookup.
 * Each advance() then runs the state machine, which calls back into onAnimationEvent(), and
 * applyPose() samples the playing state, and the one being faded from, into per-slot buffers
 * before writing the blended result. The tables match one controller's clips by position, so
 * rebind() has to run after the controller changes and before applyPose().
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/content_root.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace fq {

// After the gameplay updates, so parameters and play() calls made in update show this frame.
FQ_REGISTER(Animator) {
  b.order(1000);
  b.field("controller", &Animator::controllerPath);
  b.field("speed", &Animator::speed);
  b.field("unscaledTime", &Animator::unscaledTime);
}

namespace {

std::string contentPath(const std::string& path) {
  std::filesystem::path p(path);
  if (p.is_relative()) p = contentRoot() / p;
  return p.string();
}

}  // namespace

// The reason for a failure is logged here and not passed on, so callers see only a null pointer.
std::shared_ptr<const AnimatorController> loadAnimatorController(const std::string& path) {
  std::string error;
  auto c = AnimatorController::load(contentPath(path), error);
  if (!c) log::error("Animator: {}", error);
  return c;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::controller(const std::string& path) {
  // The key is the path exactly as given, so two spellings of one file are loaded separately.
  if (auto it = cache_.find(path); it != cache_.end()) return it->second;
  auto c = loadAnimatorController(path);
  // A null result is stored too, which keeps a broken file from being read and reported again.
  cache_.emplace(path, c);
  return c;
}

// ---- Animator

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  // The order matters: rebind() reads the controller from the machine, and applyPose() indexes the
  // tables rebind() builds. With a null controller the tables end up empty and applyPose() returns
  // early.
  machine_.setController(std::move(controller));
  rebind();
  applyPose();
}

void Animator::awake() {
  // A controller set from code before waking wins over controllerPath. It is bound again here, and
  // its pose is next written by advance() or play().
  if (machine_.controller() || controllerPath.empty()) {
    rebind();
    return;
  }
  AnimationLibrary* lib = world().subsystem<AnimationLibrary>();
  setController(lib ? lib->controller(controllerPath) : loadAnimatorController(controllerPath));
}

// Finds or adds the target for a path and returns its index, which stays good while targets_
// grows. A missing child still gets an entry, with a null object, so callers must check the object
// before using it.
int Animator::targetFor(const std::string& path) {
  for (size_t i = 0; i < targets_.size(); ++i)
    if (targets_[i].path == path) return static_cast<int>(i);
  Target t;
  t.path = path;
  Transform* tr = path.empty() ? &transform() : transform().find(path);
  if (tr) {
    t.object = &tr->gameObject();
    t.sprite = tr->gameObject().getComponent<SpriteTarget>();
  } else if (std::find(warned_.begin(), warned_.end(), path) == warned_.end()) {
    // rebind() does not clear warned_, so binding again does not repeat the message.
    warned_.push_back(path);
    log::warning("Animator on \"{}\": no child \"{}\" to animate", gameObject().name(), path);
  }
  targets_.push_back(std::move(t));
  return static_cast<int>(targets_.size() - 1);
}

void Animator::rebind() {
  targets_.clear();
  slots_.clear();
  clipBindings_.clear();
  const AnimatorController* c = machine_.controller();
  if (c) {
    for (const auto& clip : c->clips) {
      ClipBinding cb;
      for (const auto& curve : clip.curves) {
        int t = targetFor(curve.path);
        bool ok = targets_[t].object && (!isColorProperty(curve.property) || targets_[t].sprite);
        if (!ok) {
          if (targets_[t].object) {
            std::string key = "color:" + curve.path;
            if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
              warned_.push_back(key);
              log::warning("Animator on \"{}\": clip \"{}\" colours \"{}\", which has no sprite", gameObject().name(),
                           clip.name, curve.path.empty() ? gameObject().name() : curve.path);
            }
          }
          // The -1 keeps curveSlots in step with clip.curves, as sampleInto() walks both with one
          // index.
          cb.curveSlots.push_back(-1);
          continue;
        }
        // Slots are shared by the controller's clips. If "idle" and "run" both rotate "Body/Arm",
        // both curves get the same slot, and that is what lets a cross-fade blend them.
        auto same = [&](const Slot& s) { return s.target == t && s.property == curve.property; };
        auto it = std::find_if(slots_.begin(), slots_.end(), same);
        if (it == slots_.end()) {
          slots_.push_back({t, curve.property});
          // Taken afresh because push_back may have moved the storage and left the old iterator
          // invalid.
          it = slots_.end() - 1;
        }
        cb.curveSlots.push_back(static_cast<int>(it - slots_.begin()));
      }
      for (const auto& sc : clip.sprites) {
        int t = targetFor(sc.path);
        if (targets_[t].object && !targets_[t].sprite) {
          std::string key = "sprite:" + sc.path;
          if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
            warned_.push_back(key);
            log::warning("Animator on \"{}\": clip \"{}\" swaps sprites on \"{}\", which has no sprite",
                         gameObject().name(), clip.name, sc.path.empty() ? gameObject().name() : sc.path);
          }
        }
        cb.spriteTargets.push_back(targets_[t].sprite ? t : -1);
      }
      clipBindings_.push_back(std::move(cb));
    }
  }
  // One entry per slot, so a slot index from curveSlots is in range for these four buffers.
  current_.assign(slots_.size(), 0);
  previous_.assign(slots_.size(), 0);
  currentSet_.assign(slots_.size(), 0);
  previousSet_.assign(slots_.size(), 0);
}

bool Animator::play(std::string_view state, float normalizedTime) {
  if (!machine_.play(state, normalizedTime)) return false;
  applyPose();
  return true;
}

void Animator::update() { advance(unscaledTime ? time().unscaledDeltaTime : time().deltaTime); }

void Animator::advance(float dt) {
  if (!machine_.controller()) return;
  // A negative speed counts as 0, so time stands still and never runs backwards.
  machine_.update(dt * std::max(0.0f, speed), this);
  // An event may have destroyed us at once.
  if (!alive()) return;
  applyPose();
}

void Animator::onAnimationEvent(const AnimationEvent& event) {
  bool received = false;
  // Index loop: a receiver may add components while we walk them.
  const auto& comps = gameObject().components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (c == this || !c->alive()) continue;
    // The call stands left of the || so that it still happens once an earlier component has
    // received the event.
    received = c->callMethod(event.function, event.argument) || received;
    if (!alive()) return;
  }
  if (!received && std::find(warned_.begin(), warned_.end(), event.function) == warned_.end()) {
    warned_.push_back(event.function);
    log::warning("Animator on \"{}\": animation event \"{}\" has no receiver", gameObject().name(), event.function);
  }
}

// Writes one state's curve values into the slots and marks those it wrote. A state with no clip
// marks nothing, which leaves the channels to the other side of a fade.
void Animator::sampleInto(int state, double elapsed, std::vector<float>& values, std::vector<uint8_t>& written) {
  const AnimatorController* c = machine_.controller();
  int clipIndex = c->states[state].clip;
  if (clipIndex < 0) return;
  const AnimationClip& clip = c->clips[clipIndex];
  const ClipBinding& cb = clipBindings_[clipIndex];
  float t = clip.localTime(elapsed);
  for (size_t i = 0; i < clip.curves.size(); ++i) {
    int s = cb.curveSlots[i];
    if (s < 0) continue;
    values[s] = clip.curves[i].sample(t);
    written[s] = 1;
  }
}

void Animator::applyPose() {
  const AnimatorController* c = machine_.controller();
  if (!c || machine_.currentState() < 0) return;
  // Only the marks are reset. The value buffers keep old numbers, so a value may be read only
  // where its mark is set.
  std::fill(currentSet_.begin(), currentSet_.end(), 0);
  std::fill(previousSet_.begin(), previousSet_.end(), 0);
  sampleInto(machine_.currentState(), machine_.stateTime(), current_, currentSet_);
  // The weight belongs to the current state: fading from 10 to 20 at 0.25 gives 10 + (20 - 10) *
  // 0.25 = 12.5.
  float w = 1;
  if (machine_.fading()) {
    sampleInto(machine_.fadeFromState(), machine_.fadeFromTime(), previous_, previousSet_);
    w = machine_.fadeWeight();
  }
  for (size_t s = 0; s < slots_.size(); ++s) {
    if (!currentSet_[s] && !previousSet_[s]) continue;
    // A channel only one side animates follows that side; both blend by the fade's weight.
    float v = currentSet_[s] && previousSet_[s] ? previous_[s] + (current_[s] - previous_[s]) * w
              : currentSet_[s]                  ? current_[s]
                                                : previous_[s];
    Target& tg = targets_[slots_[s].target];
    // Looked up on each pass, since an object bound earlier may be gone by now.
    GameObject* o = tg.object.get();
    if (!o) continue;
    Transform& tr = o->transform();
    switch (slots_[s].property) {
      case AnimProperty::PositionX: {
        // Read, change one axis, write back: the other axes keep what game code or another slot
        // gave them.
        Vec3 p = tr.localPosition();
        p.x = v;
        tr.setLocalPosition(p);
        break;
      }
      case AnimProperty::PositionY: {
        Vec3 p = tr.localPosition();
        p.y = v;
        tr.setLocalPosition(p);
        break;
      }
      case AnimProperty::Rotation:
        tr.setLocalRotation(v);
        break;
      case AnimProperty::ScaleX: {
        Vec3 sc = tr.localScale();
        sc.x = v;
        tr.setLocalScale(sc);
        break;
      }
      case AnimProperty::ScaleY: {
        Vec3 sc = tr.localScale();
        sc.y = v;
        tr.setLocalScale(sc);
        break;
      }
      case AnimProperty::ColorR:
      case AnimProperty::ColorG:
      case AnimProperty::ColorB:
      case AnimProperty::ColorA: {
        SpriteTarget* sp = tg.sprite.get();
        if (!sp) break;
        Color col = sp->color();
        // Relies on ColorR to ColorA being consecutive in AnimProperty and in this order: ColorB
        // is two after ColorR, so it picks ch[2], the blue channel.
        float* ch[] = {&col.r, &col.g, &col.b, &col.a};
        *ch[static_cast<int>(slots_[s].property) - static_cast<int>(AnimProperty::ColorR)] = v;
        sp->setColor(col);
        break;
      }
      case AnimProperty::Count:
        break;
    }
  }
  // Sprites switch with the state entered, not blended.
  int clipIndex = c->states[machine_.currentState()].clip;
  // A state with no clip leaves the last sprite showing.
  if (clipIndex < 0) return;
  const AnimationClip& clip = c->clips[clipIndex];
  const ClipBinding& cb = clipBindings_[clipIndex];
  float t = clip.localTime(machine_.stateTime());
  for (size_t i = 0; i < clip.sprites.size(); ++i) {
    int ti = cb.spriteTargets[i];
    if (ti < 0) continue;
    Target& tg = targets_[ti];
    SpriteTarget* sp = tg.sprite.get();
    if (!sp) continue;
    const std::string& name = clip.sprites[i].keys[clip.sprites[i].keyAt(t)].sprite;
    // Compares addresses, not text. The names live in the controller's clips, which stay put while
    // it is in use, and rebind() drops the remembered pointers along with the targets.
    if (tg.shownSprite == &name) continue;
    tg.shownSprite = &name;
    sp->setSprite(name);
  }
}

}  // namespace fq
