// Not yet written.
#include "platform/console.h"
#include "platform/failure.h"
namespace keldrim {
TerminalConsole::TerminalConsole() : TerminalConsole(stdin, stdout, stderr, false, false) {}
TerminalConsole::TerminalConsole(std::FILE* in, std::FILE* out, std::FILE* err, bool ansi, bool echo) : in_(in), out_(out), err_(err), ansi_(ansi), echoAnswers_(echo) {}
void TerminalConsole::clearScreen() {}
void TerminalConsole::setColour(int) {}
void TerminalConsole::write(std::string_view) {}
std::optional<std::string> TerminalConsole::readLine() { return std::nullopt; }
void TerminalConsole::writeError(std::string_view) {}
}  // namespace keldrim
