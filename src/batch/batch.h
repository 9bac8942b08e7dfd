#pragma once

#include <vector>

#include "animators/dispatch.h"
#include "animators/job.h"
#include "platform/output_replacement.h"

namespace keldrim {

// Animates the last N elements of the input drawing (N the job's animation count, above 1) one
// after the other and writes the output drawing: the rest of the drawing, then each element's
// animation in drawing order, with no empty lines and no lines that begin with three blanks.
// Works in a private scratch folder of its own, removed when it ends; the input drawing is
// only read. The output is written only at the end, into `output`, which is then put in
// place. Gives each element's result in drawing order.
std::vector<ElementResult> runBatch(Job& job, OutputReplacement& output);

// The animation the job's count asks for, written into `output` (the job's output drawing),
// which is put in place when it is whole: of the drawing's last element alone for a count of
// 1, otherwise the batch. A failure leaves the old output drawing as it was.
std::vector<ElementResult> animateDrawing(Job& job, OutputReplacement& output);

}  // namespace keldrim
