/*
 * Tests how the data folder is chosen and prepared. The choice is a plain function of three
 * strings: the override is used as given, while the XDG and home paths get the game's own
 * subfolder, and three empty inputs give an empty path.
 */
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>

#include "common/temp_folder.h"

namespace fq {
namespace {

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
  // The override is global, so it is cleared before the assertions; a failing ASSERT would
  // otherwise leave it set for later tests.
  setDataFolderOverride({});
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.path, wanted);
  EXPECT_TRUE(std::filesystem::is_directory(wanted));
}

TEST(DataFolder, UnusableOverrideIsReported) {
  test::TempFolder dir;
  // A regular file stands where the folder should be.
  test::spill(dir / "file", "x");
  setDataFolderOverride(dir / "file");
  files::PathResult r = dataFolder();
  setDataFolderOverride({});
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
}

}  // namespace
}  // namespace fq
