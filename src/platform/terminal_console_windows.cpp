#include <cstdio>
#include <cstdlib>

#include "platform/terminal_console.h"
#include "platform/windows_calls.h"

namespace keldrim {

namespace {

bool isConsole(DWORD stream) {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(stream), &mode) != 0;
}

// A console of Windows 10 and later takes the ANSI sequences once it is asked to; an older one
// is coloured through its attributes; a pipe or a file gets the text alone.
ScreenControls standardScreen() {
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (::GetConsoleMode(out, &mode) == 0) return {};
  ScreenControls controls = screenControls(true, nullptr, std::getenv("NO_COLOR"));
  if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
      ::SetConsoleMode(out, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING) !=
          0) {
    return controls;
  }
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (::GetConsoleScreenBufferInfo(out, &info) == 0) return {};
  controls.throughAttributes = true;
  controls.normalAttributes = info.wAttributes;
  return controls;
}

}  // namespace

TerminalConsole::TerminalConsole()
    : TerminalConsole(stdin, stdout, stderr, standardScreen(), !isConsole(STD_INPUT_HANDLE)) {}

}  // namespace keldrim
