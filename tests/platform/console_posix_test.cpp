// What only a POSIX system has for the console: a pseudo-terminal as standard output, the
// environment set for a test, and a signal noted while the console waits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/answer.h"
#include "platform/console.h"
#include "platform/interrupt.h"
#include "platform/terminal_console.h"
#include "platform/terminal_text.h"
#include "support/failure_cause.h"
#include "support/played_signal.h"

namespace keldrim::testing {
namespace {

// This process's standard output, for the life of the object, is a new terminal (a
// pseudo-terminal that passes bytes unchanged) or a pipe, with TERM and NO_COLOR as given (null:
// unset); written() puts everything back and gives what reached it.
class StandardOutputAs {
 public:
  StandardOutputAs(bool terminal, const char* term, const char* noColour)
      : savedTerm_(saved("TERM")), savedNoColour_(saved("NO_COLOR")) {
    std::fflush(stdout);
    if (terminal) {
      reader_ = ::posix_openpt(O_RDWR | O_NOCTTY);
      EXPECT_GE(reader_, 0);
      EXPECT_EQ(::grantpt(reader_), 0);
      EXPECT_EQ(::unlockpt(reader_), 0);
      writer_ = ::open(::ptsname(reader_), O_RDWR | O_NOCTTY);
      termios modes{};
      EXPECT_EQ(::tcgetattr(writer_, &modes), 0);
      modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
      EXPECT_EQ(::tcsetattr(writer_, TCSANOW, &modes), 0);
    } else {
      int ends[2];
      EXPECT_EQ(::pipe(ends), 0);
      reader_ = ends[0];
      writer_ = ends[1];
    }
    standardOutput_ = ::dup(STDOUT_FILENO);
    ::dup2(writer_, STDOUT_FILENO);
    use("TERM", term);
    use("NO_COLOR", noColour);
  }
  ~StandardOutputAs() {
    putBack();
    ::close(reader_);
  }
  StandardOutputAs(const StandardOutputAs&) = delete;
  StandardOutputAs& operator=(const StandardOutputAs&) = delete;

  std::string written() {
    putBack();
    std::string text;
    char buffer[256];
    // With the terminal's last handle closed, its reader gets an error instead of the end.
    for (ssize_t got; (got = ::read(reader_, buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    return text;
  }

 private:
  static std::optional<std::string> saved(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static void use(const char* name, const char* value) {
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  void putBack() {
    if (writer_ < 0) return;
    std::fflush(stdout);
    ::dup2(standardOutput_, STDOUT_FILENO);
    ::close(standardOutput_);
    ::close(writer_);
    writer_ = -1;
    use("TERM", savedTerm_ ? savedTerm_->c_str() : nullptr);
    use("NO_COLOR", savedNoColour_ ? savedNoColour_->c_str() : nullptr);
  }

  std::optional<std::string> savedTerm_;
  std::optional<std::string> savedNoColour_;
  int reader_ = -1;
  int writer_ = -1;
  int standardOutput_ = -1;
};

struct ControlsCase {
  bool terminal;
  const char* term;
  const char* noColour;
  const char* screen;
};

// The console of a real run finds its controls on its own standard output and environment.
TEST(TerminalConsole, ATerminalIsClearedAndColouredUnlessNoColourOrDumb) {
  const char* coloured = "\x1b[2J\x1b[H\x1b[36mx\x1b[0m";
  const char* cleared = "\x1b[2J\x1b[Hx";
  const ControlsCase cases[] = {
      {true, "xterm", nullptr, coloured}, {true, nullptr, nullptr, coloured},
      {true, "xterm", "", coloured},      {true, "xterm", "1", cleared},
      {true, "dumb", nullptr, "x"},       {true, "dumb", "1", "x"},
      {false, "xterm", nullptr, "x"},     {false, nullptr, "", "x"},
  };
  for (const ControlsCase& c : cases) {
    StandardOutputAs output(c.terminal, c.term, c.noColour);
    {
      TerminalConsole console;
      console.clearScreen();
      console.setColour(colour::kCyan);
      console.write("x");
      console.restoreTerminal();
    }
    EXPECT_EQ(output.written(), c.screen)
        << (c.terminal ? "terminal" : "pipe") << " TERM=" << (c.term ? c.term : "(unset)")
        << " NO_COLOR=" << (c.noColour ? c.noColour : "(unset)");
  }
}

TEST(TerminalConsole, ASignalNotedWhileAnAnswerIsAwaitedEndsTheRead) {
  std::FILE* in = std::tmpfile();
  std::fputs("3\n", in);
  std::rewind(in);
  TerminalConsole console(in, stdout, stderr, ScreenControls{}, true);
  playSignal(SIGINT);
  EXPECT_EQ(causeOf([&] { console.readLine(); }), "interrupted by signal 2");
  endPlayedSignals();
  std::fclose(in);
}

}  // namespace
}  // namespace keldrim::testing
