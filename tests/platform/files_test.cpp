/*
 * Tests the file layer on real temporary folders: atomic writes with an optional backup, setting
 * bad files aside, bounded reads and folder operations. An atomic write goes through a .tmp
 * neighbour and, when asked, keeps the previous content as .bak, so the failure tests look at the
 * neighbours as well as the target. Failures come back as results with an error text, of which the
 * tests match only the telling part.
 */
#include "engine/platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/temp_folder.h"

namespace fq {
namespace {
namespace fs = std::filesystem;
using test::slurp;
using test::spill;

class AtomicWrite : public ::testing::Test {
 protected:
  test::TempFolder dir;
  // The three paths are built from dir, and members are initialised in declaration order, so dir
  // has to stay above them.
  fs::path target = dir / "save.json";
  fs::path bak = dir / "save.json.bak";
  fs::path tmp = dir / "save.json.tmp";
  // An empty writer leaves the normal way of writing in place; a test can put in its own to force
  // a failure.
  files::AtomicWriteOptions withBackup{.keepBackup = true, .writer = {}};
};

TEST_F(AtomicWrite, ReplacesContentAndRotatesBackup) {
  ASSERT_TRUE(files::writeFileAtomic(target, "one", withBackup));
  EXPECT_EQ(slurp(target), "one");
  EXPECT_FALSE(files::exists(bak)) << "nothing to back up on the first write";

  // The backup trails the target by one write: after one, two and three it holds two, and one is
  // gone.
  ASSERT_TRUE(files::writeFileAtomic(target, "two", withBackup));
  ASSERT_TRUE(files::writeFileAtomic(target, "three", withBackup));
  EXPECT_EQ(slurp(target), "three");
  EXPECT_EQ(slurp(bak), "two");
  EXPECT_FALSE(files::exists(tmp));

  // Without the option the backup stays what it was.
  ASSERT_TRUE(files::writeFileAtomic(target, "four"));
  EXPECT_EQ(slurp(target), "four");
  EXPECT_EQ(slurp(bak), "two");
}

TEST_F(AtomicWrite, BackupIsACopyNotTheSameFile) {
  ASSERT_TRUE(files::writeFileAtomic(target, "old"));
  ASSERT_TRUE(files::writeFileAtomic(target, "new", withBackup));
  // A backup that shared its storage with the target, as a hard link would, would change along
  // with it here.
  spill(target, "changed in place by someone else");
  EXPECT_EQ(slurp(bak), "old");
}

TEST_F(AtomicWrite, WriterFailingMidwayLeavesOldFileAndBackup) {
  spill(target, "old good contents");
  spill(bak, "older backup");
  files::AtomicWriteOptions failing = withBackup;
  // Acts like a disk that fills up halfway: 14 of the 28 bytes reach the descriptor, then the
  // writer reports failure.
  failing.writer = [](int fd, std::string_view data) {
    ssize_t n = ::write(fd, data.data(), data.size() / 2);
    EXPECT_GT(n, 0);
    return files::IoResult::failure("No space left on device");
  };
  files::IoResult r = files::writeFileAtomic(target, "new contents that never land", failing);
  EXPECT_FALSE(r.ok);
  // The message has to name the file being written and also carry the writer's own reason.
  EXPECT_NE(r.error.find("save.json.tmp"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("No space left"), std::string::npos) << r.error;
  EXPECT_EQ(slurp(target), "old good contents");
  // The older backup must survive as well, so rotation may not replace it before the new content
  // is completely written.
  EXPECT_EQ(slurp(bak), "older backup");
  EXPECT_FALSE(files::exists(tmp)) << "the half-written temp file must be removed";
}

TEST_F(AtomicWrite, UnwritableTempPathLeavesOldFile) {
  spill(target, "old");
  // A folder at the temp path keeps the temp file from being created, so the write fails before
  // the target is touched.
  fs::create_directory(tmp);
  files::IoResult r = files::writeFileAtomic(target, "new", withBackup);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(slurp(target), "old");
  EXPECT_FALSE(files::exists(bak));
  EXPECT_TRUE(fs::is_directory(tmp)) << "a folder in the way is not ours to delete";
}

TEST_F(AtomicWrite, MissingFolderIsAnErrorNotACrash) {
  // Parent folders are not created on the way; that is the job of createFolders.
  files::IoResult r = files::writeFileAtomic(dir / "no" / "such" / "file", "x");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("no/such/file"), std::string::npos) << r.error;
}

TEST_F(AtomicWrite, FirstWriteKeepsAnExistingBackup) {
  // With no main file to rotate, this backup may be the last good copy, so the write must leave it
  // alone.
  spill(bak, "backup from before the main file was lost");
  ASSERT_TRUE(files::writeFileAtomic(target, "fresh", withBackup));
  EXPECT_EQ(slurp(bak), "backup from before the main file was lost");
}

TEST(SetAside, NumbersUpwardAndNeverReplaces) {
  test::TempFolder dir;
  fs::path file = dir / "prefs.json";
  spill(file, "bad one");
  files::PathResult first = files::setAside(file);
  ASSERT_TRUE(first) << first.error;
  EXPECT_EQ(first.path, dir / "prefs.json.corrupt-1");

  // The first call moved the file away, so its name is free for another bad one. Number 1 is taken
  // by then, and this one becomes corrupt-2.
  spill(file, "bad two");
  files::PathResult second = files::setAside(file);
  ASSERT_TRUE(second) << second.error;
  EXPECT_EQ(second.path, dir / "prefs.json.corrupt-2");

  EXPECT_EQ(slurp(first.path), "bad one");
  EXPECT_EQ(slurp(second.path), "bad two");
  EXPECT_FALSE(files::exists(file));
  EXPECT_FALSE(files::setAside(file).ok) << "nothing left to set aside";
}

TEST(ReadFile, DistinguishesMissingFromUnreadable) {
  test::TempFolder dir;
  // The length is passed because a plain literal would end at the NUL: 5 letters, the NUL and 8
  // more characters make 14.
  spill(dir / "a.txt", std::string("bytes\0with nul", 14));
  files::ReadResult ok = files::readFile(dir / "a.txt");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok.data, std::string("bytes\0with nul", 14));

  files::ReadResult missing = files::readFile(dir / "none.txt");
  EXPECT_FALSE(missing.ok);
  EXPECT_TRUE(missing.notFound);
  EXPECT_NE(missing.error.find("none.txt"), std::string::npos);

  // A folder does exist, so the failed read must not be reported as a missing file.
  files::ReadResult folder = files::readFile(dir.path());
  EXPECT_FALSE(folder.ok);
  EXPECT_FALSE(folder.notFound);
}

// Every file the game reads goes through readFile: it never blocks, never reads past its cap and
// reads only regular files.
TEST(ReadFile, RefusesWhatIsNotARegularFileOfBoundedSize) {
  test::TempFolder dir;
  spill(dir / "real.json", "{}");
  // One byte over the cap of 4096 that the loop below passes.
  spill(dir / "big", std::string(4097, 'x'));
  // A plain blocking open of a FIFO for reading waits until a writer comes, so a careless reader
  // would hang on this entry.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink(dir / "real.json", dir / "link");
  fs::create_symlink(dir / "gone", dir / "dangling");
  struct Case {
    fs::path path;
    bool own;  // readOwnFile: links are not followed
    bool ok, notFound, notRegular, tooLarge;
    // Part of the expected error. An empty text is found in any string, so the successful rows
    // pass this check too.
    const char* says;
  };
  // /dev/zero never ends and the FIFO has no writer, so both must be refused by their type and not
  // after reading. The same link is followed by readFile and refused by readOwnFile. A dangling
  // link counts as not regular, not as missing.
  const Case cases[] = {
      {dir / "real.json", false, true, false, false, false, ""},
      {dir / "missing", false, false, true, false, false, "missing"},
      {dir / "big", false, false, false, false, true, "4097 bytes, more than the 4096 allowed"},
      {"/dev/zero", false, false, false, true, false, "a device"},
      {dir / "fifo", false, false, false, true, false, "a FIFO"},
      {dir.path(), false, false, false, true, false, "a folder"},
      {dir / "link", false, true, false, false, false, ""},
      {dir / "link", true, false, false, true, false, "symbolic link"},
      {dir / "dangling", false, false, false, true, false, "symbolic link to a missing file"},
      {dir / "real.json", true, true, false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string() + (c.own ? " (own)" : ""));
    files::ReadResult r = c.own ? files::readOwnFile(c.path, 4096) : files::readFile(c.path, 4096);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.notFound, c.notFound);
    EXPECT_EQ(r.notRegular, c.notRegular);
    EXPECT_EQ(r.tooLarge, c.tooLarge);
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    if (c.ok) {
      EXPECT_EQ(r.data, "{}");
    }
  }
}

TEST_F(AtomicWrite, NeverWritesThroughOrBacksUpASymbolicLink) {
  test::TempFolder elsewhere;
  spill(elsewhere / "theirs", "not ours");
  fs::create_symlink(elsewhere / "theirs", target);
  files::IoResult r = files::writeFileAtomic(target, "new", withBackup);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("symbolic link"), std::string::npos) << r.error;
  EXPECT_EQ(slurp(elsewhere / "theirs"), "not ours");
  EXPECT_TRUE(fs::is_symlink(target));
  // symlink_status looks at the entry itself, so a backup made as a link would be noticed even if
  // it led nowhere.
  EXPECT_FALSE(fs::exists(fs::symlink_status(bak)));
}

TEST(FolderOps, CreateListAndRemove) {
  test::TempFolder dir;
  fs::path deep = dir / "GameBridge" / "WorkingData" / "Editor";
  ASSERT_TRUE(files::createFolders(deep));
  EXPECT_TRUE(files::createFolders(deep)) << "existing folder is fine";
  spill(dir / "b.txt", "b");
  spill(dir / "a.txt", "a");

  files::ListResult list = files::listFolder(dir.path());
  ASSERT_TRUE(list) << list.error;
  // The order must not depend on the file system or on creation: b.txt was made before a.txt but
  // is listed after it.
  ASSERT_EQ(list.entries.size(), 3u);
  EXPECT_EQ(list.entries[0].name, "GameBridge");
  EXPECT_TRUE(list.entries[0].isFolder);
  EXPECT_EQ(list.entries[1].name, "a.txt");
  EXPECT_FALSE(list.entries[1].isFolder);
  EXPECT_EQ(list.entries[2].name, "b.txt");

  EXPECT_TRUE(files::removeFile(dir / "a.txt"));
  EXPECT_FALSE(files::exists(dir / "a.txt"));
  EXPECT_TRUE(files::removeFile(dir / "a.txt")) << "already gone counts as done";
  EXPECT_FALSE(files::removeFile(dir / "GameBridge").ok) << "folders are not removed as files";
  EXPECT_TRUE(fs::is_directory(dir / "GameBridge"));

  EXPECT_FALSE(files::createFolders(dir / "b.txt" / "sub").ok) << "a file is in the way";
  EXPECT_FALSE(files::listFolder(dir / "missing").ok);
}

}  // namespace
}  // namespace fq
