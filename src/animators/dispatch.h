#pragma once

#include <cstdint>
#include <string_view>

#include "animators/job.h"
#include "drawing/element_kind.h"

namespace keldrim {

// What one element's animation came to: its kind and the number of frames written (the plan's
// last row S).
struct ElementResult {
  ElementKind kind = ElementKind::kNone;
  std::uint64_t frames = 0;
};

// Settles the icon count where a last line of this kind needs it: an Icon, and a line of no
// known kind, which may still be an icon the drawing program wrote in another case. A job that
// asks questions asks "How many icons " until the count is a whole number of at least 1 (a
// count already given that is acceptable asks nothing). A job that may not ask fails for an
// Icon whose count is not given, and leaves a line of no known kind alone.
void settleIconCount(Job& job, ElementKind kind);

// What a cause says after the name of a drawing whose last line names no element kind.
inline constexpr std::string_view kNotEndedWithAnElement =
    " does not end with an Icon, Mondo Font or Bit Text element";

// Reads the input drawing to its end and gives the kind of its last element, settling the icon
// count as settleIconCount does; then prints two blank lines and the line that names the kind
// ("Animation type: Bit Text"). A drawing with no known last element prints "Your Drawing has
// not ended with an ICON, MONDO FONT, or BIT TEXT" and throws Failure, whose cause is the
// input's name followed by kNotEndedWithAnElement.
ElementKind announceElement(Job& job);

// Runs the animator of `kind` (a known kind), which writes the copied part and then the frames
// into `output`.
ElementResult animateElement(const Job& job, ElementKind kind, OutputFile& output);

// announceElement, then animateElement: how a batch animates each element into its output.
ElementResult dispatchElement(Job& job, OutputFile& output);

}  // namespace keldrim
