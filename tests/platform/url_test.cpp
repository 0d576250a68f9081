/*
 * Tests how web addresses are handed to the desktop and how a separate program is started. openUrl
 * checks the text first and only then passes xdg-open and the address, as an argument list, to a
 * launcher. The fixture swaps that launcher for a recorder, so no browser opens, while the
 * SpawnDetached tests start real processes.
 */
#include "engine/platform/url.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "common/temp_folder.h"
#include "engine/core/log.h"

namespace fq {
namespace {

class OpenUrl : public ::testing::Test {
 protected:
  void SetUp() override {
    log::clearRecent();
    setUrlLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return launcherResult;
    });
  }
  // The recorder holds a pointer to this fixture, so it must be taken out before the test object
  // is destroyed.
  void TearDown() override { setUrlLauncher({}); }

  std::vector<std::vector<std::string>> launched;
  // Read at every launch, so a test can still change it after SetUp.
  bool launcherResult = true;
};

TEST_F(OpenUrl, AcceptsWebAddresses) {
  const char* accepted[] = {
      "http://example.com",
      "https://example.com/",
      "HTTPS://Example.COM/Path",
      "https://play.example.com/store/apps/details?id=com.flintquake.game&hl=ru",
      "https://example.com:8443/a/b#frag",
      "https://xn--80ak6aa92e.com/%D0%B8%D0%B3%D1%80%D0%B0",
      "http://192.168.0.1/",
      "http://[2001:db8::1]:8080/",
      // ';', '$', '(' are ordinary URL characters: no shell ever sees them, they reach
      // xdg-open as one argument.
      "https://example.com/a;b=c",
      "https://example.com/$(reboot)",
  };
  for (const char* url : accepted) {
    launched.clear();
    EXPECT_TRUE(openUrl(url)) << url;
    // Fatal on failure, because launched[0] is read next.
    ASSERT_EQ(launched.size(), 1u) << url;
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
  }
}

TEST_F(OpenUrl, RefusesEverythingElse) {
  // These are std::string so that the address with a NUL keeps all its 25 bytes; as a C string it
  // would end after the slash and be a valid address. The non-ASCII host is refused, while the
  // xn-- form in the accepted list passes.
  const std::string refused[] = {
      "",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "; rm -rf ~",
      "https://example.com/; rm -rf ~",
      "https://example.com/a b",
      " https://example.com",
      "https://exa mple.com/",
      "https://example.com/\nInjected log line",
      std::string("https://example.com/\0rest", 25),
      "https://example.com/`id`",
      "https://example.com/\"quoted\"",
      "https://example.com/%zz",
      "https://",
      "http:///path",
      "https://:80/",
      "https://-example.com/",
      "https://example.com:/",
      "https://example.com:99999999/",
      "https://user@example.com/",
      "https://[zz::1]/",
      "ftp://example.com/",
      "mailto:someone@example.com",
      "xdg-open",
      "--help",
      "https://пример.рф/",
  };
  for (const std::string& url : refused) {
    log::clearRecent();
    EXPECT_FALSE(openUrl(url)) << url;
    EXPECT_TRUE(log::contains(log::Level::Warning, "refused to open")) << url;
  }
  EXPECT_TRUE(launched.empty());
}

TEST_F(OpenUrl, RefusalLogShowsControlBytesEscaped) {
  // A raw line break would let part of the address pass for a log entry of its own.
  openUrl("javascript:x\n[error] forged");
  ASSERT_FALSE(log::recent().empty());
  const std::string& line = log::recent().back().text;
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_NE(line.find("\\x0A"), std::string::npos) << line;
}

TEST_F(OpenUrl, LauncherFailureIsReported) {
  launcherResult = false;
  EXPECT_FALSE(openUrl("https://example.com/"));
  EXPECT_TRUE(log::contains(log::Level::Warning, "could not start xdg-open"));
}

// The real launcher, on a harmless program: the argument reaches it unchanged (no shell
// splitting or expansion), the call returns at once, and the child is reaped.
TEST(SpawnDetached, RunsProgramWithArgumentsVerbatimAndReapsIt) {
  test::TempFolder dir;
  const std::string out = (dir / "out.txt").string();
  const std::string tricky = "a b; $(echo no) `id` 'q'";
  // After the script, sh -c takes the next word as $0, so tricky arrives as $1 and out as $2. The
  // script quotes both, so any change to the text would come from the launcher.
  ASSERT_TRUE(spawnDetached({"sh", "-c", "printf '%s' \"$1\" > \"$2\"", "sh", tricky, out}));

  std::string got;
  // The launch does not wait for the child, so the file is polled for about two seconds: 200 times
  // 10 ms. A half-written file fails the comparison and is read again.
  for (int i = 0; i < 200 && got != tricky; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    got = test::slurp(out);
  }
  EXPECT_EQ(got, tricky);

  // Once the reaper has run, this process has no child left (not even a zombie).
  bool reaped = false;
  for (int i = 0; i < 200 && !reaped; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // waitpid gives 0 while a child is still running; -1 with ECHILD means that the process has
    // none left.
    reaped = ::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
  }
  EXPECT_TRUE(reaped);
}

TEST(SpawnDetached, MissingProgramIsAFailure) {
  log::clearRecent();
  // A program that cannot be started has to be reported to the caller, and so does an empty list,
  // which names no program.
  EXPECT_FALSE(spawnDetached({"fq-no-such-program-anywhere"}));
  EXPECT_FALSE(spawnDetached({}));
}

}  // namespace
}  // namespace fq
