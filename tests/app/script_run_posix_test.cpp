// The command-line form of a run, in-process over a real temporary folder: the same drawing
// as the dialogue writes, the output put in place only on success, and nothing else touched.
#include "app/script_run.h"

#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "platform/interrupt.h"
#include "support/captured_stream.h"
#include "support/child_process.h"
#include "support/command_line_run.h"
#include "support/faulty_file_system.h"
#include "support/file_size_limit.h"
#include "support/played_signal.h"
#include "support/temp_folder.h"
#include "support/whole_run.h"

namespace keldrim::testing {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string example(const char* name) {
  return readBytes(fs::path(KELDRIM_EXAMPLES_DIR) / name);
}

using AnimationRun = ProgramRun;

// Runs the command line `arguments` (after the program's name) in `folder`.
AnimationRun animate(const TempFolder& folder, const std::vector<std::string>& arguments) {
  return runCommandLine(folder.path(), arguments);
}

// The dialogue's output drawing for the same job, from a folder of its own.
std::string dialogueOutput(const std::string& drawing, std::vector<std::string> answers) {
  TempFolder folder;
  folder.write("DRAW.TFX", drawing);
  const RunOutcome outcome = runWholeProgram(folder.path(), std::move(answers));
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  return folder.read("OUT.TFX");
}

struct SameJob {
  const char* sample;
  std::vector<std::string> answers;    // count, input, output, velocity (and icons)
  std::vector<std::string> arguments;  // the same job on the command line
  std::string resultLines;
  friend void PrintTo(const SameJob& job, std::ostream* os) {
    *os << job.sample;
    for (const std::string& argument : job.arguments) *os << ' ' << argument;
  }
};

class SameAsTheDialogue : public ::testing::TestWithParam<SameJob> {};

TEST_P(SameAsTheDialogue, WritesTheSameDrawingAndOneLinePerElement) {
  const SameJob& job = GetParam();
  const std::string drawing = example(job.sample);
  TempFolder folder;
  folder.write("DRAW.TFX", drawing);
  std::vector<std::string> arguments = job.arguments;
  arguments.insert(arguments.end(), {"DRAW", "OUT"});

  const AnimationRun run = animate(folder, arguments);

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, job.resultLines);
  EXPECT_EQ(folder.read("OUT.TFX"), dialogueOutput(drawing, job.answers));
  EXPECT_EQ(folder.read("DRAW.TFX"), drawing);
  // No response file, no scratch file, no private file left over.
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "OUT.TFX"}));
}

INSTANTIATE_TEST_SUITE_P(Samples, SameAsTheDialogue,
                         ::testing::Values(SameJob{"BITTEXT.TFX",
                                                   {"1", "DRAW", "OUT", "10"},
                                                   {"--velocity", "10"},
                                                   "Bit Text: 38 frames\n"},
                                           SameJob{"BITTEXT.TFX",
                                                   {"1", "DRAW", "OUT", "2.5"},
                                                   {"--velocity=2.5"},
                                                   "Bit Text: 146 frames\n"},
                                           SameJob{"MONDO.TFX",
                                                   {"1", "DRAW", "OUT", "10"},
                                                   {"--velocity", "10"},
                                                   "Mondo Font: 6 frames\n"},
                                           SameJob{"MONDO.TFX",
                                                   {"1", "DRAW", "OUT", "1"},
                                                   {"--velocity", "1"},
                                                   "Mondo Font: 42 frames\n"},
                                           SameJob{"ICONS.TFX",
                                                   {"1", "DRAW", "OUT", "10", "3"},
                                                   {"--icons", "3", "--velocity", "10"},
                                                   "Icon: 22 frames\n"},
                                           SameJob{
                                               "BATCH.TFX",
                                               {"2", "DRAW", "OUT", "10", "2"},
                                               {"--count", "2", "--icons", "2", "--velocity", "10"},
                                               "Icon: 22 frames\nBit Text: 32 frames\n"}),
                         [](const auto& shown) { return "Case" + std::to_string(shown.index); });

TEST(ScriptRun, QuietPrintsNothing) {
  TempFolder folder;
  folder.write("DRAW.TFX", example("BITTEXT.TFX"));
  const AnimationRun run = animate(folder, {"--quiet", "--velocity", "10", "DRAW", "OUT"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_NE(folder.read("OUT.TFX"), "<missing>");
}

TEST(ScriptRun, TheResponseFileIsNeitherReadNorDeleted) {
  TempFolder folder;
  folder.write("DRAW.TFX", example("BITTEXT.TFX"));
  const std::string responses = crlf({"2", "OTHER", "ELSE", "3"});
  folder.write("keldrim.cfg", responses);
  const AnimationRun run = animate(folder, {"--velocity", "10", "DRAW", "OUT"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Bit Text: 38 frames\n");
  EXPECT_EQ(folder.read("keldrim.cfg"), responses);
}

// A failed run: the cause on one line, and the folder exactly as it was.
struct FailedJob {
  std::string name;
  std::vector<std::string> arguments;
  std::string cause;
  friend void PrintTo(const FailedJob& job, std::ostream* os) { *os << job.name; }
};

// The drawings the failing jobs read, and HARD.TFX, a second name of BITTEXT.TFX.
class FailedRun : public ::testing::TestWithParam<FailedJob> {
 protected:
  void SetUp() override {
    folder.write("BITTEXT.TFX", example("BITTEXT.TFX"));
    folder.write("ICONS.TFX", example("ICONS.TFX"));
    folder.write("PLAIN.TFX", crlf({"LIN,0,0,9,9", "Mon,1,2,3,4,5,6,7,8,a,b"}));
    folder.write("SHORT.TFX", crlf({"ICO,1,1,a,b", "ICO,9,9,a,b"}));
    ::link((folder / "BITTEXT.TFX").c_str(), (folder / "HARD.TFX").c_str());
  }
  TempFolder folder;
};

TEST_P(FailedRun, LeavesTheOutputAsItWasAndNoPrivateFile) {
  const std::string old = crlf({"the old drawing"});
  folder.write("OUT.TFX", old);
  const std::vector<std::string> before = folder.names();

  const AnimationRun run = animate(folder, GetParam().arguments);

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "keldrim: " + GetParam().cause + "\n");
  EXPECT_EQ(folder.read("OUT.TFX"), old);
  EXPECT_EQ(folder.read("BITTEXT.TFX"), example("BITTEXT.TFX"));
  EXPECT_EQ(folder.names(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FailedRun,
    ::testing::Values(
        FailedJob{"MissingInput",
                  {"--velocity", "10", "NONE", "OUT"},
                  "cannot open NONE.TFX: no such file"},
        // A name reaches the terminal with its control characters shown, on one line.
        FailedJob{"NameWithALineFeed",
                  {"--velocity", "10", "NO\nNE", "OUT"},
                  "cannot open NO\\nNE.TFX: no such file"},
        FailedJob{"IconsNotGiven",
                  {"--velocity", "10", "ICONS", "OUT"},
                  "the drawing ends with a group of icons: give their number with --icons N"},
        FailedJob{"IconsNotGivenInABatch",
                  {"--count", "2", "--velocity", "10", "ICONS", "OUT"},
                  "the drawing ends with a group of icons: give their number with --icons N"},
        // No known tag: the not-ended failure, with or without --icons.
        FailedJob{"NoKnownElement",
                  {"--velocity", "10", "PLAIN", "OUT"},
                  "PLAIN.TFX does not end with an Icon, Mondo Font or Bit Text element"},
        FailedJob{"NoKnownElementWithIcons",
                  {"--icons", "2", "--velocity", "10", "PLAIN", "OUT"},
                  "PLAIN.TFX does not end with an Icon, Mondo Font or Bit Text element"},
        FailedJob{"TooFewLines",
                  {"--icons", "3", "--velocity", "10", "SHORT", "OUT"},
                  "SHORT.TFX has 2 lines, too few for an icon count of 3 and the end record"},
        FailedJob{"OutputIsTheInput",
                  {"--velocity", "10", "BITTEXT", "bittext.tfx"},
                  "the output drawing bittext.tfx is the input drawing BITTEXT.TFX"},
        FailedJob{"OutputIsTheInputByAHardLink",
                  {"--count", "2", "--velocity", "10", "BITTEXT", "HARD"},
                  "the output drawing HARD.TFX is the input drawing BITTEXT.TFX"}),
    [](const auto& shown) { return shown.param.name; });

// Where there was no output drawing, a failed run leaves none: no partial or private file.
TEST_P(FailedRun, LeavesNoOutputWhereThereWasNone) {
  const std::vector<std::string> before = folder.names();

  const AnimationRun run = animate(folder, GetParam().arguments);

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "keldrim: " + GetParam().cause + "\n");
  EXPECT_EQ(folder.names(), before);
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

TEST(ScriptRun, AnInterruptedRunSaysNothingAndLeavesNoPrivateFile) {
  TempFolder folder;
  folder.write("DRAW.TFX", example("BITTEXT.TFX"));
  const std::string old = crlf({"the old drawing"});
  folder.write("OUT.TFX", old);
  // The signal comes before the run, so the first read of the drawing meets it.
  playSignal(SIGTERM);
  const AnimationRun run = animate(folder, {"--velocity", "10", "DRAW", "OUT"});
  endPlayedSignals();
  EXPECT_EQ(run.status, 128 + SIGTERM);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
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

TEST(ScriptRun, AnOutputThatIsAFolderIsRefusedBeforeAnyWork) {
  TempFolder folder;
  folder.write("DRAW.TFX", example("BITTEXT.TFX"));
  fs::create_directory(folder / "OUT.TFX");
  const AnimationRun run = animate(folder, {"--velocity", "10", "DRAW", "OUT"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "keldrim: cannot open OUT.TFX for writing: it is a folder\n");
  EXPECT_TRUE(fs::is_directory(folder / "OUT.TFX"));
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "OUT.TFX"}));
}

// Where the output drawing lands.
class OutputPlace : public ::testing::Test {
 protected:
  void SetUp() override { folder.write("DRAW.TFX", example("BITTEXT.TFX")); }
  std::string animation() {
    TempFolder reference;
    reference.write("DRAW.TFX", example("BITTEXT.TFX"));
    EXPECT_EQ(animate(reference, {"--quiet", "--velocity", "10", "DRAW", "OUT"}).status, 0);
    return reference.read("OUT.TFX");
  }
  mode_t modeOf(const char* name) {
    struct stat status {};
    ::stat((folder / name).c_str(), &status);
    return status.st_mode & 07777;
  }
  TempFolder folder;
};

TEST_F(OutputPlace, AnExistingFileInOtherLetterCaseIsReplacedUnderItsOwnSpelling) {
  folder.write("out.tfx", "old");
  EXPECT_EQ(animate(folder, {"--velocity", "10", "DRAW", "OUT"}).status, 0);
  EXPECT_EQ(folder.read("out.tfx"), animation());
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "out.tfx"}));
}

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
  EXPECT_EQ(modeOf("NEW.TFX"), 0640u);

  folder.write("OLD.TFX", "old");
  fs::permissions(folder / "OLD.TFX", fs::perms(0604));
  EXPECT_EQ(animate(folder, {"--velocity", "10", "DRAW", "OLD"}).status, 0);
  EXPECT_EQ(modeOf("OLD.TFX"), 0604u);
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
  EXPECT_EQ(modeOf("OLD.TFX"), 0644u);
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

TEST_F(OutputPlace, AnOutputInAnotherFolderIsWrittenThere) {
  fs::create_directory(folder / "Sub");
  EXPECT_EQ(animate(folder, {"--velocity", "10", "DRAW", "sub/out"}).status, 0);
  EXPECT_EQ(folder.read("Sub/out.TFX"), animation());
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "Sub"}));
}

}  // namespace
}  // namespace keldrim::testing
