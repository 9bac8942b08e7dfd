#pragma once

#include "animators/job.h"

namespace keldrim {

// Appends ".TFX" unless the name ends exactly in ".tfx" or ".TFX".
std::string withDrawingExtension(std::string name);

// Asks the count, input name, output name and velocity as far as they are still missing,
// applies the ".TFX" rule and the same-name warning. A batch whose output is the input drawing
// itself is a failure before the velocity question.
void askQuestions(Job& job);

}  // namespace keldrim
