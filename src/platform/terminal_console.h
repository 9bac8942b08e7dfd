#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace keldrim {

// What a real run writes to its screen besides the text. A terminal is cleared; colours follow
// NO_COLOR as well. A pipe, a file or a terminal whose TERM is "dumb" gets the text alone.
struct ScreenControls {
  bool clears = false;
  bool colours = false;
  // A console that takes no ANSI sequences (Windows before 10) is cleared and coloured through
  // the system's calls (console_attributes.h) instead, and put back to `normalAttributes`.
  bool throughAttributes = false;
  int normalAttributes = 0;
};

// The controls for a screen: `outputIsTerminal` whether standard output is a terminal, `term`
// and `noColour` the values of TERM and NO_COLOR (null when unset). An empty NO_COLOR is unset.
ScreenControls screenControls(bool outputIsTerminal, const char* term, const char* noColour);

// The console of a real run on standard input and output. Clearing and colours are written as
// ANSI sequences as ScreenControls says for standard output.
class TerminalConsole final : public Console {
 public:
  TerminalConsole();
  // For tests: explicit streams and a fixed choice of controls and echo.
  TerminalConsole(std::FILE* in, std::FILE* out, std::FILE* err, ScreenControls controls,
                  bool echoAnswers);

  void clearScreen() override;
  void setColour(int colour) override;
  void write(std::string_view text) override;
  std::optional<std::string> readLine() override;
  void restoreTerminal() override;

 protected:
  void writeErrorText(std::string_view text) override;

 private:
  std::FILE* in_;
  std::FILE* out_;
  std::FILE* err_;
  ScreenControls controls_;
  bool echoAnswers_;
  bool coloured_ = false;    // a colour was written, so the end puts the attributes back
  bool screenLost_ = false;  // a write to standard output failed: nothing more goes there
  std::string typed_;        // what a console gave beyond the bytes taken (see readAnswerByte)
};

}  // namespace keldrim
