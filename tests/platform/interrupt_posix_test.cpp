#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <ostream>

#include "platform/interrupt.h"
#include "support/child_process.h"

namespace keldrim::testing {
namespace {

class InterruptSignal : public ::testing::TestWithParam<int> {};

// Each signal that stops a run is only noted, so that the run can clean up on its way out; the
// child that sends it to itself lives on to say which one it noted.
TEST_P(InterruptSignal, IsNotedInsteadOfEndingTheProcess) {
  const int signal = GetParam();
  const int status = runInChild([signal] {
    // Should the signal end the child after all, it leaves no core behind.
    const struct rlimit noCore {};
    ::setrlimit(RLIMIT_CORE, &noCore);
    installInterruptHandlers();
    ::raise(signal);
    return noticedInterrupt() == signal ? 0 : 1;
  });
  EXPECT_EQ(status, 0) << "signal " << signal;
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptSignal,
                         ::testing::Values(SIGINT, SIGQUIT, SIGHUP, SIGTERM));

struct EndCase {
  int status;
  int ended;  // what the parent sees
  friend void PrintTo(const EndCase& c, std::ostream* os) { *os << "status " << c.status; }
};

class EndOfProgram : public ::testing::TestWithParam<EndCase> {};

// A signal that came while the run went on ends a failed run by that signal; a run that
// succeeded anyway (its output is in place) ends with its own status.
TEST_P(EndOfProgram, EndsAFailedRunByTheSignalAndASuccessWithItsStatus) {
  const int status = GetParam().status;
  const int ended = runInChild([status] {
    installInterruptHandlers();
    ::raise(SIGTERM);
    return endOfProgram(status);
  });
  EXPECT_EQ(ended, GetParam().ended);
}

INSTANTIATE_TEST_SUITE_P(Statuses, EndOfProgram,
                         ::testing::Values(EndCase{0, 0}, EndCase{1, 128 + SIGTERM},
                                           EndCase{128 + SIGTERM, 128 + SIGTERM}));

}  // namespace
}  // namespace keldrim::testing
