/*
 * Hands out registry slots and takes them back. A constructor reuses the most recently freed slot
 * or appends a new one. releaseSlot clears the entry, changes its generation and puts the slot on
 * the free list, so handles to the previous owner don't match the next one.
 */
#include "engine/core/object.h"

namespace fq {
namespace detail {
namespace {
std::vector<uint32_t>& freeSlots() {
  static std::vector<uint32_t> f;
  return f;
}
}  // namespace
std::vector<Slot>& slots() {
  static std::vector<Slot> s = [] {
    std::vector<Slot> v;
    v.reserve(4096);
    v.push_back({});  // slot 0 is never used, so a zero handle is always absent
    return v;
  }();
  return s;
}
}  // namespace detail

Object::Object() {
  auto& s = detail::slots();
  auto& f = detail::freeSlots();
  if (!f.empty()) {
    slot_ = f.back();
    f.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(s.size());
    s.push_back({});
  }
  s[slot_].object = this;
  gen_ = s[slot_].generation;
}

Object::~Object() { releaseSlot(); }

bool Object::alive() const { return detail::slotAlive(slot_, gen_); }

void Object::releaseSlot() {
  auto& s = detail::slots();
  // Makes a second call harmless: after an early release, the destructor finds another generation
  // and returns.
  if (slot_ == 0 || slot_ >= s.size() || s[slot_].generation != gen_ || s[slot_].object != this) return;
  s[slot_].object = nullptr;
  s[slot_].generation++;
  // Generation 0 is skipped on wrap-around, since unset handles carry it.
  if (s[slot_].generation == 0) s[slot_].generation = 1;
  detail::freeSlots().push_back(slot_);
}

}  // namespace fq
