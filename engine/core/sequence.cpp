#include "engine/core/sequence.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/log.h"

namespace fq {
namespace detail {
namespace {
// Size classes of 64 bytes up to 4 KiB; larger frames go to the heap. Freed frames are kept for
// reuse, so a sequence started every frame allocates nothing once warmed up.
constexpr size_t kClass = 64;
constexpr size_t kClasses = 64;
struct FramePool {
  std::vector<void*> free[kClasses];
  ~FramePool() {
    for (auto& list : free)
      for (void* p : list) std::free(p);
  }
};
FramePool& pool() {
  static FramePool p;
  return p;
}
}  // namespace

void* allocFrame(size_t size) {
  size_t c = (size + kClass - 1) / kClass;
  if (c == 0 || c > kClasses) {
    void* p = std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
  }
  auto& list = pool().free[c - 1];
  if (!list.empty()) {
    void* p = list.back();
    list.pop_back();
    return p;
  }
  void* p = std::malloc(c * kClass);
  if (!p) throw std::bad_alloc();
  return p;
}

void freeFrame(void* p, size_t size) {
  size_t c = (size + kClass - 1) / kClass;
  if (c == 0 || c > kClasses) {
    std::free(p);
    return;
  }
  pool().free[c - 1].push_back(p);
}
}  // namespace detail

void Sequence::promise_type::unhandled_exception() {
  // Failures inside game logic are reported, never thrown across components.
  try {
    throw;
  } catch (const std::exception& e) {
    log::error("sequence stopped by an exception: {}", e.what());
  } catch (...) {
    log::error("sequence stopped by an unknown exception");
  }
}

}  // namespace fq
