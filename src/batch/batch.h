#pragma once

#include <vector>

#include "animators/dispatch.h"
#include "animators/job.h"
#include "platform/output_replacement.h"

namespace keldrim {

// The animation the job's count asks for, written into `output` (the job's output drawing),
// which is put in place when it is whole: of the drawing's last element alone for a count of
// 1. A count N above 1 is a batch, which animates the last N elements of the input drawing one
// after the other and writes the rest of the drawing, then each element's animation in
// drawing order, with no empty lines and no lines that begin with three blanks; it works in a
// private scratch folder of its own, removed when it ends, and makes its output only at the
// end. Gives each element's result in drawing order. A failure leaves the old output drawing
// as it was; the input drawing is only read.
std::vector<ElementResult> animateDrawing(Job& job, OutputReplacement& output);

}  // namespace keldrim
