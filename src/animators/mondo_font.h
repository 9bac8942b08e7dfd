#pragma once

#include <cstdint>

#include "animators/element_shape.h"
#include "animators/job.h"
#include "drawing/held_back_copy.h"

namespace keldrim {

// How a single animation's copy takes a Mondo Font element from the drawing's last lines: a
// style line goes out the moment it is read and the line after it is taken as it stands, so
// the second of two style lines in a row counts as an ordinary line.
inline constexpr HeldBackRules kMondoRules{.emptyLineWhileFilling = true,
                                           .passAtOnceTag = kMondoFontShape.passAtOnceTag};

// Copies the drawing without its element into `output`, captures the element from its last
// six lines (style lines left out), and writes the frames with their outlines and the closing
// group. Gives the number of frames.
std::uint64_t animateMondoFont(const Job& job, OutputFile& output);

}  // namespace keldrim
