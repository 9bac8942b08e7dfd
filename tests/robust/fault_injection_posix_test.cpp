// Runs that meet a broken world: a full disk, an input that cannot be read, a folder that cannot
// be written, a disk that refuses any one read, write or close. Each ends in the error report
// with status 1 and its cause on standard error, leaves the input drawing as it was and leaves
// no scratch behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/script_run.h"
#include "platform/system_error_text.h"
#include "robust/fault_injection_fixture.h"
#include "support/captured_stream.h"
#include "support/faulty_file_system.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"
#include "support/unprivileged_run.h"
#include "support/whole_run.h"

namespace keldrim::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using ::testing::Not;

// `count` ordinary records, then the element's lines.
std::string drawingOf(int count, const std::vector<std::string>& element) {
  std::string drawing = crlf({"DRW,first"});
  for (int i = 0; i < count; ++i) drawing += "LIN," + std::to_string(i) + ",20,30,40\r\n";
  for (const std::string& line : element) drawing += line + "\r\n";
  return drawing;
}

// Paths of 100,001 frames at velocity 1 (1,801 for a Mondo Font, near its table's limit).
const std::vector<std::string> kLongBitText = {"P", "BIT,0,50,a,b", "Q", "BIT,100000,50,t,u"};
const std::vector<std::string> kLongIcons = {"ICO,0,50,i1,0", "ICO,0,60,i2,0",
                                             "ICO,100000,50,i1,0"};
const std::vector<std::string> kLongMondoFont = {
    "COL,3",    "FNT,2",    "MON,0,50,100,50,100,80,0,80,Title,1",
    "TXT,mid1", "TXT,mid2", "MON,1800,50,1900,50,1900,80,1800,80,Title,1"};
const std::vector<std::string> kShortBitText = {"P", "BIT,100,50,a,b", "Q", "BIT,130,50,t,u"};

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct FullDiskCase {
  const char* name;
  std::string drawing;
  std::vector<std::string> answers;
  const char* cause;  // the whole line on standard error, as a pattern
};

void PrintTo(const FullDiskCase& c, std::ostream* out) {
  *out << c.name;
}

class FullDisk : public ::testing::TestWithParam<FullDiskCase> {};

// The old output drawing stays byte for byte, and where there was none, none is left.
TEST_P(FullDisk, EndsInTheErrorReportAndLeavesTheOldOutput) {
  const FullDiskCase& c = GetParam();
  for (const bool oldOutput : {true, false}) {
    SCOPED_TRACE(oldOutput ? "an old output" : "no old output");
    TempFolder folder;
    folder.write("DRAW.TFX", c.drawing);
    if (oldOutput) folder.write("OUT.TFX", "an older output\r\n");
    RunOutcome run;
    {
      FileSizeLimit limit(16 * 1024);
      run = runWholeProgram(folder.path(), c.answers);
    }
    if (oldOutput) {
      expectErrorReport(run, folder, c.drawing, {"DRAW.TFX", "OUT.TFX"});
      EXPECT_EQ(folder.read("OUT.TFX"), "an older output\r\n");
    } else {
      expectErrorReport(run, folder, c.drawing, {"DRAW.TFX"});
    }
    EXPECT_THAT(run.errors, MatchesRegex(c.cause));
  }
}

constexpr const char* kOutputTooLarge = "^keldrim: cannot write OUT\\.TFX: file too large\n$";

const std::vector<std::string> kSingle = {"1", "DRAW", "OUT", "10"};
const std::vector<std::string> kSlowSingle = {"1", "DRAW", "OUT", "1", "2"};
const std::vector<std::string> kSlowBatch = {"2", "DRAW", "OUT", "1"};

INSTANTIATE_TEST_SUITE_P(
    WhileTheOutputIsWritten, FullDisk,
    ::testing::Values(
        FullDiskCase{"BitTextCopyThrough", drawingOf(4000, kShortBitText), kSingle,
                     kOutputTooLarge},
        FullDiskCase{"BitTextFrames", drawingOf(2, kLongBitText), kSlowSingle, kOutputTooLarge},
        FullDiskCase{"IconFrames", drawingOf(2, kLongIcons), kSlowSingle, kOutputTooLarge},
        // Large enough to be split into lines on several threads.
        FullDiskCase{"MondoFontCopyThroughInPieces", drawingOf(250000, kLongMondoFont), kSingle,
                     kOutputTooLarge},
        FullDiskCase{"MondoFontFrames", drawingOf(2, kLongMondoFont), kSlowSingle, kOutputTooLarge},
        // The batch's scratch files are the output's business: the cause names the output.
        FullDiskCase{"BatchScratch", drawingOf(2, joined(kLongBitText, kLongBitText)), kSlowBatch,
                     kOutputTooLarge},
        FullDiskCase{"BatchOutput",
                     drawingOf(4000, joined(kShortBitText, kShortBitText)),
                     {"2", "DRAW", "OUT", "10"},
                     kOutputTooLarge}),
    [](const auto& test) { return std::string(test.param.name); });

// Only a plain file is replaced: an output that is a link to a device is refused, after the
// line that names the kind, and the link stays.
TEST(OutputDevice, AnOutputThatIsADeviceEndsInTheErrorReport) {
  TempFolder folder;
  folder.write("DRAW.TFX", kTwoBitTexts);
  std::filesystem::create_symlink("/dev/full", folder / "OUT.TFX");
  RunOutcome run = runWholeProgram(folder.path(), kSingle);
  expectErrorReport(run, folder, kTwoBitTexts, {"DRAW.TFX", "OUT.TFX"});
  EXPECT_THAT(run.screen, HasSubstr("Animation type: Bit Text\n"));
  EXPECT_EQ(run.errors, "keldrim: cannot open OUT.TFX for writing: it is not a file\n");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "OUT.TFX"));
}

// An input drawing that cannot be read: a folder of that name.
TEST(UnreadableInput, AFolderAsInputEndsInTheErrorReport) {
  for (const char* count : {"1", "2"}) {
    SCOPED_TRACE(std::string("count ") + count);
    TempFolder folder;
    std::filesystem::create_directory(folder / "DRAW.TFX");
    RunOutcome run = runWholeProgram(folder.path(), {count, "DRAW", "OUT", "10"});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.screen, EndsWith(kErrorReportLines));
    EXPECT_EQ(run.errors, "keldrim: cannot open DRAW.TFX: it is a folder\n");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"DRAW.TFX"});
    EXPECT_TRUE(std::filesystem::is_empty(folder / "DRAW.TFX"));
  }
}

// Mode bits close a file or folder to everyone but the superuser, so these runs go in a child
// process that is not the superuser; the test's folder is opened to it as far as each test says.
void openFolderToEveryone(const TempFolder& folder, std::filesystem::perms perms) {
  std::filesystem::permissions(folder.path(), perms);
}

// Read and enter, for everyone, and no writing, not even for the owner.
constexpr std::filesystem::perms kReadOnlyFolder =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
    std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
    std::filesystem::perms::others_read | std::filesystem::perms::others_exec;

TEST(UnreadableInput, AnInputClosedByItsModeEndsInTheErrorReport) {
  for (const char* count : {"1", "2"}) {
    SCOPED_TRACE(std::string("count ") + count);
    TempFolder folder;
    folder.write("DRAW.TFX", kTwoBitTexts);
    std::filesystem::permissions(folder / "DRAW.TFX", std::filesystem::perms::none);
    openFolderToEveryone(folder, std::filesystem::perms::all);
    ChildOutcome outcome = runWholeProgramUnprivileged(folder.path(), {count, "DRAW", "OUT", "10"});
    std::filesystem::permissions(folder / "DRAW.TFX", std::filesystem::perms::owner_read);
    if (!outcome.skipped.empty()) GTEST_SKIP() << outcome.skipped;
    ASSERT_THAT(outcome.broken, IsEmpty());
    EXPECT_EQ(outcome.run.status, 1);
    EXPECT_EQ(outcome.run.errors, "keldrim: cannot open DRAW.TFX: permission denied\n");
    EXPECT_EQ(folder.read("DRAW.TFX"), kTwoBitTexts);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"DRAW.TFX"});
  }
}

struct UnwritableCase {
  const char* name;
  bool responseFileGiven;  // else the run must create it, in a folder that refuses it
  std::vector<std::string> answers;
  const char* cause;  // the whole line on standard error
};

void PrintTo(const UnwritableCase& c, std::ostream* out) {
  *out << c.name;
}

class UnwritableFolder : public ::testing::TestWithParam<UnwritableCase> {};

// The current folder itself refuses new files.
TEST_P(UnwritableFolder, EndsInTheErrorReport) {
  const UnwritableCase& c = GetParam();
  TempFolder folder;
  folder.write("DRAW.TFX", kTwoBitTexts);
  std::vector<std::string> names = {"DRAW.TFX"};
  std::vector<std::string> answers = c.answers;
  if (c.responseFileGiven) {
    folder.write("keldrim.cfg", "");
    std::filesystem::permissions(folder / "keldrim.cfg", std::filesystem::perms::all);
    names.push_back("keldrim.cfg");  // the report cannot delete it either
  }
  openFolderToEveryone(folder, kReadOnlyFolder);
  ChildOutcome outcome = runWholeProgramUnprivileged(folder.path(), answers);
  if (!outcome.skipped.empty()) GTEST_SKIP() << outcome.skipped;
  ASSERT_THAT(outcome.broken, IsEmpty());
  EXPECT_EQ(outcome.run.status, 1);
  EXPECT_EQ(outcome.run.errors, c.cause);
  EXPECT_EQ(folder.read("DRAW.TFX"), kTwoBitTexts);
  EXPECT_EQ(folder.names(), names);
}

INSTANTIATE_TEST_SUITE_P(
    CurrentFolder, UnwritableFolder,
    ::testing::Values(
        UnwritableCase{"NoResponseFile", false, kSingle,
                       "keldrim: cannot open keldrim.cfg for writing: permission denied; and the "
                       "response file could not be deleted: no such file\n"},
        UnwritableCase{"SingleOutput", true, kSingle,
                       "keldrim: cannot open OUT.TFX for writing: permission denied; and the "
                       "response file could not be deleted: permission denied\n"},
        UnwritableCase{"Batch",
                       true,
                       {"2", "DRAW", "OUT", "10"},
                       "keldrim: cannot open OUT.TFX for writing: permission denied; and the "
                       "response file could not be deleted: permission denied\n"}),
    [](const auto& test) { return std::string(test.param.name); });

// The current folder takes no new file, the output's folder does: a batch makes its scratch
// folder beside the output, not in the current folder.
TEST(UnwritableFolder, ABatchWhoseOutputsFolderTakesFilesWorks) {
  TempFolder folder;
  folder.write("DRAW.TFX", kTwoBitTexts);
  folder.write("keldrim.cfg", "");
  namespace fs = std::filesystem;
  fs::permissions(folder / "keldrim.cfg", fs::perms::all);
  fs::create_directory(folder / "W");
  fs::permissions(folder / "W", fs::perms::all);
  openFolderToEveryone(folder, kReadOnlyFolder);
  ChildOutcome outcome = runWholeProgramUnprivileged(folder.path(), {"2", "DRAW", "W/OUT", "10"});
  fs::permissions(folder.path(), fs::perms::owner_all);
  if (!outcome.skipped.empty()) GTEST_SKIP() << outcome.skipped;
  ASSERT_THAT(outcome.broken, IsEmpty());
  EXPECT_EQ(outcome.run.status, 0) << outcome.run.errors;
  EXPECT_EQ(outcome.run.errors, "");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "W", "keldrim.cfg"}));
  EXPECT_THAT(folder.read("W/OUT.TFX"), ::testing::StartsWith("DRW,first\r\n"));
  std::vector<std::string> inW;
  for (const auto& entry : fs::directory_iterator(folder / "W"))
    inW.push_back(entry.path().filename().string());
  EXPECT_EQ(inW, std::vector<std::string>{"OUT.TFX"});
}

// The current folder takes files, the output's folder does not.
TEST(UnwritableFolder, AnOutputInAFolderThatRefusesItEndsInTheErrorReport) {
  for (const char* count : {"1", "2"}) {
    SCOPED_TRACE(std::string("count ") + count);
    TempFolder folder;
    folder.write("DRAW.TFX", kTwoBitTexts);
    namespace fs = std::filesystem;
    fs::create_directory(folder / "RO");
    fs::permissions(folder / "RO", kReadOnlyFolder);
    openFolderToEveryone(folder, fs::perms::all);
    ChildOutcome outcome =
        runWholeProgramUnprivileged(folder.path(), {count, "DRAW", "RO/OUT", "10"});
    if (!outcome.skipped.empty()) GTEST_SKIP() << outcome.skipped;
    ASSERT_THAT(outcome.broken, IsEmpty());
    EXPECT_EQ(outcome.run.status, 1);
    EXPECT_EQ(outcome.run.errors,
              "keldrim: cannot open RO/OUT.TFX for writing: permission denied\n");
    EXPECT_EQ(folder.read("DRAW.TFX"), kTwoBitTexts);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "RO"}));
    EXPECT_TRUE(fs::is_empty(folder / "RO"));
  }
}

// Every read, write and close of a run in turn meets a disk that refuses it. The file-size
// limit and the modes above meet the system's own refusals; this reaches the calls they cannot,
// one at a time: the response file's reading and creation, the scanning read, every closing.
// The causes are matched by patterns of alternatives, which GoogleTest's regular expressions
// on Windows do not have.
struct FaultKind {
  FileCall call;
  int error;
};

constexpr FaultKind kFaultKinds[] = {{FileCall::read, EIO},
                                     {FileCall::write, ENOSPC},
                                     {FileCall::close, EIO},
                                     {FileCall::createPrivateFile, EACCES},
                                     {FileCall::putInPlace, EIO}};

const char* nameOf(FileCall call) {
  switch (call) {
    case FileCall::read:
      return "read";
    case FileCall::write:
      return "write";
    case FileCall::close:
      return "close";
    case FileCall::createPrivateFile:
      return "createPrivateFile";
    case FileCall::putInPlace:
      return "putInPlace";
  }
  return "?";
}

// The whole cause of a refused call: what the call does, the file, and the system's words. A
// run meets its faults in the drawing, the response file, the output drawing (named as the user
// gave it, never by its private name) and the batch's scratch files.
std::string wholeCausePattern(const FaultKind& kind) {
  const std::string doing = kind.call == FileCall::createPrivateFile ? "cannot open "
                            : kind.call == FileCall::putInPlace      ? "cannot replace "
                            : kind.call == FileCall::read            ? "cannot read "
                                                                     : "cannot write ";
  const std::string forWriting = kind.call == FileCall::createPrivateFile ? " for writing" : "";
  return "^keldrim: " + doing +
         "(DRAW\\.TFX|OUT\\.TFX|keldrim\\.cfg|\\.keldrim-[a-z0-9]+/(JOIN|KEL)\\.DAT)" + forWriting +
         ": " + systemErrorText(kind.error) + "\n$";
}

struct FaultedRunCase {
  const char* name;
  std::string drawing;
  std::string responseFile;  // none when empty
  std::vector<std::string> answers;
};

void PrintTo(const FaultedRunCase& c, std::ostream* out) {
  *out << c.name;
}

class FaultAtEveryCall : public ::testing::TestWithParam<FaultedRunCase> {
 protected:
  // One run over a fresh folder, with the n-th call of `kind` failing (none when n is 0).
  RunOutcome run(const FaultKind& kind, int n, TempFolder& folder, FaultyFileSystem& files) {
    const FaultedRunCase& c = GetParam();
    folder.write("DRAW.TFX", c.drawing);
    folder.write("OUT.TFX", kOldOutput);
    if (!c.responseFile.empty()) folder.write("keldrim.cfg", c.responseFile);
    if (n > 0) files.failAt(kind.call, n, kind.error);
    return runWholeProgram(files, c.answers);
  }
  static constexpr const char* kOldOutput = "an older output\r\n";
};

TEST_P(FaultAtEveryCall, EndsInTheErrorReportWithTheInputIntact) {
  const FaultedRunCase& c = GetParam();
  for (const FaultKind& kind : kFaultKinds) {
    int calls = 0;
    {
      TempFolder folder;
      DiskFileSystem disk(folder.path());
      FaultyFileSystem files(disk);
      RunOutcome clean = run(kind, 0, folder, files);
      ASSERT_EQ(clean.status, 0) << clean.errors;
      calls = files.made(kind.call);
    }
    ASSERT_GT(calls, 0) << nameOf(kind.call);
    for (int n = 1; n <= calls; ++n) {
      SCOPED_TRACE(std::string(nameOf(kind.call)) + " " + std::to_string(n) + " of " +
                   std::to_string(calls));
      TempFolder folder;
      DiskFileSystem disk(folder.path());
      FaultyFileSystem files(disk);
      RunOutcome outcome = run(kind, n, folder, files);
      EXPECT_EQ(outcome.status, 1);
      EXPECT_THAT(outcome.screen, EndsWith(kErrorReportLines));
      EXPECT_THAT(outcome.errors, MatchesRegex(wholeCausePattern(kind)));
      EXPECT_EQ(folder.read("DRAW.TFX"), c.drawing);
      // The old output stays as it was; the response file, scratch files and private file go.
      EXPECT_EQ(folder.read("OUT.TFX"), kOldOutput);
      EXPECT_THAT(folder.names(), ElementsAre("DRAW.TFX", "OUT.TFX"));
    }
  }
}

const std::vector<std::string> kShortIcons = {"ICO,0,50,i1,0", "ICO,0,60,i2,0", "ICO,30,50,i1,0"};
const std::vector<std::string> kShortMondoFont = {
    "COL,3",    "FNT,2",    "MON,0,50,100,50,100,80,0,80,Title,1",
    "TXT,mid1", "TXT,mid2", "MON,30,50,130,50,130,80,30,80,Title,1"};

INSTANTIATE_TEST_SUITE_P(
    OneCallRefused, FaultAtEveryCall,
    ::testing::Values(
        FaultedRunCase{"BitText", kTwoBitTexts, "", kSingle},
        // Read and written in several blocks.
        FaultedRunCase{"LongBitText", drawingOf(150000, kShortBitText), "", kSingle},
        FaultedRunCase{"BitTextFromTheResponseFile", kTwoBitTexts, "1,DRAW,OUT,10\r\n", {}},
        FaultedRunCase{"MondoFont", drawingOf(3, kShortMondoFont), "", kSingle},
        FaultedRunCase{"Icons", drawingOf(3, kShortIcons), "", {"1", "DRAW", "OUT", "10", "2"}},
        FaultedRunCase{"Batch", kTwoBitTexts, "", {"2", "DRAW", "OUT", "10"}},
        FaultedRunCase{"BatchOfKinds",
                       drawingOf(3, joined(kShortMondoFont, joined(kShortIcons, kShortBitText))),
                       "",
                       {"3", "DRAW", "OUT", "10", "2"}}),
    [](const auto& test) { return std::string(test.param.name); });

// The command-line form puts the output in place only after the whole animation: a refused
// call anywhere leaves the old output as it was and no private file beside it.
TEST(CommandLineFault, ARefusedCallAnywhereLeavesTheOldOutput) {
  const std::vector<const char*> argv = {"keldrim", "--velocity", "10", "DRAW", "OUT"};
  const CommandLine commandLine = readCommandLine(static_cast<int>(argv.size()), argv.data());
  ASSERT_EQ(commandLine.mode, Mode::kAnimation) << commandLine.problem;
  const std::string old = "an older output\r\n";
  for (const FaultKind& kind : kFaultKinds) {
    for (int n = 0, calls = 1; n <= calls; ++n) {
      SCOPED_TRACE(std::string(nameOf(kind.call)) + " " + std::to_string(n));
      TempFolder folder;
      folder.write("DRAW.TFX", kTwoBitTexts);
      folder.write("OUT.TFX", old);
      DiskFileSystem disk(folder.path());
      FaultyFileSystem files(disk);
      if (n > 0) files.failAt(kind.call, n, kind.error);
      CapturedStream out, err;
      const int status = runAnimation(commandLine.animation, files, out.file(), err.file());
      EXPECT_EQ(folder.read("DRAW.TFX"), kTwoBitTexts);
      EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "OUT.TFX"}));
      if (n == 0) {
        ASSERT_EQ(status, 0) << err.text();
        calls = files.made(kind.call);
        ASSERT_GT(calls, 0);
        continue;
      }
      EXPECT_EQ(status, 1);
      EXPECT_THAT(err.text(), MatchesRegex(wholeCausePattern(kind)));
      EXPECT_EQ(folder.read("OUT.TFX"), old);
    }
  }
}

}  // namespace
}  // namespace keldrim::testing
