#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace keldrim {

// The 16 text colours of the console, by their standard numbers.
namespace colour {
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kWhite = 7;
inline constexpr int kYellow = 14;
inline constexpr int kBrightWhite = 15;
}  // namespace colour

// The text screen: plain lines, a colour for what follows, and typed answer lines.
class Console {
 public:
  virtual ~Console() = default;

  virtual void clearScreen() = 0;
  // Colour 0 to 15 for the text written from now on.
  virtual void setColour(int colour) = 0;
  // Writes the text as it stands (no line end added) and makes it visible at once.
  virtual void write(std::string_view text) = 0;
  // One typed line without its line end, once the user pressed Enter; nullopt when input has
  // ended. Afterwards the cursor stands at the start of the next line, as on the screen: a
  // console whose input does not come from a terminal writes the line and a line end itself.
  virtual std::optional<std::string> readLine() = 0;
  // Writes one line to standard error, away from the screen: the real cause of a failure.
  virtual void writeError(std::string_view line) = 0;

  void writeLine(std::string_view text) {
    write(text);
    write("\n");
  }
  void blankLines(int count) {
    for (int i = 0; i < count; ++i) write("\n");
  }
};

// Whether a real run writes ANSI sequences: only to a terminal, and not when NO_COLOR holds a
// value (`noColour` is its value, or null when it is not set).
bool ansiWanted(bool outputIsTerminal, const char* noColour);

// The console of a real run on standard input and output. Colours and clearing are written as
// ANSI sequences only when standard output is a terminal and NO_COLOR is not set.
class TerminalConsole final : public Console {
 public:
  TerminalConsole();
  // For tests: explicit streams and a fixed choice of colour and echo.
  TerminalConsole(std::FILE* in, std::FILE* out, std::FILE* err, bool ansi, bool echoAnswers);

  void clearScreen() override;
  void setColour(int colour) override;
  void write(std::string_view text) override;
  std::optional<std::string> readLine() override;
  void writeError(std::string_view line) override;

 private:
  std::FILE* in_;
  std::FILE* out_;
  std::FILE* err_;
  bool ansi_;
  bool echoAnswers_;
};

}  // namespace keldrim
