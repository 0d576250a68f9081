/*
 * Connects a component to its owner and world: accessors forward to the game object, while
 * sequences and delayed calls are kept by the world. Apart from the enabled checks, which test for
 * an owner, these methods need the component to be attached already. Delayed calls sit in two
 * world lists, and cancelling or querying looks through both.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace fq {

// Built and registered once, on first use, and never freed, so references to it stay valid.
ComponentType& Component::staticType() {
  static ComponentType& t = []() -> ComponentType& {
    auto* ct = new ComponentType();
    ct->name = "Component";
    ComponentRegistry::get().add(*ct);
    return *ct;
  }();
  return t;
}

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const Time& Component::time() const { return owner_->world().time(); }
const std::string& Component::name() const { return owner_->name(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy() && !owner_->gone_;
}

// The flag is stored first, so a change made while the object is inactive or still being built is
// kept even though the world is not told.
void Component::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  if (!owner_ || destroyed_ || owner_->building_ || !owner_->activeInHierarchy()) return;
  World& w = owner_->world();
  if (e) {
    if (!awoken_) return;  // the object's activation pass will enable it
    w.enableComponent(*this);
  } else {
    w.disableComponent(*this);
  }
}

SequenceId Component::startSequence(Sequence s) { return owner_->world().startSequence(*this, std::move(s)); }
void Component::stopSequence(SequenceId id) { owner_->world().stopSequence(id); }
void Component::stopAllSequences() { owner_->world().stopSequencesOf(*this); }

void Component::addCall(const MemberKey& k, void (*call)(Component*, const MemberKey&), double delay, double rate) {
  World& w = owner_->world();
  World::DelayedCall dc;
  dc.owner = Handle<Component>(this);
  dc.key = k;
  dc.call = call;
  // A negative delay counts as zero. invoke() passes a rate of -1, invokeRepeating() its own.
  dc.due = w.time().time + (delay > 0 ? delay : 0);
  dc.rate = rate;
  (w.inCalls_ ? w.callsIncoming_ : w.calls_).push_back(dc);
}

// Marks entries instead of erasing them, so neither list changes size if a running call cancels
// another.
void Component::cancelCalls(const MemberKey& k) {
  World& w = owner_->world();
  for (auto* list : {&w.calls_, &w.callsIncoming_})
    for (auto& c : *list)
      if (c.owner.get() == this && c.key == k) c.cancelled = true;
}

void Component::cancelInvoke() {
  World& w = owner_->world();
  for (auto* list : {&w.calls_, &w.callsIncoming_})
    for (auto& c : *list)
      if (c.owner.get() == this) c.cancelled = true;
}

bool Component::hasCalls(const MemberKey& k) const {
  World& w = owner_->world();
  for (auto* list : {&w.calls_, &w.callsIncoming_})
    for (auto& c : *list)
      if (!c.cancelled && c.owner.get() == this && c.key == k) return true;
  return false;
}

bool Component::isInvoking() const {
  World& w = owner_->world();
  for (auto* list : {&w.calls_, &w.callsIncoming_})
    for (auto& c : *list)
      if (!c.cancelled && c.owner.get() == this) return true;
  return false;
}

// Returns false when the type has no method of that name; nothing is called then.
bool Component::callMethod(std::string_view name, const MethodArg& arg) {
  const MethodInfo* m = type().findMethod(name);
  if (!m) return false;
  m->call(*this, arg);
  return true;
}

}  // namespace fq
