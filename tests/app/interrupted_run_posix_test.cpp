// A hang-up, which a POSIX system alone sends, ends the dialogue as any other signal does.
#include <gtest/gtest.h>

#include <csignal>

#include "app/interrupted_run_fixture.h"

namespace keldrim::testing {
namespace {

INSTANTIATE_TEST_SUITE_P(HangUp, InterruptedRun,
                         ::testing::Values(Moment{
                             .name = "InputNameQuestion", .answer = 1, .signal = SIGHUP}),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace keldrim::testing
