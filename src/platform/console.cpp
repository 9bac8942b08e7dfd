#include "platform/console.h"

#include <unistd.h>

#include <cstdlib>

namespace keldrim {

namespace {

// ANSI foreground codes for the 16 text colours, by their standard numbers.
constexpr int kAnsiColour[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};

}  // namespace

bool ansiWanted(bool outputIsTerminal, const char* noColour) {
  return outputIsTerminal && (noColour == nullptr || *noColour == '\0');
}

TerminalConsole::TerminalConsole()
    : TerminalConsole(stdin, stdout, stderr,
                      ansiWanted(::isatty(STDOUT_FILENO) == 1, std::getenv("NO_COLOR")),
                      ::isatty(STDIN_FILENO) != 1) {}

TerminalConsole::TerminalConsole(std::FILE* in, std::FILE* out, std::FILE* err, bool ansi,
                                 bool echoAnswers)
    : in_(in), out_(out), err_(err), ansi_(ansi), echoAnswers_(echoAnswers) {}

void TerminalConsole::clearScreen() {
  if (ansi_) write("\x1b[2J\x1b[H");
}

void TerminalConsole::setColour(int colour) {
  if (!ansi_ || colour < 0 || colour > 15) return;
  write("\x1b[" + std::to_string(kAnsiColour[colour]) + "m");
}

void TerminalConsole::write(std::string_view text) {
  // A screen that can no longer be written to has nobody left to tell, so nothing is reported.
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

std::optional<std::string> TerminalConsole::readLine() {
  std::string line;
  int c = std::getc(in_);
  if (c == EOF) return std::nullopt;
  while (c != EOF && c != '\n') {
    line.push_back(static_cast<char>(c));
    c = std::getc(in_);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // Typed at a terminal, the answer and its Enter are already on the screen; read from a file
  // or a pipe, they are written here so that the output reads like the screen.
  if (echoAnswers_) {
    write(line);
    write("\n");
  }
  return line;
}

void TerminalConsole::writeError(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), err_);
  std::fputc('\n', err_);
  std::fflush(err_);
}

}  // namespace keldrim
