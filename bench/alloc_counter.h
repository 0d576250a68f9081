#pragma once
// Counts heap allocations for a benchmark binary: include it in exactly one .cpp of the benchmark
// (it replaces the global operator new/delete) and read gAllocations around the measured loop.
// Box2D's own allocator and malloc from C libraries are not seen here.
//
// To find where they come from, run the benchmark with FQ_ALLOC_TRACE=FILE: every allocation made
// while the benchmark has tracing switched on (bench::AllocTrace around its measured step) writes
// its call stack to FILE, and tools/alloc_sites.py FILE sums them up by place.
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> gAllocations{0};

namespace fq::bench {

inline int gTraceFd = -2;  // -2: FQ_ALLOC_TRACE not read yet; -1: not tracing
inline bool gTracing = false;
inline thread_local bool gInTrace = false;

inline void recordAllocation() {
  if (!gTracing || gInTrace || gTraceFd < 0) return;
  gInTrace = true;
  void* frames[24];
  const int n = backtrace(frames, 24);
  // Frame 0 is this function and 1 operator new: the caller starts at 2.
  if (n > 2) backtrace_symbols_fd(frames + 2, n - 2, gTraceFd);
  [[maybe_unused]] const ssize_t w = write(gTraceFd, "--\n", 3);
  gInTrace = false;
}

// Switches tracing on for its lifetime when FQ_ALLOC_TRACE names a file.
class AllocTrace {
 public:
  AllocTrace() {
    if (gTraceFd == -2) {
      const char* path = std::getenv("FQ_ALLOC_TRACE");
      gTraceFd = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
      if (gTraceFd >= 0) {
        void* warm[2];
        backtrace(warm, 2);  // its first call loads the unwinder, which allocates
      }
    }
    gTracing = gTraceFd >= 0;
  }
  ~AllocTrace() { gTracing = false; }
  AllocTrace(const AllocTrace&) = delete;
  AllocTrace& operator=(const AllocTrace&) = delete;
};

}  // namespace fq::bench

void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  fq::bench::recordAllocation();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
