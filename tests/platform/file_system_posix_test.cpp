// What a POSIX system alone has for a file system: symbolic links, names that differ only in
// letter case, file modes, pipes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/disk_file_system.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/file_system_fixture.h"
#include "support/failure_cause.h"
#include "support/read_lines.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

using Names = std::vector<std::string>;

// --- The open-file rules, judged by the file and not by the spelling of its name ---

class OpenFileRules : public FileSystemTest {
 protected:
  // The folder "sub" exists so that "sub/../a.tfx" can be resolved. The hard link has no path in
  // common with a.tfx, so comparing resolved paths would miss it; the file's identity has to be
  // compared.
  void SetUp() override {
    folder.write("a.tfx", "MON,1\r\n");
    std::filesystem::create_directory(folder / "sub");
    std::filesystem::create_symlink(folder / "a.tfx", folder / "link.tfx");
    std::filesystem::create_hard_link(folder / "a.tfx", folder / "hard.tfx");
  }
  // Every way of naming a.tfx.
  std::vector<std::string> spellings() const {
    return {"a.tfx",    "A.TFX",        "A.tfx",
            "./a.tfx",  "sub/../a.tfx", "link.tfx",
            "LINK.TFX", "hard.tfx",     (folder / "a.tfx").string()};
  }
  // The caller must already hold a.tfx open, or the first openForWriting would succeed. Writing,
  // appending and deleting are refused under each spelling, with the name as it was given in the
  // message.
  void expectEveryChangeRefused() {
    for (const std::string& name : spellings()) {
      SCOPED_TRACE(name);
      EXPECT_EQ(causeOf([&] { files.openForWriting(name); }),
                "cannot open " + name + " for writing: the file is already open");
      EXPECT_EQ(causeOf([&] { files.openForAppending(name); }),
                "cannot open " + name + " for writing: the file is already open");
      EXPECT_EQ(causeOf([&] { files.remove(name); }),
                "cannot delete " + name + ": the file is open");
      // Reading stays allowed even while the file is open for writing. The reader is closed at
      // once so that it does not itself keep the file guarded for the next spelling.
      EXPECT_EQ(causeOf([&] { files.openForReading(name).close(); }), "<no failure>");
    }
  }
};

TEST_F(OpenFileRules, AFileOpenForReadingCannotBeWrittenOrDeletedUnderAnyName) {
  InputFile in = files.openForReading("a.tfx");
  expectEveryChangeRefused();
  // Unchanged contents show that the refusal comes before the file is truncated, not after.
  EXPECT_EQ(folder.read("a.tfx"), "MON,1\r\n");
  EXPECT_EQ(firstLine(std::move(in)), "MON,1");
}

TEST_F(OpenFileRules, AFileOpenForWritingCannotBeOpenedForWritingAgainOrDeleted) {
  // Opening under another letter case must reach the existing a.tfx rather than create a second
  // file; the contents read at the end show the new line appended to the old one.
  OutputFile out = files.openForAppending("A.TFX");
  expectEveryChangeRefused();
  out.writeLine("BIT,2");
  out.close();
  EXPECT_EQ(folder.read("a.tfx"), "MON,1\r\nBIT,2\r\n");
}

TEST_F(OpenFileRules, AFileOpenTwiceForReadingStaysGuardedUntilBothAreClosed) {
  InputFile first = files.openForReading("a.tfx");
  InputFile second = files.openForReading("LINK.TFX");
  first.close();
  // One of the two readers is still open, under the link's name. A plain open or closed mark per
  // file, cleared by the first close, would let this write through.
  EXPECT_EQ(causeOf([&] { files.openForWriting("a.tfx"); }),
            "cannot open a.tfx for writing: the file is already open");
  second.close();
  EXPECT_EQ(causeOf([&] { files.openForWriting("a.tfx").close(); }), "<no failure>");
}

// Covers the ways a hold ends: leaving the scope, an explicit close, and a close after a move.
TEST_F(OpenFileRules, ClosingOrDestroyingReleasesTheFile) {
  { InputFile in = files.openForReading("A.TFX"); }
  files.openForAppending("a.tfx").close();
  InputFile moved = files.openForReading("a.tfx");
  InputFile target = std::move(moved);
  // The move hands the hold over to target. The moved-from object is still in scope during the
  // removals below, so it must not count as a holder.
  target.close();
  // Removes the link itself and not the file it points to, which is why a.tfx is still there for
  // the next removal. The hard link's name outlives both.
  files.remove("LINK.TFX");
  files.remove("a.tfx");
  EXPECT_EQ(folder.names(), (Names{"hard.tfx", "sub"}));
}

// The guard belongs to one file, not to the whole folder: a different file can be created and
// written while a.tfx is being read.
TEST_F(OpenFileRules, OtherFilesAreFreeWhileOneIsOpen) {
  InputFile in = files.openForReading("a.tfx");
  OutputFile out = files.openForWriting("out.tfx");
  out.writeLine("x");
  out.close();
  EXPECT_EQ(folder.read("out.tfx"), "x\r\n");
}

// --- Failures with their causes ---

// Windows calls both of these names missing.
TEST_F(FileSystemTest, APathThroughAFileAndATooLongNameFailWithTheirCause) {
  folder.write("plain.tfx", "x");
  EXPECT_EQ(causeOf([&] { files.openForReading("plain.tfx/a"); }),
            "cannot open plain.tfx/a: not a directory");
  EXPECT_EQ(causeOf([&] { files.openForReading(std::string(300, 'n')); }),
            "cannot open " + std::string(300, 'n') + ": file name too long");
  // The failed attempts must not leave a new file behind.
  EXPECT_EQ(folder.names(), Names{"plain.tfx"});
}

TEST_F(FileSystemTest, AFileThatMayNotBeReadFailsWithTheSystemsWords) {
  // Permission bits do not stop the superuser, so the open would succeed and the expectation below
  // would fail.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may read any file";
  folder.write("locked.tfx", "x");
  std::filesystem::permissions(folder / "locked.tfx", std::filesystem::perms::none);
  EXPECT_EQ(causeOf([&] { files.openForReading("locked.tfx"); }),
            "cannot open locked.tfx: permission denied");
}

TEST_F(FileSystemTest, APipeIsRefusedAtOnceInsteadOfWaitedFor) {
  // Nothing holds the other end of this pipe, so an ordinary blocking open would wait for a
  // partner and hang the test.
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  EXPECT_EQ(causeOf([&] { files.openForReading("pipe"); }), "cannot open pipe: it is not a file");
  // The words are those of ENXIO, which a non-blocking open for writing gives when no reader has
  // the pipe open. The name in capitals still finds the pipe.
  EXPECT_EQ(causeOf([&] { files.openForWriting("PIPE"); }),
            "cannot open PIPE for writing: no such device or address");
}

// --- Names matched without regard to case ---

TEST_F(FileSystemTest, TheExactSpellingWinsThenTheFirstInByteOrder) {
  folder.write("draw.tfx", "lower");
  folder.write("Draw.tfx", "mixed");
  folder.write("DRAW.TFX", "upper");
  EXPECT_EQ(files.resolve("draw.tfx"), folder / "draw.tfx");
  EXPECT_EQ(files.resolve("Draw.tfx"), folder / "Draw.tfx");
  // "DRAW.TFX" < "Draw.tfx" < "draw.tfx" byte by byte.
  EXPECT_EQ(files.resolve("dRaW.TfX"), folder / "DRAW.TFX");
  // With the first candidate gone, the next in byte order takes its place: "Draw.tfx" comes before
  // "draw.tfx" because 'D' is 0x44 and 'd' is 0x64.
  std::filesystem::remove(folder / "DRAW.TFX");
  EXPECT_EQ(files.resolve("dRaW.TfX"), folder / "Draw.tfx");
  EXPECT_EQ(firstLine(files.openForReading("DRAW.TFX")), "mixed");
}

// In Latin-1 the bytes 0xC9 and 0xE9 are the capital and small form of one accented letter and
// differ by 0x20, as ASCII letters do. Matching must leave bytes above 0x7F alone, whatever the
// locale says.
TEST_F(FileSystemTest, OnlyAsciiLettersHaveACase) {
  folder.write("\xc9t\xc9.tfx", "accented");
  EXPECT_TRUE(files.exists("\xc9T\xc9.TFX"));
  EXPECT_FALSE(files.exists("\xe9t\xe9.tfx"));  // another byte, not another case
}

// Windows looks up only the last part's spelling: the system matches the folders by itself.
TEST_F(FileSystemTest, FolderPartsAreMatchedToo) {
  std::filesystem::create_directories(folder / "Pics" / "Old");
  folder.write("Pics/Old/Sun.tfx", "ICO,1\r\n");
  EXPECT_EQ(files.resolve("PICS/old/SUN.TFX"), folder / "Pics" / "Old" / "Sun.tfx");
  EXPECT_EQ(firstLine(files.openForReading("pics/OLD/sun.TFX")), "ICO,1");
  // A leading "./" and a doubled slash do not get in the way of matching folder names.
  EXPECT_TRUE(files.sameFile("Pics/Old/Sun.tfx", "./PICS//old/sun.tfx"));
}

TEST_F(FileSystemTest, SameFileJudgesByIdentity) {
  folder.write("a.tfx", "1");
  folder.write("b.tfx", "1");
  // The relative target is looked up from the link's own folder, not from the working directory.
  std::filesystem::create_symlink("a.tfx", folder / "l.tfx");
  EXPECT_TRUE(files.sameFile("a.tfx", "A.TFX"));
  EXPECT_TRUE(files.sameFile("./a.tfx", "L.TFX"));
  // Both files hold the same single byte, so equal contents do not make two files the same.
  EXPECT_FALSE(files.sameFile("a.tfx", "b.tfx"));
  // A file that does not exist has no identity, so two spellings of its name do not match.
  EXPECT_FALSE(files.sameFile("none.tfx", "NONE.TFX"));
  EXPECT_FALSE(files.sameFile("", ""));
}

// --- The program's own folder ---

TEST_F(FileSystemTest, APrivateFolderIsNewAndTheUsersAlone) {
  // Two calls with equal arguments must give different folders, so the name cannot depend on the
  // arguments alone.
  std::string first = files.createPrivateFolder("kel-", "OUT.TFX");
  std::string second = files.createPrivateFolder("kel-", "OUT.TFX");
  EXPECT_NE(first, second);
  for (const std::string& name : {first, second}) {
    // rfind from position 0 can match at the start alone, which makes it a prefix test.
    EXPECT_EQ(name.rfind("kel-", 0), 0u) << name;
    // The prefix is four characters long, so something has to follow it.
    EXPECT_GT(name.size(), 4u);
    struct stat status {};
    ASSERT_EQ(::stat((folder / name).c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // The mask drops the file type and keeps the permission bits: full access for the owner, none
    // for group and others.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
  }
}

}  // namespace
}  // namespace keldrim::testing
