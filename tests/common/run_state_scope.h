#pragma once
// Puts the game's run state back (resetRunState) when made and when gone. Declared before a
// harness's world, it runs before that world is built and after it is destroyed, as the reset
// requires.
#include "game/run_state.h"

namespace fq::test {

struct RunStateScope {
  RunStateScope() { resetRunState(); }
  ~RunStateScope() { resetRunState(); }
  RunStateScope(const RunStateScope&) = delete;
  RunStateScope& operator=(const RunStateScope&) = delete;
};

}  // namespace fq::test
