#pragma once

#include "animators/job.h"
#include "platform/failure.h"

namespace keldrim {

// The completion screen: where the animated drawing was saved, and that the input is intact.
void reportCompletion(Console& console, const JobSettings& settings);

// The error screen: two red lines on the console, the cause on standard error, and the
// response file deleted. Returns the exit status of a failed run, 1.
int reportError(Console& console, FileSystem& files, const Failure& failure);

}  // namespace keldrim
