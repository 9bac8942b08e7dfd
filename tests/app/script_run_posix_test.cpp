// What the command-line form of a run meets on a POSIX system alone: a file size limit, a
// signal at a chosen moment, names that differ only in letter case, file modes and owners,
// symbolic links.
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/script_run.h"
#include "app/script_run_fixture.h"
#include "platform/disk_file_system.h"
#include "platform/interrupt.h"
#include "support/captured_stream.h"
#include "support/child_process.h"
#include "support/command_line_run.h"
#include "support/faulty_file_system.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

namespace fs = std::filesystem;

// A name reaches the terminal with its control characters shown, on one line; the folder stays
// as it was. Windows allows no line feed in a name: it calls the name invalid, not missing.
TEST(ScriptRun, ANameWithALineFeedIsShownOnOneLineAndTouchesNothing) {
  for (const bool oldOutput : {true, false}) {
    SCOPED_TRACE(oldOutput ? "over an old output" : "with no old output");
    TempFolder folder;
    if (oldOutput) folder.write("OUT.TFX", crlf({"the old drawing"}));
    const std::vector<std::string> before = folder.names();
    const AnimationRun run = animate(folder, {"--velocity", "10", "NO\nNE", "OUT"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "keldrim: cannot open NO\\nNE.TFX: no such file\n");
    if (oldOutput) {
      EXPECT_EQ(folder.read("OUT.TFX"), crlf({"the old drawing"}));
    }
    EXPECT_EQ(folder.names(), before);
  }
}

TEST(ScriptRun, AFullDiskLeavesTheOutputAsItWasAndNamesTheOutputDrawing) {
  TempFolder folder;
  folder.write("DRAW.TFX", example("BITTEXT.TFX"));
  const std::string old = crlf({"the old drawing"});
  folder.write("OUT.TFX", old);
  AnimationRun run;
  {
    // The copied part fits, the frames do not.
    FileSizeLimit limit(1000);
    run = animate(folder, {"--velocity", "10", "DRAW", "OUT"});
  }
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "keldrim: cannot write OUT.TFX: file too large\n");
  EXPECT_EQ(folder.read("OUT.TFX"), old);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "OUT.TFX"}));
}

// Once the output is in place the run has succeeded: a signal right after the rename lets it
// print its result line and end with status 0, where it used to end by the signal.
TEST(ScriptRun, ASignalRightAfterTheOutputIsInPlaceLeavesTheRunASuccess) {
  TempFolder folder;
  folder.write("DRAW.TFX", example("BITTEXT.TFX"));
  const int status = runInChild([&] {
    installInterruptHandlers();
    DiskFileSystem disk(folder.path());
    FaultyFileSystem files(disk);
    files.whenPutInPlace = [] { ::raise(SIGTERM); };
    std::vector<const char*> argv{"keldrim", "--velocity", "10", "DRAW", "OUT"};
    const CommandLine commandLine = readCommandLine(static_cast<int>(argv.size()), argv.data());
    CapturedStream out, err;
    const int ran = runAnimation(commandLine.animation, files, out.file(), err.file());
    if (noticedInterrupt() != SIGTERM) return 3;
    if (out.text() != "Bit Text: 38 frames\n" || !err.text().empty()) return 4;
    return endOfProgram(ran);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "OUT.TFX"}));
  EXPECT_EQ(folder.read("OUT.TFX"),
            dialogueOutput(example("BITTEXT.TFX"), {"1", "DRAW", "OUT", "10"}));
}

mode_t modeOf(const TempFolder& folder, const char* name) {
  struct stat status {};
  ::stat((folder / name).c_str(), &status);
  return status.st_mode & 07777;
}

// Windows has no two names that differ only in letter case in one folder.
TEST_F(OutputPlace, TheExactSpellingComesFirst) {
  folder.write("OUT.TFX", "upper");
  folder.write("out.TFX", "lower");
  EXPECT_EQ(animate(folder, {"--velocity", "10", "DRAW", "out"}).status, 0);
  EXPECT_EQ(folder.read("out.TFX"), animation());
  EXPECT_EQ(folder.read("OUT.TFX"), "upper");
}

TEST_F(OutputPlace, ANewFileGetsTheUsualModeAndAReplacedOneKeepsItsOwn) {
  const mode_t saved = ::umask(027);
  EXPECT_EQ(animate(folder, {"--velocity", "10", "DRAW", "NEW"}).status, 0);
  ::umask(saved);
  EXPECT_EQ(modeOf(folder, "NEW.TFX"), 0640u);

  folder.write("OLD.TFX", "old");
  fs::permissions(folder / "OLD.TFX", fs::perms(0604));
  EXPECT_EQ(animate(folder, {"--velocity", "10", "DRAW", "OLD"}).status, 0);
  EXPECT_EQ(modeOf(folder, "OLD.TFX"), 0604u);
  EXPECT_EQ(folder.read("OLD.TFX"), animation());
}

TEST_F(OutputPlace, ThePrivateFileIsTheUsersAloneUntilItIsWhole) {
  folder.write("OLD.TFX", "old");
  fs::permissions(folder / "OLD.TFX", fs::perms(0644));
  DiskFileSystem disk(folder.path());
  FaultyFileSystem files(disk);
  std::vector<mode_t> seen;
  // What an onlooker finds as the private file is made, before the drawing goes into it.
  files.whenPrivateFileMade = [&](const PrivatePlace& place) {
    struct stat status {};
    if (::stat(place.file.c_str(), &status) == 0) seen.push_back(status.st_mode & 07777);
  };
  EXPECT_EQ(runCommandLine(files, {"--velocity", "10", "DRAW", "OLD"}).status, 0);
  EXPECT_THAT(
      seen, ::testing::AllOf(::testing::Not(::testing::IsEmpty()), ::testing::Each(mode_t{0600})));
  EXPECT_EQ(modeOf(folder, "OLD.TFX"), 0644u);
}

struct Owner {
  uid_t user;
  gid_t group;
  mode_t mode;
};

Owner ownerOf(const fs::path& path) {
  struct stat status {};
  ::stat(path.c_str(), &status);
  return {status.st_uid, status.st_gid, status.st_mode & 07777};
}

constexpr uid_t kNobody = 65534;

// The superuser may give the new drawing any owner: it gets the old one's, and with them the
// set-ID bits. A replaced output of another owner keeps its owner, group and mode.
TEST_F(OutputPlace, AsTheSuperuserTheReplacedOutputKeepsItsOwnerGroupAndSetIdBits) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another owner";
  folder.write("OLD.TFX", "old");
  ASSERT_EQ(::chown((folder / "OLD.TFX").c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod((folder / "OLD.TFX").c_str(), 06755), 0);
  EXPECT_EQ(animate(folder, {"--velocity", "10", "DRAW", "OLD"}).status, 0);
  const Owner owner = ownerOf(folder / "OLD.TFX");
  EXPECT_EQ(owner.user, kNobody);
  EXPECT_EQ(owner.group, kNobody);
  EXPECT_EQ(owner.mode, 06755u);
  EXPECT_EQ(folder.read("OLD.TFX"), animation());
}

// A user cannot give a file away: the new drawing is theirs, and a set-ID bit of the old owner
// or group is never carried over to it (the mode is given once the drawing is written, so the
// system no longer drops the bits as the user writes).
TEST_F(OutputPlace, ASetIdBitOfAnOwnerOrGroupThatCannotBeKeptIsDropped) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to make another user's output";
  folder.write("OLD.TFX", "old");
  ASSERT_EQ(::chmod((folder / "OLD.TFX").c_str(), 06755), 0);
  // The user "nobody" may make files in the folder, and so replace the superuser's output.
  ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
  const int status = runInChild([&] {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
      return 125;
    return runCommandLine(folder.path(), {"--quiet", "--velocity", "10", "DRAW", "OLD"}).status;
  });
  ASSERT_NE(status, 125) << "cannot become an unprivileged user here";
  EXPECT_EQ(status, 0);
  const Owner owner = ownerOf(folder / "OLD.TFX");
  EXPECT_EQ(owner.user, kNobody);
  EXPECT_EQ(owner.group, kNobody);
  EXPECT_EQ(owner.mode, 0755u);
  EXPECT_EQ(folder.read("OLD.TFX"), animation());
}

TEST_F(OutputPlace, ALinkStaysALinkAndTheFileItPointsToIsReplaced) {
  fs::create_directory(folder / "kept");
  folder.write("kept/REAL.TFX", "old");
  fs::create_symlink("kept/REAL.TFX", folder / "OUT.TFX");
  EXPECT_EQ(animate(folder, {"--velocity", "10", "DRAW", "OUT"}).status, 0);
  EXPECT_TRUE(fs::is_symlink(folder / "OUT.TFX"));
  EXPECT_EQ(folder.read("kept/REAL.TFX"), animation());
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "OUT.TFX", "kept"}));
}

TEST_F(OutputPlace, ALinkToNothingYetMakesTheFileItPointsTo) {
  fs::create_symlink("NEWREAL.TFX", folder / "OUT.TFX");
  EXPECT_EQ(animate(folder, {"--velocity", "10", "DRAW", "OUT"}).status, 0);
  EXPECT_TRUE(fs::is_symlink(folder / "OUT.TFX"));
  EXPECT_EQ(folder.read("NEWREAL.TFX"), animation());
}

}  // namespace
}  // namespace keldrim::testing
