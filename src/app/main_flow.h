#pragma once

#include "app/platform.h"

namespace keldrim {

// One whole run: start-up screens, response file, questions, then one animation or a batch,
// and the completion report; any failure ends in the error report. Whatever the end, the
// terminal's attributes are put back last. Returns the exit status: 0 after the completion
// report, 1 after the error report, 128 + the signal when a signal was noted (interrupt.h):
// such a run leaves without any report, its own scratch gone and the response file kept.
int runMainFlow(Platform& platform);

}  // namespace keldrim
