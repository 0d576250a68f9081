/*
 * Tests the hub that passes focus and quit events to listeners and holds the window's values. Each
 * test gets a new hub; its callbacks append a listener number and the event to one shared list, so
 * a single comparison checks who was called, with what and in which order. The removal tests cover
 * ids, owners, destroyed owners and changes made during a notification.
 */
#include "engine/platform/app_events.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace fq {
namespace {

class AppEventsTest : public ::testing::Test {
 protected:
  AppEvents hub;
  std::vector<std::pair<int, AppEvent>> heard;
  // The returned callback writes to the fixture's list under the given number, which tells
  // listeners apart.
  AppEvents::Callback record(int who) {
    return [this, who](AppEvent e) { heard.push_back({who, e}); };
  }
};

TEST_F(AppEventsTest, FocusChangesReachListenersOncePerChange) {
  hub.addListener(nullptr, record(1));
  EXPECT_TRUE(hub.hasFocus());
  hub.focusGained();  // already focused: nothing to report
  hub.focusLost();
  hub.focusLost();  // the window system often reports this twice (blur + minimise)
  EXPECT_FALSE(hub.hasFocus());
  hub.focusGained();
  // Asking twice must report once, like the focus changes above.
  hub.requestQuit();
  hub.requestQuit();
  EXPECT_TRUE(hub.quitRequested());
  const std::vector<std::pair<int, AppEvent>> expected{
      {1, AppEvent::FocusLost}, {1, AppEvent::FocusGained}, {1, AppEvent::QuitRequested}};
  EXPECT_EQ(heard, expected);
}

TEST_F(AppEventsTest, RemovalByIdAndByOwner) {
  auto owner = std::make_unique<Object>();
  Object other;
  AppEvents::ListenerId a = hub.addListener(nullptr, record(1));
  hub.addListener(owner.get(), record(2));
  // One owner may hold several listeners, and removing by owner must drop both of these while
  // listener 4, with another owner, stays.
  hub.addListener(owner.get(), record(3));
  hub.addListener(&other, record(4));

  hub.removeListener(a);
  hub.removeListeners(owner.get());
  hub.focusLost();
  EXPECT_EQ(heard, (std::vector<std::pair<int, AppEvent>>{{4, AppEvent::FocusLost}}));
}

TEST_F(AppEventsTest, DestroyedOwnerIsNeverCalled) {
  auto owner = std::make_unique<Object>();
  hub.addListener(owner.get(), record(1));
  hub.addListener(nullptr, record(2));
  owner.reset();
  // If the new object gets the old address, comparing pointers alone would take the dead owner for
  // a living one.
  auto reused = std::make_unique<Object>();  // may take the freed slot
  hub.focusLost();
  EXPECT_EQ(heard, (std::vector<std::pair<int, AppEvent>>{{2, AppEvent::FocusLost}}));
}

TEST_F(AppEventsTest, ListenersMayChangeTheListDuringANotification) {
  AppEvents::ListenerId self = 0;
  AppEvents::ListenerId victim = 0;
  // Both ids are captured by reference because they are only known once addListener has returned.
  // The callback removes itself while it is running, and also a listener that has not had its turn
  // yet.
  self = hub.addListener(nullptr, [&](AppEvent e) {
    heard.push_back({1, e});
    hub.removeListener(self);
    hub.removeListener(victim);
    for (int i = 0; i < 50; ++i) hub.addListener(nullptr, record(100));  // forces reallocation
  });
  victim = hub.addListener(nullptr, record(2));
  hub.addListener(nullptr, record(3));

  hub.focusLost();
  EXPECT_EQ(heard, (std::vector<std::pair<int, AppEvent>>{{1, AppEvent::FocusLost}, {3, AppEvent::FocusLost}}))
      << "removed listeners are skipped; added ones wait for the next event";

  heard.clear();
  hub.focusGained();
  // The 50 added listeners plus listener 3. The older one is called first.
  EXPECT_EQ(heard.size(), 51u);
  EXPECT_EQ(heard.front(), std::make_pair(3, AppEvent::FocusGained));
}

TEST_F(AppEventsTest, WindowValues) {
  EXPECT_EQ(hub.targetFrameRate(), 60);
  hub.setTargetFrameRate(30);
  EXPECT_EQ(hub.targetFrameRate(), 30);
  // A negative rate brings back the default of 60.
  hub.setTargetFrameRate(-1);
  EXPECT_EQ(hub.targetFrameRate(), 60);

  EXPECT_EQ(hub.screenWidth(), 1280);
  EXPECT_EQ(hub.screenHeight(), 720);
  hub.setScreenSize(1920, 1080);
  // A zero size is ignored, so the last real size stays readable.
  hub.setScreenSize(0, 0);  // minimised
  EXPECT_EQ(hub.screenWidth(), 1920);
  EXPECT_EQ(hub.screenHeight(), 1080);

  EXPECT_FALSE(hub.takeResolutionRequest());
  // A negative width must leave no request waiting.
  hub.requestResolution(-5, 720, true);
  EXPECT_FALSE(hub.takeResolutionRequest());
  hub.requestResolution(1280, 720, true);
  auto r = hub.takeResolutionRequest();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->width, 1280);
  EXPECT_EQ(r->height, 720);
  EXPECT_TRUE(r->fullscreen);
  EXPECT_FALSE(hub.takeResolutionRequest()) << "taken once";
}

}  // namespace
}  // namespace fq
