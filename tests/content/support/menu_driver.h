#pragma once
// Drives a running game through its menus as a keyboard player does: steps frames, waits for a
// scene or a panel, taps keys and reads which button is selected. The journeys build on it.
#include <string>

#include "common/temp_folder.h"
#include "engine/input/input.h"
#include "engine/scene/runner.h"

namespace fq::contenttest {

// The run's saves go to a folder of its own, forgotten afterwards.
struct DataFolder {
  test::TempFolder folder;
  DataFolder();
  ~DataFolder();
};

class MenuDriver {
 public:
  explicit MenuDriver(Runner& r) : runner_(r), in_(r.input().input) {}

  void frames(int n);
  // Waits (at most `limit` frames) for the condition; false when it never came.
  template <class F>
  bool waitFor(F cond, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (cond()) return true;
      runner_.stepFrame();
    }
    return cond();
  }
  bool inScene(const std::string& name);
  // Down for two frames, up for two.
  void tap(Key k);
  // The name of the selected button's object; empty when none is selected.
  std::string selectedName();
  // The panel is in this frame's trace of open panels.
  bool panelShown(const char* name);

 protected:
  Runner& runner_;
  Input& in_;
};

}  // namespace fq::contenttest
