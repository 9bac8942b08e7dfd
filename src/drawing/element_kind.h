#pragma once

#include <string_view>

namespace keldrim {

// The kind of element that a drawing ends with, told by the tag of its last line.
enum class ElementKind { kNone, kMondoFont, kBitText, kIcon };

// The kind that a last line names: "MON"/"mon", "BIT"/"bit" or "ICO"/"ico" at its start, exactly
// in case; anything else (mixed case, a short or empty line) names none.
ElementKind kindOfLastLine(std::string_view lastLine);

// The kind's name as messages write it ("Bit Text"); empty for none.
std::string_view kindName(ElementKind kind);

// True when a count (of icons or of animations) is a whole number of at least 1. Anything else,
// a fraction or a value below 1, counts as not given.
bool isSettledCount(float count);

}  // namespace keldrim
