// A signal noted while the console waits, in the words of a POSIX system.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include "platform/console.h"
#include "platform/interrupt.h"
#include "support/failure_cause.h"

namespace keldrim::testing {
namespace {

TEST(TerminalConsole, ASignalNotedWhileAnAnswerIsAwaitedEndsTheRead) {
  std::FILE* in = std::tmpfile();
  std::fputs("3\n", in);
  std::rewind(in);
  TerminalConsole console(in, stdout, stderr, ScreenControls{}, true);
  noteInterrupt(SIGINT);
  EXPECT_EQ(causeOf([&] { console.readLine(); }), "interrupted by signal 2");
  forgetInterrupt();
  std::fclose(in);
}

}  // namespace
}  // namespace keldrim::testing
