#include <cstdio>
#include <cstdlib>

#include "platform/console.h"
#include "platform/windows_calls.h"

namespace keldrim {

namespace {

bool isConsole(DWORD stream) {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(stream), &mode) != 0;
}

// A console of Windows 10 and later takes the ANSI sequences once it is asked to; an older
// one, or a pipe or a file, gets the text alone.
bool takesSequences() {
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (::GetConsoleMode(out, &mode) == 0) return false;
  if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) return true;
  return ::SetConsoleMode(out,
                          mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

}  // namespace

TerminalConsole::TerminalConsole()
    : TerminalConsole(stdin, stdout, stderr,
                      screenControls(takesSequences(), nullptr, std::getenv("NO_COLOR")),
                      !isConsole(STD_INPUT_HANDLE)) {}

}  // namespace keldrim
