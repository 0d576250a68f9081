/*
 * Tests which folder the game keeps its data in and what happens when that folder cannot be used.
 * A table drives the plain choice in chooseDataFolder, while the other tests go through
 * dataFolder() and the preference store on real temporary folders. Those tests share one override
 * that outlives the call setting it, so each of them clears it again with an empty path.
 */
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>

#include "common/temp_folder.h"
#include "common/without_root_override.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/prefs_subsystem.h"

namespace fq {
namespace {

// An empty input stands for a source that says nothing, and an empty expected path means that no
// folder could be chosen.
struct FolderCase {
  const char* overrideDir;
  const char* xdg;
  const char* home;
  const char* expected;
};

TEST(DataFolder, ChoiceOrder) {
  const FolderCase cases[] = {
      {"/tmp/mine", "/xdg", "/home/u", "/tmp/mine"},
      {"", "/xdg", "/home/u", "/xdg/flintquake"},
      {"", "", "/home/u", "/home/u/.local/share/flintquake"},
      // A relative XDG_DATA_HOME is invalid and must be ignored.
      {"", "relative/dir", "/home/u", "/home/u/.local/share/flintquake"},
      {"", "", "", ""},
  };
  for (const FolderCase& c : cases)
    EXPECT_EQ(chooseDataFolder(c.overrideDir, c.xdg, c.home).string(), c.expected)
        << "override=" << c.overrideDir << " xdg=" << c.xdg << " home=" << c.home;
}

TEST(DataFolder, OverrideIsCreatedOnFirstUse) {
  test::TempFolder dir;
  const auto wanted = dir / "nested" / "data";
  setDataFolderOverride(wanted);
  files::PathResult r = dataFolder();
  // Cleared before the ASSERT below, which leaves the test on failure and would let the override
  // leak into later tests.
  setDataFolderOverride({});
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.path, wanted);
  EXPECT_TRUE(std::filesystem::is_directory(wanted));
}

TEST(DataFolder, UnusableOverrideIsReported) {
  test::TempFolder dir;
  test::spill(dir / "file", "x");
  setDataFolderOverride(dir / "file");
  files::PathResult r = dataFolder();
  setDataFolderOverride({});
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
}

// Without a usable data folder the game still starts: the store keeps its entries in memory and
// says why once.
TEST(DataFolder, AnUnusableFolderGivesAStoreInMemory) {
  for (const char* where : {"under a regular file", "in a read-only folder"}) {
    SCOPED_TRACE(where);
    test::TempFolder dir;
    test::WithoutRootOverride asUser;
    if (!asUser.permissionsApply()) GTEST_SKIP() << "root could not give up its file-permission override";
    std::filesystem::path data;
    if (std::string_view(where) == "under a regular file") {
      test::spill(dir / "file", "x");
      data = dir / "file" / "flintquake";
    } else {
      std::filesystem::create_directory(dir / "ro");
      // Read and execute without write: the folder can be entered, but flintquake cannot be
      // created in it.
      std::filesystem::permissions(dir / "ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
      data = dir / "ro" / "flintquake";
    }
    setDataFolderOverride(data);
    log::clearRecent();
    {
      // The world ends with this block, so its teardown still meets the unusable folder.
      World world(1);
      PrefStore& store = PrefsSubsystem::ensure(world);
      store.setInt("Coins", 42);
      EXPECT_EQ(store.getInt("Coins", 0), 42);
      EXPECT_FALSE(store.save());
      world.step();
    }
    setDataFolderOverride({});
    EXPECT_TRUE(log::contains("in memory only"));
    EXPECT_FALSE(std::filesystem::exists(data));
    std::error_code ignored;
    // After the regular-file pass there is no ro folder, and the error_code overload keeps that
    // from throwing.
    std::filesystem::permissions(dir / "ro", std::filesystem::perms::owner_all, ignored);
  }
}

}  // namespace
}  // namespace fq
