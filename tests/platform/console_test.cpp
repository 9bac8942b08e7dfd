/*
 * Drives TerminalConsole over scratch files and compares the exact bytes that reach the screen and
 * the error output. Streams supplies the typed text, hands out consoles with the chosen controls
 * and echo, and reads both outputs back; FullScreen puts a device that refuses writes in the
 * screen's place. Typed input is fixed when Streams is built, and the outputs are read after the
 * console calls under test. Escaping is checked on shownText alone and again through echoed
 * answers and error lines.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/answer.h"
#include "platform/terminal_console.h"
#include "platform/terminal_text.h"
#include "support/failure_cause.h"
#include "support/played_signal.h"
#include "support/scratch_stream.h"

namespace keldrim::testing {
namespace {

// A TerminalConsole over temporary files: typed input in, screen and error text out.
class Streams {
 public:
  // Written by length, so zero bytes in the typed text get through. The rewind is needed because
  // writing leaves the position at the end, where the console would find no input.
  explicit Streams(const std::string& typed = "") {
    std::fwrite(typed.data(), 1, typed.size(), in_.file());
    std::rewind(in_.file());
  }
  Streams(const Streams&) = delete;
  Streams& operator=(const Streams&) = delete;

  // One flag switches clearing and colours together; the overload taking ScreenControls is for
  // tests that need them apart. The console works on this object's files, so the object has to
  // outlive it.
  TerminalConsole console(bool ansi, bool echoAnswers) {
    return TerminalConsole(in_.file(), out_.file(), err_.file(), {.clears = ansi, .colours = ansi},
                           echoAnswers);
  }
  TerminalConsole console(ScreenControls controls) {
    return TerminalConsole(in_.file(), out_.file(), err_.file(), controls, false);
  }
  std::string screen() const { return out_.text(); }
  std::string errors() const { return err_.text(); }

 private:
  ScratchStream in_;
  ScratchStream out_;
  ScratchStream err_;
};

TEST(TerminalConsole, WithoutAnsiOnlyTheTextIsWritten) {
  Streams streams;
  TerminalConsole console = streams.console(false, false);
  console.clearScreen();
  console.setColour(4);
  // The explicit length keeps the zero byte and the byte after it; built from the literal alone,
  // the string would stop at "abc".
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
  // The expected digits are not in numeric order because the sequences number red and blue the
  // other way round: colour 1 gives 34 and colour 4 gives 31. Colours from 8 up are the bright
  // ones, so 12 gives 91.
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
  // The length of 16 carries the zero byte along. Six reads cover a CR LF end, a bare LF, an empty
  // line, a line of raw bytes, a last line without an end, and then the end of input.
  Streams streams(std::string("12\r\nab\n\n\xff\0z\nlast", 16));
  TerminalConsole console = streams.console(false, false);
  std::vector<std::optional<std::string>> lines;
  for (int i = 0; i < 6; ++i) lines.push_back(console.readLine());
  EXPECT_EQ(lines, (std::vector<std::optional<std::string>>{
                       "12", "ab", "", std::string("\xff\0z", 3), "last", std::nullopt}));
  EXPECT_EQ(streams.screen(), "");
}

TEST(TerminalConsole, AnswersReadFromAFileAreEchoedWithALineEnd) {
  // The last answer has no line end in the input, yet its echo gets one; the read after it finds
  // the end of input and adds nothing to the screen. The CR of the first answer is not echoed
  // either.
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

TEST(TerminalConsole, AnEchoedAnswerShowsItsControlCharactersEscaped) {
  // Typed into a pipe, the answers reach a terminal only through the echo.
  Streams streams("E\x1b[31mX\nO\x1b]0;PWN\x07UT\r\n");
  // The caller still gets the raw bytes; escaping applies to the echo alone.
  TerminalConsole console = streams.console(false, true);
  EXPECT_EQ(console.readLine(), "E\x1b[31mX");
  EXPECT_EQ(console.readLine(), "O\x1b]0;PWN\x07UT");
  EXPECT_EQ(streams.screen(), "E\\x1b[31mX\nO\\x1b]0;PWN\\x07UT\n");
}

// A screen on a full device: every write to it fails.
class FullScreen {
 public:
  // Where the device does not exist, fopen gives null and available() tells the test to skip.
  FullScreen() : out_(std::fopen("/dev/full", "w")) {}
  ~FullScreen() {
    // The null check is needed because fclose must not be given a null pointer.
    if (out_ != nullptr) std::fclose(out_);
  }
  FullScreen(const FullScreen&) = delete;
  FullScreen& operator=(const FullScreen&) = delete;

  bool available() const { return out_ != nullptr; }
  TerminalConsole console() {
    return TerminalConsole(in_.file(), out_, err_.file(), {.clears = true, .colours = true}, true);
  }

 private:
  ScratchStream in_;
  std::FILE* out_;
  ScratchStream err_;
};

// The first failure is thrown to the caller, later ones are swallowed. Otherwise reporting the
// first failure on the same screen would throw again.
TEST(TerminalConsole, AScreenThatCannotBeWrittenFailsOnceThenTakesWritesSilently) {
  FullScreen full;
  if (!full.available()) GTEST_SKIP() << "no /dev/full";
  TerminalConsole console = full.console();
  // The failure has to surface from this very call, so the few bytes of the colour sequence may
  // not just wait in a buffer.
  EXPECT_EQ(causeOf([&] { console.setColour(4); }),
            "standard output takes no more: no space left on device");
  // What the error report and the end of the run write is lost without another failure.
  EXPECT_EQ(causeOf([&] {
              console.writeLine("Please check");
              console.clearScreen();
              console.restoreTerminal();
            }),
            "<no failure>");
}

TEST(TerminalConsole, EmptyInputEndsAtOnceAndEchoesNothing) {
  Streams streams;
  TerminalConsole console = streams.console(false, true);
  // nullopt marks the end of input, as distinct from the empty string an empty line gives; no line
  // end is echoed for it.
  EXPECT_EQ(console.readLine(), std::nullopt);
  EXPECT_EQ(streams.screen(), "");
}

TEST(TerminalConsole, ErrorLinesGoToStandardErrorOnly) {
  Streams streams;
  TerminalConsole console = streams.console(true, true);
  // Clearing, colours and echo are all switched on here, yet none of them leaves a byte on the
  // screen.
  console.writeError("cannot open DRAW.TFX: no such file");
  EXPECT_EQ(streams.errors(), "cannot open DRAW.TFX: no such file\n");
  EXPECT_EQ(streams.screen(), "");
}

TEST(TerminalConsole, ARedoneAnswerReadsLikeTheScreen) {
  Streams streams("abc\n3\n");
  TerminalConsole console = streams.console(false, true);
  console.write("INPUT VELOCITY ");
  // readNumberAnswer writes the "? " itself, once per attempt. "abc" is echoed, refused with "Redo
  // from start" and asked for again without the "INPUT VELOCITY " prompt, which the caller wrote.
  EXPECT_EQ(readNumberAnswer(console), 3.0F);
  EXPECT_EQ(streams.screen(), "INPUT VELOCITY ? abc\nRedo from start\n? 3\n");
}

TEST(TerminalConsole, WithoutColoursATerminalIsStillClearedAndNeverReset) {
  Streams streams;
  TerminalConsole console = streams.console({.clears = true, .colours = false});
  console.clearScreen();
  // With colours off this call writes nothing and so leaves nothing for restoreTerminal to reset.
  console.setColour(3);
  console.write("x");
  console.restoreTerminal();
  EXPECT_EQ(streams.screen(), "\x1b[2J\x1b[Hx");
}

TEST(TerminalConsole, TheEndPutsTheAttributesBackOnlyWhenAColourWasSet) {
  Streams coloured;
  TerminalConsole console = coloured.console(true, false);
  console.clearScreen();
  console.setColour(4);
  console.writeLine("red");
  console.restoreTerminal();
  EXPECT_EQ(coloured.screen(), "\x1b[2J\x1b[H\x1b[31mred\n\x1b[0m");

  // Clearing the screen alone does not change the attributes, so no reset sequence follows.
  Streams plain;
  TerminalConsole cleared = plain.console(true, false);
  cleared.clearScreen();
  cleared.write("checking clock speed...");
  cleared.restoreTerminal();
  EXPECT_EQ(plain.screen(), "\x1b[2J\x1b[Hchecking clock speed...");

  // Without controls, a colour that was asked for but not written must not cause a reset at the
  // end.
  Streams piped;
  TerminalConsole toPipe = piped.console(false, false);
  toPipe.setColour(4);
  toPipe.write("red");
  toPipe.restoreTerminal();
  EXPECT_EQ(piped.screen(), "red");
}

TEST(TerminalConsole, AnAnswerLongerThanTheBoundIsAFailureThatSaysSo) {
  // The bound counts the answer without its line end: exactly kLongestAnswer bytes plus the
  // newline still fit.
  Streams atBound(std::string(kLongestAnswer, 'x') + "\n");
  TerminalConsole fits = atBound.console(false, false);
  EXPECT_EQ(fits.readLine(), std::string(kLongestAnswer, 'x'));

  // No line end at all, as from an endless stream: refused once the bound is passed.
  Streams beyond(std::string(kLongestAnswer + 1, '\0'));
  TerminalConsole tooLong = beyond.console(false, true);
  EXPECT_EQ(causeOf([&] { tooLong.readLine(); }),
            "an answer on standard input is longer than 65536 bytes");
  // Echo is on for this console, so the empty screen shows that no part of the refused answer was
  // echoed.
  EXPECT_EQ(beyond.screen(), "");
}

struct ShownCase {
  std::string text;
  std::string shown;
};

TEST(TerminalText, ControlCharactersAndALone0x9BAreEscapedAndUtf8StaysAsItIs) {
  // The literal with "31mB" is split because a hex escape would otherwise take in the digits after
  // it. Well-formed characters keep their 0x9B: "\xc4\x9b" is a complete two-byte one. In
  // "\xe0\x9b\x84" the second byte is too low for that lead byte, and "\xed\xa0\x9b" would encode
  // a surrogate, so in both the 0x9B counts as alone and is escaped.
  const ShownCase cases[] = {
      {"plain DRAW.TFX", "plain DRAW.TFX"},
      {std::string("\x00\x01\x1f\x7f", 4), "\\x00\\x01\\x1f\\x7f"},
      {"\n\r\t", "\\n\\r\\t"},
      // 0x9B alone starts a control sequence on some terminals; inside a UTF-8 character it
      // does not.
      {"A\x9b"
       "31mB",
       "A\\x9b31mB"},
      {"\xc4\x9b \xe2\x9b\x84 \xf0\x9f\x9b\x80", "\xc4\x9b \xe2\x9b\x84 \xf0\x9f\x9b\x80"},
      // Bytes of code page 437, a cut or overlong character: the 0x9B among them is alone.
      {"\x9b\x9b", "\\x9b\\x9b"},
      {"\xe2\x9b", "\xe2\\x9b"},
      {"\xc0\x9b \xe0\x9b\x84 \xed\xa0\x9b", "\xc0\\x9b \xe0\\x9b\x84 \xed\xa0\\x9b"},
      {"\xc4\n\x9b", "\xc4\\n\\x9b"},
      {"\x82\xe4\xff\x80", "\x82\xe4\xff\x80"},
  };
  for (const ShownCase& c : cases) EXPECT_EQ(shownText(c.text), c.shown) << c.shown;
}

TEST(TerminalConsole, AnErrorLineShowsControlCharactersEscapedAndStaysOneLine) {
  Streams streams;
  TerminalConsole console = streams.console(true, true);
  // The length of 16 keeps the zero byte and the ".TFX" after it in the name. The message comes in
  // pieces that are joined without separators.
  console.writeError(
      {"keldrim: cannot open ", std::string("A\nB\r\x1b[31m\t\x7f\0.TFX", 16), ": no such file"});
  EXPECT_EQ(streams.errors(),
            "keldrim: cannot open A\\nB\\r\\x1b[31m\\t\\x7f\\x00.TFX: no such file\n");

  // Longer than the line's own buffer: still whole, and one line.
  Streams longLine;
  TerminalConsole other = longLine.console(false, false);
  const std::string name(2000, 'n');
  // The newline passed as the last piece is escaped like one inside a name; the real line end is
  // the one writeError adds itself.
  other.writeError({"keldrim: ", name, "\n"});
  EXPECT_EQ(longLine.errors(), "keldrim: " + name + "\\n\n");
}

}  // namespace
}  // namespace keldrim::testing
