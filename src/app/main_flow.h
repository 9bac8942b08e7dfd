#pragma once

#include "app/platform.h"

namespace keldrim {

// One whole run: start-up screens, response file, questions, then one animation or a batch,
// and the completion report; any Failure ends in the error report. Returns the exit status:
// 0 after the completion report, 1 after the error report.
int runMainFlow(Platform& platform);

}  // namespace keldrim
