#pragma once

#include <cstdio>

#include "app/command_line.h"
#include "platform/file_system.h"

namespace keldrim {

// Animates as the command line asks, with the dialogue's animators and batch: no start-up
// screens, no questions, no colours, no response file. The output drawing is written under a
// private name beside its final place and put there only when the whole animation succeeded.
// Then, unless quiet, one line per animated element goes to `out` ("Bit Text: 38 frames"); a
// failure writes its cause to `err` as one line. Returns the exit status: 0, or 1 after a
// failure.
int runAnimation(const AnimationRequest& request, FileSystem& files, std::FILE* out,
                 std::FILE* err);

}  // namespace keldrim
