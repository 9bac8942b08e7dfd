#pragma once

#include <cstdint>
#include <vector>

#include "animators/job.h"
#include "platform/file_system.h"

namespace keldrim {

// Where the last elements of a drawing lie, found without cutting anything off the file.
struct CutPlan {
  // Lines of the drawing that come before the elements (the rest of the drawing).
  std::uint64_t restLines = 0;
  // Offset where the first of the elements (the earliest in the drawing) starts.
  std::uint64_t elementsStart = 0;
  // Line count of each element, from the last element of the drawing (pass 1) backwards.
  std::vector<std::uint64_t> elementLines;
  // Bytes each element takes in the drawing, line ends included, in the same order.
  std::vector<std::uint64_t> elementBytes;
};

// Cuts `passes` elements off the end of the drawing, one per pass, the way the batch has
// always done it: each pass reads the tag of the last line left, takes n + 1 lines for an
// Icon, 4 for a Bit Text, 6 for a Mondo Font and, for a line with no known tag, as many as the
// pass before (none before the first). The icon question is asked through `job` as the
// detection asks it. An element longer than the lines left is a Failure that says how many
// elements the drawing holds. `drawing` is only read, once, forward.
CutPlan planCuts(Job& job, InputFile& drawing, std::uint64_t passes);

}  // namespace keldrim
