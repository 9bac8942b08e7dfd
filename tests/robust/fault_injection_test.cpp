// Faults a run meets that every system has: standard input that ends while an answer is
// awaited, and a disk that fills up while a batch writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/script_run.h"
#include "robust/fault_injection_fixture.h"
#include "support/captured_stream.h"
#include "support/faulty_file_system.h"
#include "support/system_errors.h"
#include "support/temp_folder.h"
#include "support/whole_run.h"

namespace keldrim::testing {
namespace {

using ::testing::EndsWith;

struct InputEndsCase {
  const char* name;
  std::string drawing;
  std::vector<std::string> answers;  // typed before the input ends
  const char* waitingFor;            // the screen up to the "? " of the unanswered question
};

void PrintTo(const InputEndsCase& c, std::ostream* out) {
  *out << c.name;
}

// The first asking of each question is the main flow's own test; these are the askings after a
// rejected or unaccepted answer, and the icon question of a batch, asked while its scratch
// folder exists.
class InputEndsMidDialogue : public ::testing::TestWithParam<InputEndsCase> {};

TEST_P(InputEndsMidDialogue, EndsInTheErrorReport) {
  const InputEndsCase& c = GetParam();
  TempFolder folder;
  folder.write("DRAW.TFX", c.drawing);
  RunOutcome run = runWholeProgram(folder.path(), c.answers);
  expectErrorReport(run, folder, c.drawing, {"DRAW.TFX"});
  EXPECT_THAT(run.screen, EndsWith(std::string(c.waitingFor) + "\n\n\n\n" + kErrorReportLines));
  EXPECT_EQ(run.errors, "keldrim: standard input ended while an answer was awaited\n");
}

const std::string kBitThenIcons = crlf({"DRW,first", "P", "BIT,100,50,a,b", "Q", "BIT,130,50,t,u",
                                        "ICO,100,50,i1,0", "ICO,130,50,i1,0"});

INSTANTIATE_TEST_SUITE_P(StandardInput, InputEndsMidDialogue,
                         ::testing::Values(
                             InputEndsCase{
                                 "CountAfterRedo",
                                 kTwoBitTexts,
                                 {"abc"},
                                 "Enter number of animations in file. ? abc\nRedo from start\n? "},
                             InputEndsCase{"CountAskedAgain",
                                           kTwoBitTexts,
                                           {"0"},
                                           "? 0\n\nEnter number of animations in file. ? "},
                             InputEndsCase{"VelocityAskedAgain",
                                           kTwoBitTexts,
                                           {"1", "DRAW", "OUT", "0"},
                                           "INPUT VELOCITY ? 0\nINPUT VELOCITY ? "},
                             InputEndsCase{"IconCountInABatch",
                                           kBitThenIcons,
                                           {"2", "DRAW", "OUT", "10"},
                                           "INPUT VELOCITY ? 10\nHow many icons ? "}),
                         [](const auto& test) { return std::string(test.param.name); });

// The batch's scratch files are the program's own: a full disk while they are written names the
// output drawing, as it does while the output itself is written.
TEST(CommandLineFault, AFullDiskInABatchNamesTheOutput) {
  const std::vector<const char*> argv = {"keldrim", "--count", "2",  "--velocity",
                                         "10",      "DRAW",    "OUT"};
  const CommandLine commandLine = readCommandLine(static_cast<int>(argv.size()), argv.data());
  ASSERT_EQ(commandLine.mode, Mode::kAnimation) << commandLine.problem;
  for (int n = 0, writes = 1; n <= writes; ++n) {
    SCOPED_TRACE("write " + std::to_string(n));
    TempFolder folder;
    folder.write("DRAW.TFX", kTwoBitTexts);
    DiskFileSystem disk(folder.path());
    FaultyFileSystem files(disk);
    if (n > 0) files.failAt(FileCall::write, n, diskFullError());
    CapturedStream out, err;
    const int status = runAnimation(commandLine.animation, files, out.file(), err.file());
    if (n == 0) {
      ASSERT_EQ(status, 0) << err.text();
      writes = files.made(FileCall::write);
      ASSERT_GT(writes, 1);
      continue;
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.text(), "keldrim: cannot write OUT.TFX: no space left on device\n");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"DRAW.TFX"});
  }
}

}  // namespace
}  // namespace keldrim::testing
