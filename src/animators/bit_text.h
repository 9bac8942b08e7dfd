#pragma once

#include <cstdint>

#include "animators/job.h"

namespace keldrim {

// Animates the Bit Text element at the end of the job's input drawing into its output drawing:
// the copied part, then four lines per frame and a closing group of two.
// Gives the number of frames.
std::uint64_t animateBitText(Job& job);

}  // namespace keldrim
