#pragma once

#include "drawing/job.h"

namespace keldrim {

// Detects the kind of the drawing's last element, prints two blank lines and the line that
// names the kind, and runs that kind's animator. A drawing with no known last element prints
// "Your Drawing has not ended with an ICON, MONDO FONT, or BIT TEXT" and throws Failure.
void dispatchElement(Job& job);

}  // namespace keldrim
