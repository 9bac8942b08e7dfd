#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/terminal_console.h"

namespace keldrim {

TerminalConsole::TerminalConsole()
    : TerminalConsole(stdin, stdout, stderr,
                      screenControls(::isatty(STDOUT_FILENO) == 1, std::getenv("TERM"),
                                     std::getenv("NO_COLOR")),
                      ::isatty(STDIN_FILENO) != 1) {}

}  // namespace keldrim
