/*
 * Drives a file system rooted in a temporary folder and compares two views of it: what the calls
 * return or throw, and what the folder then holds according to the helper that reads it directly.
 * Failures are checked by their exact cause text. Names are matched to existing entries in any
 * letter case, while new files keep the typed spelling. The last tests create and remove a private
 * folder, with files beside it that have to survive. Writers are closed before the folder is
 * looked at, since written bytes may still wait in memory.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/disk_file_system.h"
#include "platform/failure.h"
#include "platform/file_system_fixture.h"
#include "support/failure_cause.h"
#include "support/read_lines.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

using Names = std::vector<std::string>;

// --- Failures with their causes ---

TEST_F(FileSystemTest, MissingFilesAndFoldersFailWithTheirCause) {
  std::filesystem::create_directory(folder / "pics");
  folder.write("plain.tfx", "x");
  struct Case {
    std::function<void()> action;
    std::string cause;
  };
  // The two names that hold a NUL are built with an explicit length. From the bare literal, the
  // constructor would stop at the NUL and give "a" and an empty string, so the embedded NUL would
  // go untested.
  std::vector<Case> cases = {
      {[&] { files.openForReading("NONE.TFX"); }, "cannot open NONE.TFX: no such file"},
      {[&] { files.openForReading("pics"); }, "cannot open pics: it is a folder"},
      {[&] { files.openForReading("nofolder/a.tfx"); }, "cannot open nofolder/a.tfx: no such file"},
      {[&] { files.remove("NONE.TFX"); }, "cannot delete NONE.TFX: no such file"},
      {[&] { files.remove("pics"); }, "cannot delete pics: it is a folder"},
      {[&] { files.openForWriting("pics"); }, "cannot open pics for writing: it is a folder"},
      {[&] { files.openForWriting("nofolder/a.tfx"); },
       "cannot open nofolder/a.tfx for writing: no such file"},
      {[&] { files.openForReading(""); }, "bad file name"},
      {[&] { files.openForWriting(std::string("a\0b", 3)); }, "bad file name"},
      {[&] { files.openForAppending(""); }, "bad file name"},
      {[&] { files.remove(std::string("\0", 1)); }, "bad file name"},
  };
  for (const Case& c : cases) EXPECT_EQ(causeOf(c.action), c.cause);
  // A refused call leaves no trace: no new file or folder from the failed writes, and both entries
  // made above are still there after the failed deletions.
  EXPECT_EQ(folder.names(), (Names{"pics", "plain.tfx"}));
}

// --- Names matched without regard to case ---

TEST_F(FileSystemTest, ANameIsFoundInAnyLetterCase) {
  folder.write("Draw.Tfx", "BIT,1\r\n");
  // The result carries the spelling found on disk, not the one asked for.
  EXPECT_EQ(files.resolve("DRAW.TFX"), folder / "Draw.Tfx");
  EXPECT_EQ(firstLine(files.openForReading("draw.tfx")), "BIT,1");
  EXPECT_TRUE(files.exists("dRAW.tFX"));
  // Letter case is the one freedom in matching: a name that is merely the beginning of an existing
  // one does not count.
  EXPECT_FALSE(files.exists("draw.tf"));
}

TEST_F(FileSystemTest, ANewFileTakesTheNameAsTyped) {
  std::filesystem::create_directory(folder / "Pics");
  files.openForWriting("New.Tfx").close();
  // The two parts of the path are treated differently: PICS matches the existing folder Pics,
  // while Out.TFX has no match and keeps its typed spelling. A second folder called PICS would
  // show up in the names below.
  files.openForAppending("PICS/Out.TFX").close();
  EXPECT_EQ(folder.names(), (Names{"New.Tfx", "Pics"}));
  EXPECT_TRUE(folder.exists("Pics/Out.TFX"));
  // Resolving a path whose folder does not exist is no failure; both parts come back as typed,
  // below the base folder.
  EXPECT_EQ(files.resolve("missing/Part.tfx"), folder / "missing" / "Part.tfx");
}

TEST_F(FileSystemTest, WritingUnderAnotherCaseRewritesTheExistingFile) {
  folder.write("OUT.TFX", "old\r\n");
  OutputFile out = files.openForWriting("out.tfx");
  out.writeLine("new");
  out.close();
  // One entry under the old spelling shows that no second file was made beside it, which a file
  // system that tells cases apart would allow.
  EXPECT_EQ(folder.names(), Names{"OUT.TFX"});
  EXPECT_EQ(folder.read("OUT.TFX"), "new\r\n");
}

TEST_F(FileSystemTest, DeletingFindsTheFileInAnyCase) {
  folder.write("keldrim.cfg", "1,DRAW\r\n");
  folder.write("other.tfx", "");
  files.remove("KELDRIM.CFG");
  EXPECT_EQ(folder.names(), Names{"other.tfx"});
}

TEST_F(FileSystemTest, AbsoluteNamesAreUsedAsTheyStand) {
  folder.write("abs.tfx", "x\r\n");
  // The base here is not the temporary folder, so the absolute name itself has to lead to the
  // file.
  DiskFileSystem elsewhere("/");
  EXPECT_EQ(firstLine(elsewhere.openForReading((folder / "abs.tfx").string())), "x");
}

// --- The program's own folder ---

TEST_F(FileSystemTest, APrivateFolderIsRemovedWithEverythingInIt) {
  folder.write("keep.tfx", "mine");
  // The returned name is relative to the base folder, so it can be put in front of further names,
  // as the next line does.
  std::string name = files.createPrivateFolder("kel-", "OUT.TFX");
  OutputFile out = files.openForWriting(name + "/back.TFX");
  out.writeLine("x");
  out.close();
  // A folder inside the private one, with a file of its own, makes the removal go down more than
  // one level.
  std::filesystem::create_directory(folder / name / "deeper");
  folder.write(name + "/deeper/KEL1.DAT", "y");
  files.removePrivateFolder(name);
  EXPECT_EQ(folder.names(), Names{"keep.tfx"});
  files.removePrivateFolder(name);  // gone already: still no failure
}

TEST_F(FileSystemTest, RemovingAPrivateFolderNeverReachesBeyondIt) {
  folder.write("keep.tfx", "mine");
  DiskFileSystem inner(folder / "inner");
  std::filesystem::create_directory(folder / "inner");
  folder.write("inner/keep.tfx", "mine too");
  // An empty name and "." mean the base folder itself, ".." and "/" lie above it, and "../inner"
  // leaves it and comes back. Each call has to do nothing, and without throwing, as an exception
  // would fail the test.
  for (const char* name : {"", ".", "..", "../inner", "/"}) inner.removePrivateFolder(name);
  EXPECT_EQ(folder.read("keep.tfx"), "mine");
  EXPECT_EQ(folder.read("inner/keep.tfx"), "mine too");
}

}  // namespace
}  // namespace keldrim::testing
