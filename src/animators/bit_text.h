#pragma once

#include <cstdint>

#include "animators/job.h"

namespace keldrim {

// Animates the Bit Text element at the end of the job's input drawing into `output`: the copied
// part, then four lines per frame and a closing group of two. Gives the number of frames.
std::uint64_t animateBitText(const Job& job, OutputFile& output);

}  // namespace keldrim
