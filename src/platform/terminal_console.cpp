#include "platform/terminal_console.h"

#include <cerrno>
#include <cstring>

#include "platform/console_attributes.h"
#include "platform/failure.h"
#include "platform/interrupt.h"
#include "platform/standard_stream.h"
#include "platform/system_error_text.h"
#include "platform/terminal_text.h"

namespace keldrim {

namespace {

// ANSI sequences of the 16 text colours, by their standard numbers: fixed texts, so that setting
// a colour needs no memory (the error report sets one).
constexpr std::string_view kAnsiColour[16] = {
    "\x1b[30m", "\x1b[34m", "\x1b[32m", "\x1b[36m", "\x1b[31m", "\x1b[35m", "\x1b[33m", "\x1b[37m",
    "\x1b[90m", "\x1b[94m", "\x1b[92m", "\x1b[96m", "\x1b[91m", "\x1b[95m", "\x1b[93m", "\x1b[97m",
};
constexpr std::string_view kNormalAttributes = "\x1b[0m";
constexpr std::string_view kClear = "\x1b[2J\x1b[H";

}  // namespace

ScreenControls screenControls(bool outputIsTerminal, const char* term, const char* noColour) {
  if (!outputIsTerminal || (term != nullptr && std::strcmp(term, "dumb") == 0)) return {};
  return {.clears = true, .colours = noColour == nullptr || *noColour == '\0'};
}

TerminalConsole::TerminalConsole(std::FILE* in, std::FILE* out, std::FILE* err,
                                 ScreenControls controls, bool echoAnswers)
    : in_(in), out_(out), err_(err), controls_(controls), echoAnswers_(echoAnswers) {}

void TerminalConsole::clearScreen() {
  if (!controls_.clears) return;
  if (!controls_.throughAttributes) return write(kClear);
  std::fflush(out_);
  clearConsoleScreen();
}

void TerminalConsole::setColour(int colour) {
  if (!controls_.colours || colour < 0 || colour > 15) return;
  coloured_ = true;
  if (!controls_.throughAttributes) return write(kAnsiColour[colour]);
  std::fflush(out_);
  setConsoleColour(colour, controls_.normalAttributes);
}

void TerminalConsole::restoreTerminal() {
  // The last write of a run, which nothing may fail after.
  if (!coloured_ || screenLost_) return;
  if (!controls_.throughAttributes) {
    writeAll(out_, kNormalAttributes);
    return;
  }
  std::fflush(out_);
  setConsoleAttributes(controls_.normalAttributes);
}

void TerminalConsole::write(std::string_view text) {
  // A screen that can no longer be written (a closed pipe, a full device) ends the run, as the
  // end of input at a question does. What the error report then writes to it is lost without
  // another failure; its cause goes to standard error.
  if (screenLost_) return;
  if (writeAll(out_, text)) return;
  const int error = errno;
  screenLost_ = true;
  fail("standard output takes no more: " + standardErrorText(error));
}

std::optional<std::string> TerminalConsole::readLine() {
  std::string line;
  int c = readAnswerByte(in_, typed_);
  while (c != EOF && c != '\n') {
    if (line.size() == kLongestAnswer) {
      fail("an answer on standard input is longer than " + std::to_string(kLongestAnswer) +
           " bytes");
    }
    line.push_back(static_cast<char>(c));
    c = readAnswerByte(in_, typed_);
  }
  // A signal makes the waiting read return at once, and the answer is no longer wanted.
  throwIfInterrupted();
  if (c == EOF && line.empty()) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // Typed at a terminal, the answer and its Enter are already on the screen; read from a file
  // or a pipe, they are written here so that the output reads like the screen.
  // Its control characters are shown escaped, as in every name the program shows.
  if (echoAnswers_) {
    writeShown(line, [this](std::string_view piece) { write(piece); });
    write("\n");
  }
  return line;
}

void TerminalConsole::writeErrorText(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), err_);
  std::fflush(err_);
}

}  // namespace keldrim
