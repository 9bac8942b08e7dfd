#pragma once

#include <cstdint>
#include <string>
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
  // Whether each element's last line names an element kind, in the same order: false for a
  // block that does not end with an element.
  std::vector<bool> endsWithElement;
  // How a cause names the drawing when a block does not end with an element: how many elements
  // the drawing holds at its end up to the first such block from the end, what the batch asks
  // for, and where that block ends ("DRAW.TFX holds 1 element at its end, the batch asks for 3:
  // line 5, before it,"); a cause that reaches such a block goes on with what is wrong with it.
  // Empty when every block ends with an element.
  std::string shortOfElements;
};

// Cuts `passes` elements off the end of the drawing, one per pass, the way the batch has
// always done it: each pass reads the tag of the last line left, takes n + 1 lines for an
// Icon, 4 for a Bit Text, 6 for a Mondo Font and, for a line with no known tag, as many as the
// pass before (none before the first). The icon question is asked through `job` as the
// detection asks it. An element longer than the lines left is a Failure that says how many
// elements the drawing holds at its end, the count asked for, and where the block that stops
// them ends. `drawing` is only read, once, forward.
CutPlan planCuts(Job& job, InputFile& drawing, std::uint64_t passes);

}  // namespace keldrim
