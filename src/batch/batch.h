#pragma once

#include <vector>

#include "animators/dispatch.h"
#include "animators/job.h"

namespace keldrim {

// Animates the last N elements of the input drawing (N the job's animation count, above 1) one
// after the other and writes the output drawing: the rest of the drawing, then each element's
// animation in drawing order, with no empty lines and no lines that begin with three blanks.
// Works in a private scratch folder of its own, removed when it ends; the input drawing is
// only read. Returns with the job's own names in place, for the completion report, and gives
// each element's result in drawing order.
std::vector<ElementResult> runBatch(Job& job);

// The animation the job's count asks for: of the drawing's last element alone for a count of
// 1, otherwise the batch.
std::vector<ElementResult> animateDrawing(Job& job);

}  // namespace keldrim
