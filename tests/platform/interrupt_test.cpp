#include "platform/interrupt.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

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

}  // namespace
}  // namespace keldrim::testing
