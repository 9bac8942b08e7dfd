#pragma once

#include <string_view>

#include "drawing/job.h"

namespace keldrim {

// The kind of element that a drawing ends with, told by the tag of its last line.
enum class ElementKind { kNone, kMondoFont, kBitText, kIcon };

// The kind that a last line names: "MON"/"mon", "BIT"/"bit" or "ICO"/"ico" at its start, exactly
// in case; anything else (mixed case, a short or empty line) names none.
ElementKind kindOfLastLine(std::string_view lastLine);

// True when a count (of icons or of animations) is a whole number of at least 1. Anything else,
// a fraction or a value below 1, counts as not given.
bool isSettledCount(float count);

// Asks "How many icons " until the job's icon count is a whole number of at least 1; a count
// already given (response file, earlier question) that is acceptable asks nothing. A job that
// asks no questions fails instead, with a cause that names --icons.
void settleIconCount(Job& job);

// Reads the input drawing to its end and gives the kind of its last line (none for a drawing
// with no line); asks the icon question for an Icon and for no known kind.
ElementKind detectElementKind(Job& job);

}  // namespace keldrim
