#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence Blink(int n) {
//     for (int i = 0; i < n; ++i) { show(false); co_await seconds(0.1f); show(true); co_await nextFrame(); }
//   }
//   startSequence(Blink(3));
//
// Promises:
// - Starting a sequence runs it at once, inside the starting call, up to its first wait.
// - A sequence stops (its frame is destroyed at its next wait) when its object is deactivated or
//   destroyed, or on stopSequence/stopAllSequences. Disabling the component does not stop it.
// - seconds() waits on scaled game time (frozen at time scale 0); realSeconds() on real time.
//   nextFrame() resumes in the next frame's sequence step; endOfFrame() after this frame's draw;
//   until(pred) is tested once per frame in the sequence step; a wait of 0 seconds resumes in the
//   same frame's sequence step when it was started before that step.
// - A sequence may co_await another Sequence: the inner one runs to completion first, owned by the
//   same component.
// Frames are allocated from a small pool, so steady-state sequences do not touch the heap.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace fq {

class World;
struct SequenceRecord;

namespace detail {
void* allocFrame(size_t size);
void freeFrame(void* p, size_t size);
}  // namespace detail

enum class WaitKind : uint8_t { Seconds, RealSeconds, NextFrame, EndOfFrame, Until, FixedStep };

class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    SequenceRecord* record = nullptr;
    std::coroutine_handle<> continuation;  // the awaiting parent, if nested

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        if (auto c = h.promise().continuation) return c;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    static void* operator new(size_t size) { return detail::allocFrame(size); }
    static void operator delete(void* p, size_t size) { detail::freeFrame(p, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Sequence() { destroy(); }

  bool valid() const { return static_cast<bool>(h_); }
  Handle release() { return std::exchange(h_, {}); }

  // Awaiting a sequence from another one runs it as a nested step.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    h_.promise().record = parent.promise().record;
    h_.promise().continuation = parent;
    return h_;
  }
  void await_resume() const noexcept {}

 private:
  void destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// Identifies a started sequence for stopSequence; 0 means none.
using SequenceId = uint32_t;

struct WaitAwaiter {
  WaitKind kind;
  double amount = 0;
  bool (*test)(void*) = nullptr;  // for Until
  void* testState = nullptr;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h) noexcept;
  void await_resume() const noexcept {}
};

inline WaitAwaiter seconds(double s) { return {WaitKind::Seconds, s}; }
inline WaitAwaiter realSeconds(double s) { return {WaitKind::RealSeconds, s}; }
inline WaitAwaiter nextFrame() { return {WaitKind::NextFrame}; }
inline WaitAwaiter endOfFrame() { return {WaitKind::EndOfFrame}; }
inline WaitAwaiter nextFixedStep() { return {WaitKind::FixedStep}; }

template <class Pred>
struct UntilAwaiter : WaitAwaiter {
  Pred pred;
  explicit UntilAwaiter(Pred p) : WaitAwaiter{WaitKind::Until}, pred(std::move(p)) {}
  bool await_ready() noexcept { return pred(); }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h) noexcept {
    test = [](void* s) { return static_cast<bool>((*static_cast<Pred*>(s))()); };
    testState = &pred;
    WaitAwaiter::await_suspend(h);
  }
};
// Resumes in the first sequence step in which pred() is true (at once if it already is).
template <class Pred>
UntilAwaiter<Pred> until(Pred pred) {
  return UntilAwaiter<Pred>(std::move(pred));
}

}  // namespace fq
