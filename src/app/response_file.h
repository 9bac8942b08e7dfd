#pragma once

#include "animators/job.h"
#include "platform/file_system.h"

namespace keldrim {

// The response file of the current folder.
inline constexpr const char* kResponseFileName = "keldrim.cfg";

// Creates "keldrim.cfg" empty when it is missing, then gives each of its items to the first
// slot (count, input name, output name, velocity, icon count) that is not yet filled.
void readResponseFile(FileSystem& files, JobSettings& settings);

}  // namespace keldrim
