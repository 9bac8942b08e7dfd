// The real program in a real terminal, as a user meets it: the title box, the questions, the
// completion screen, each in its colour. This is the one test that goes through the real
// start-up (about ten seconds by design); nothing in it is timed, the waits only bound a hang.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "support/temp_folder.h"
#include "support/tmux_terminal.h"

namespace keldrim::testing {
namespace {

using namespace std::chrono_literals;

const std::string kDrawing = crlf({
    "LIN,0,0,639,0",
    "LIN,0,199,639,199",
    "STY,1,14",
    "BIT,100,50,Hello,1",
    "STY,1,12",
    "BIT,130,50,Hello,1",
});

// From (100, 50) to (130, 50) at velocity 10: five frames, the last at the end value with its
// leading blank, then the closing group.
const std::string kAnimated = crlf({
    "LIN,0,0,639,0", "LIN,0,199,639,199",   "STY,1,14", "BIT,100,50,Hello,1",
    "STY,1,12",      "BIT,100,50,Hello,1",  "STY,1,14", "BIT,110,50,Hello,1",
    "STY,1,12",      "BIT,110,50,Hello,1",  "STY,1,14", "BIT,120,50,Hello,1",
    "STY,1,12",      "BIT,120,50,Hello,1",  "STY,1,14", "BIT,130,50,Hello,1",
    "STY,1,12",      "BIT,130,50,Hello,1",  "STY,1,14", "BIT, 130,50,Hello,1",
    "STY,1,12",      "BIT, 130,50,Hello,1", "STY,1,14", "BIT, 130,50,Hello,1",
});

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxTerminal::available()) GTEST_SKIP() << "tmux is not installed";
  }

  // Waits until the screen shows `text`, or the program has ended, and gives its colour.
  std::optional<int> awaitColourOf(const std::string& text, std::chrono::seconds limit = 30s) {
    return testing::awaitColourOf(terminal, text, limit);
  }

  // Waits for the question (its "? " prompt included) and answers it.
  void answer(const std::string& question, const std::string& answerText) {
    ASSERT_EQ(awaitColourOf(question + "?"), kCyan) << question;
    terminal.typeLine(answerText);
  }

  TempFolder folder;
  TmuxTerminal terminal;
};

TEST_F(Terminal, AWholeRunShowsTheTitleQuestionsAndCompletionInTheirColours) {
  folder.write("DRAW.TFX", kDrawing);
  ASSERT_TRUE(terminal.start({"env", "-u", "NO_COLOR", KELDRIM_BINARY}, folder.path(), 100, 40));

  // The box comes after the clock check, which takes up to eight seconds.
  ASSERT_EQ(awaitColourOf("**          KELDRIM v 1.10           **", 60s), kBrightWhite);
  EXPECT_EQ(terminal.screen().colourOf(std::string(39, '*')), kBrightWhite);

  ASSERT_NO_FATAL_FAILURE(answer("Enter number of animations in file. ", "1"));
  ASSERT_NO_FATAL_FAILURE(answer("Enter name of Input TFX file ", "DRAW"));
  ASSERT_NO_FATAL_FAILURE(answer("Enter name of Output TFX file ", "OUT"));
  ASSERT_NO_FATAL_FAILURE(answer("INPUT VELOCITY ", "10"));

  std::optional<int> status;
  ASSERT_TRUE(waitUntil([&] { return (status = terminal.exitStatus()).has_value(); }, 30s))
      << terminal.screen().text;
  EXPECT_EQ(*status, 0);

  const ColouredScreen end = terminal.screen();
  EXPECT_EQ(end.colourOf("Animation type: Bit Text"), kCyan);
  EXPECT_EQ(end.colourOf("Thank you for using the KELDRIM v 1.10"), kYellow);
  EXPECT_EQ(end.colourOf("Your Animated drawing has been saved as "), kCyan);
  EXPECT_EQ(end.colourOf("OUT.TFX"), kRed);
  EXPECT_EQ(end.colourOf("Your original, UNanimated drawing is still intact as "), kCyan);
  EXPECT_EQ(end.colourOf("DRAW.TFX"), kRed);

  EXPECT_EQ(folder.read("OUT.TFX"), kAnimated);
  EXPECT_EQ(folder.read("DRAW.TFX"), kDrawing);
}

// Answers piped in while the screen is a terminal reach it only through the program's echo of
// them, which shows their control characters escaped: no colour or window title of theirs.
TEST_F(Terminal, AnEchoedAnswerShowsItsEscapeSequencesAsText) {
  const std::string typed = "printf '1\\nE\\033[31mX\\nO\\033]0;PWN\\007UT\\n120\\n' | exec \"$0\"";
  ASSERT_TRUE(terminal.start({"env", "-u", "NO_COLOR", "sh", "-c", typed, KELDRIM_BINARY},
                             folder.path(), 100, 40));
  std::optional<int> status;
  ASSERT_TRUE(waitUntil([&] { return (status = terminal.exitStatus()).has_value(); }, 60s))
      << terminal.screen().text;
  EXPECT_EQ(*status, 1);
  const ColouredScreen end = terminal.screen();
  EXPECT_EQ(end.colourOf("Enter name of Input TFX file ? E\\x1b[31mX"), kCyan) << end.text;
  EXPECT_EQ(end.colourOf("Enter name of Output TFX file ? O\\x1b]0;PWN\\x07UT"), kCyan) << end.text;
  EXPECT_EQ(folder.names(), std::vector<std::string>{});
}

}  // namespace
}  // namespace keldrim::testing
