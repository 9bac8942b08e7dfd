#pragma once

#include <cstdint>

#include "drawing/element_kind.h"
#include "drawing/job.h"

namespace keldrim {

// What one animated element gave: its kind and the number of frames written (the plan's last
// row S).
struct ElementResult {
  ElementKind kind = ElementKind::kNone;
  std::uint64_t frames = 0;
};

// Detects the kind of the drawing's last element, prints two blank lines and the line that
// names the kind, and runs that kind's animator. A drawing with no known last element prints
// "Your Drawing has not ended with an ICON, MONDO FONT, or BIT TEXT" and throws Failure.
ElementResult dispatchElement(Job& job);

}  // namespace keldrim
