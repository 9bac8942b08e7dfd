// How the real program leaves a terminal: whatever the end (completion, error report, Ctrl-C),
// the attributes are back to normal, so that what the shell prints next is in its own colours.
// Each test goes through the real start-up (11 to 16 seconds by design); ctest runs them side
// by side. Nothing is timed: the waits only bound a hang.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temp_folder.h"
#include "support/tmux_terminal.h"

namespace keldrim::testing {
namespace {

using namespace std::chrono_literals;

// What the shell prints once the program has ended, and the colour it shows in.
constexpr const char* kAfter = "after the run";

const std::string kDrawing =
    crlf({"HEAD", "STY,1,14", "BIT,100,50,Hello,1", "STY,1,12", "BIT,130,50,Hello,1"});

class TerminalEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxTerminal::available()) GTEST_SKIP() << "tmux is not installed";
    folder.write("DRAW.TFX", kDrawing);
    // The program (its process number left in a file), then a line from the shell; the
    // program's status is kept.
    const std::string script =
        std::string(
            "sh -c 'echo $$ >\"$1.part\" && mv \"$1.part\" \"$1\" && exec \"$0\"' \"$0\" "
            "\"$1\"; s=$?; echo '") +
        kAfter + "'; exit $s";
    ASSERT_TRUE(terminal.start({"env", "-u", "NO_COLOR", "TERM=xterm", "sh", "-c", script,
                                KELDRIM_BINARY, (control / "pid").string()},
                               folder.path(), 100, 40));
  }

  // Waits until the screen shows `text` (or the program has ended) and gives its colour.
  std::optional<int> awaitColourOf(const std::string& text, std::chrono::seconds limit = 60s) {
    return testing::awaitColourOf(terminal, text, limit);
  }

  std::optional<int> awaitStatus() {
    std::optional<int> status;
    waitUntil([&] { return (status = terminal.exitStatus()).has_value(); }, 60s);
    return status;
  }

  void answerAll(const std::string& input) {
    for (const auto& [question, answer] :
         {std::pair{"Enter number of animations in file. ?", "1"},
          std::pair{"Enter name of Input TFX file ?", input.c_str()},
          std::pair{"Enter name of Output TFX file ?", "OUT"},
          std::pair{"INPUT VELOCITY ?", "10"}}) {
      ASSERT_EQ(awaitColourOf(question), kCyan) << question << "\n" << terminal.screen().text;
      terminal.typeLine(answer);
    }
  }

  // Sends SIGINT to the program alone, as Ctrl-C would, but past the shells around it.
  void interrupt() {
    ASSERT_TRUE(waitUntil([&] { return control.exists("pid"); }, 10s));
    ::kill(std::stoi(control.read("pid")), SIGINT);
  }

  TempFolder folder;
  TempFolder control;
  TmuxTerminal terminal;
};

TEST_F(TerminalEnd, AfterTheCompletionReportTheShellWritesInItsOwnColours) {
  ASSERT_NO_FATAL_FAILURE(answerAll("DRAW"));
  EXPECT_EQ(awaitStatus(), 0) << terminal.screen().text;
  const ColouredScreen end = terminal.screen();
  EXPECT_EQ(end.colourOf("OUT.TFX"), kRed);
  EXPECT_EQ(end.colourOf(kAfter), kDefaultColour) << end.text;
}

TEST_F(TerminalEnd, AfterTheErrorReportTheShellWritesInItsOwnColours) {
  ASSERT_NO_FATAL_FAILURE(answerAll("NONE"));
  EXPECT_EQ(awaitStatus(), 1) << terminal.screen().text;
  const ColouredScreen end = terminal.screen();
  EXPECT_EQ(end.colourOf("You drew your .TFX file correctly"), kRed);
  EXPECT_EQ(end.colourOf(kAfter), kDefaultColour) << end.text;
}

TEST_F(TerminalEnd, SigintAtAQuestionEndsByTheSignalAndPutsTheTerminalBack) {
  folder.write("keldrim.cfg", "1\r\n");
  ASSERT_EQ(awaitColourOf("Enter name of Input TFX file ?"), kCyan) << terminal.screen().text;
  ASSERT_NO_FATAL_FAILURE(interrupt());
  EXPECT_EQ(awaitStatus(), 128 + 2) << terminal.screen().text;
  const ColouredScreen end = terminal.screen();
  EXPECT_EQ(end.text.find("Please check"), std::string::npos) << end.text;
  EXPECT_EQ(end.colourOf(kAfter), kDefaultColour) << end.text;
  EXPECT_EQ(folder.read("keldrim.cfg"), "1\r\n");
  EXPECT_EQ(folder.read("DRAW.TFX"), kDrawing);
}

// The same completion with its screen in a file: text only, no escape sequence at all.
TEST(PipedRun, ShowsNoEscapeSequence) {
  TempFolder folder;
  folder.write("DRAW.TFX", kDrawing);
  const ProgramRun run =
      runProgram("env", {"TERM=xterm", KELDRIM_BINARY}, folder.path(), "1\nDRAW\nOUT\n10\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Your Animated drawing has been saved as OUT.TFX"), std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << run.out;
}

// A screen that closes early (a pipe into `head`) with endless answers behind it ends the run
// in the error report, which deletes the response file, instead of answering "Redo from start"
// for ever. The wait only bounds a hang.
TEST(PipedRun, AClosedScreenWithEndlessInputEndsInTheErrorReport) {
  TempFolder folder;
  TempFolder control;
  folder.write("DRAW.TFX", kDrawing);
  folder.write("keldrim.cfg", "1\r\n");
  const std::string script = "yes | { \"$0\" 2>\"$1\"; echo $? >\"$2\"; } | head -c 100 >/dev/null";
  const ProgramRun run = runProgram("timeout",
                                    {"60", "sh", "-c", script, KELDRIM_BINARY,
                                     (control / "err").string(), (control / "status").string()},
                                    folder.path());
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(control.exists("status")) << "the program was still running";
  EXPECT_EQ(control.read("status"), "1\n");
  EXPECT_EQ(control.read("err"), "keldrim: standard output takes no more: broken pipe\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"DRAW.TFX"});
}

}  // namespace
}  // namespace keldrim::testing
