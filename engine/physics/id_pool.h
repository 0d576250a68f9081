#pragma once
// IdPool: records addressed by index + generation. A released slot is reused before the table
// grows, last released first, and its generation moves on so that old ids read as invalid.
// Records need `uint32_t generation` (starting at 1) and `bool alive`.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fq {

template <class Rec>
class IdPool {
 public:
  // A slot for a new record, marked alive. A reused slot keeps whatever its record held (callers
  // that reuse storage, such as a collider's point lists, rely on that); its generation is current.
  uint32_t acquire() {
    uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<uint32_t>(recs_.size());
      recs_.emplace_back();
      // Room for every slot on the free list: releasing mid-play never allocates.
      if (free_.capacity() < recs_.capacity()) free_.reserve(recs_.capacity());
    }
    recs_[slot].alive = true;
    return slot;
  }

  void release(uint32_t slot) {
    Rec& r = recs_[slot];
    r.alive = false;
    ++r.generation;
    free_.push_back(slot);
  }

  // The live record with this index and generation, or null.
  Rec* find(uint32_t index, uint32_t generation) {
    if (generation == 0 || index >= recs_.size()) return nullptr;
    Rec& r = recs_[index];
    return r.alive && r.generation == generation ? &r : nullptr;
  }
  const Rec* find(uint32_t index, uint32_t generation) const {
    return const_cast<IdPool*>(this)->find(index, generation);
  }

  Rec& operator[](size_t slot) { return recs_[slot]; }
  const Rec& operator[](size_t slot) const { return recs_[slot]; }
  size_t size() const { return recs_.size(); }
  auto begin() { return recs_.begin(); }
  auto end() { return recs_.end(); }
  auto begin() const { return recs_.begin(); }
  auto end() const { return recs_.end(); }

 private:
  std::vector<Rec> recs_;
  std::vector<uint32_t> free_;
};

}  // namespace fq
