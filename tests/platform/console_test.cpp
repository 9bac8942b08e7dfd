#include "platform/console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/answer.h"

namespace keldrim::testing {
namespace {

// A TerminalConsole over temporary files: typed input in, screen and error text out.
class Streams {
 public:
  explicit Streams(const std::string& typed = "")
      : in_(std::tmpfile()), out_(std::tmpfile()), err_(std::tmpfile()) {
    std::fwrite(typed.data(), 1, typed.size(), in_);
    std::rewind(in_);
  }
  ~Streams() {
    std::fclose(in_);
    std::fclose(out_);
    std::fclose(err_);
  }
  Streams(const Streams&) = delete;
  Streams& operator=(const Streams&) = delete;

  TerminalConsole console(bool ansi, bool echoAnswers) {
    return TerminalConsole(in_, out_, err_, ansi, echoAnswers);
  }
  std::string screen() const { return contents(out_); }
  std::string errors() const { return contents(err_); }

 private:
  static std::string contents(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c = std::getc(file); c != EOF; c = std::getc(file))
      text.push_back(static_cast<char>(c));
    return text;
  }
  std::FILE* in_;
  std::FILE* out_;
  std::FILE* err_;
};

TEST(TerminalConsole, WithoutAnsiOnlyTheTextIsWritten) {
  Streams streams;
  TerminalConsole console = streams.console(false, false);
  console.clearScreen();
  console.setColour(4);
  console.write(std::string("abc\0\xe9", 5));
  console.setColour(15);
  console.writeLine("Enter number of animations in file. ");
  console.blankLines(2);
  EXPECT_EQ(streams.screen(),
            std::string("abc\0\xe9", 5) + "Enter number of animations in file. \n\n\n");
}

TEST(TerminalConsole, WithAnsiClearingAndEveryColourAreSequences) {
  Streams streams;
  TerminalConsole console = streams.console(true, false);
  console.clearScreen();
  for (int colour = 0; colour < 16; ++colour) {
    console.setColour(colour);
    console.write("x");
  }
  console.setColour(16);  // no such colour: nothing
  console.setColour(-1);
  EXPECT_EQ(streams.screen(),
            "\x1b[2J\x1b[H"
            "\x1b[30mx\x1b[34mx\x1b[32mx\x1b[36mx\x1b[31mx\x1b[35mx\x1b[33mx\x1b[37mx"
            "\x1b[90mx\x1b[94mx\x1b[92mx\x1b[96mx\x1b[91mx\x1b[95mx\x1b[93mx\x1b[97mx");
}

TEST(TerminalConsole, LinesAreReadWithoutTheirLineEnd) {
  Streams streams(std::string("12\r\nab\n\n\xff\0z\nlast", 16));
  TerminalConsole console = streams.console(false, false);
  std::vector<std::optional<std::string>> lines;
  for (int i = 0; i < 6; ++i) lines.push_back(console.readLine());
  EXPECT_EQ(lines, (std::vector<std::optional<std::string>>{
                       "12", "ab", "", std::string("\xff\0z", 3), "last", std::nullopt}));
  EXPECT_EQ(streams.screen(), "");
}

TEST(TerminalConsole, AnswersReadFromAFileAreEchoedWithALineEnd) {
  Streams streams("1\r\nDRAW\nlast");
  TerminalConsole console = streams.console(false, true);
  console.write("Enter number of animations in file. ");
  EXPECT_EQ(console.readLine(), "1");
  console.write("? ");
  EXPECT_EQ(console.readLine(), "DRAW");
  EXPECT_EQ(console.readLine(), "last");
  EXPECT_EQ(console.readLine(), std::nullopt);
  EXPECT_EQ(streams.screen(), "Enter number of animations in file. 1\n? DRAW\nlast\n");
}

TEST(TerminalConsole, EmptyInputEndsAtOnceAndEchoesNothing) {
  Streams streams;
  TerminalConsole console = streams.console(false, true);
  EXPECT_EQ(console.readLine(), std::nullopt);
  EXPECT_EQ(streams.screen(), "");
}

TEST(TerminalConsole, ErrorLinesGoToStandardErrorOnly) {
  Streams streams;
  TerminalConsole console = streams.console(true, true);
  console.writeError("cannot open DRAW.TFX: no such file");
  EXPECT_EQ(streams.errors(), "cannot open DRAW.TFX: no such file\n");
  EXPECT_EQ(streams.screen(), "");
}

TEST(TerminalConsole, ARedoneAnswerReadsLikeTheScreen) {
  Streams streams("abc\n3\n");
  TerminalConsole console = streams.console(false, true);
  console.write("INPUT VELOCITY ");
  EXPECT_EQ(readNumberAnswer(console), 3.0F);
  EXPECT_EQ(streams.screen(), "INPUT VELOCITY ? abc\nRedo from start\n? 3\n");
}

TEST(TerminalConsole, AnsiOnlyToATerminalAndWhenNoColourIsUnsetOrEmpty) {
  EXPECT_TRUE(ansiWanted(true, nullptr));
  EXPECT_TRUE(ansiWanted(true, ""));
  EXPECT_FALSE(ansiWanted(true, "1"));
  EXPECT_FALSE(ansiWanted(false, nullptr));
  EXPECT_FALSE(ansiWanted(false, ""));
}

}  // namespace
}  // namespace keldrim::testing
