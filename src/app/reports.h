#pragma once

#include <string_view>

#include "animators/job.h"
#include "app/response_file.h"

namespace keldrim {

// The completion screen: where the animated drawing was saved, and that the input is intact.
// The names are shown with their control characters escaped.
void reportCompletion(Console& console, const JobSettings& settings);

// The error screen: two red lines on the console, the cause as one line on standard error, and
// the response file that was read deleted. When it cannot be deleted, the reason is told on
// the same line. Its texts are fixed, so it still works when memory has run out. Returns the
// exit status of a failed run, 1.
int reportError(Console& console, FileSystem& files, const ResponseFile& responses,
                std::string_view cause);

}  // namespace keldrim
