#pragma once

#include <cstdint>
#include <string_view>

#include "platform/file_system.h"

namespace keldrim {

// The kind of element that a drawing ends with, told by the tag of its last line.
enum class ElementKind { kNone, kMondoFont, kBitText, kIcon };

// The kind that a last line names: "MON"/"mon", "BIT"/"bit" or "ICO"/"ico" at its start, exactly
// in case; anything else (mixed case, a short or empty line) names none.
ElementKind kindOfLastLine(std::string_view lastLine);

// True when a count (of icons or of animations) is a whole number of at least 1. Anything else,
// a fraction or a value below 1, counts as not given.
bool isSettledCount(float count);

// Reads the drawing to its end and gives the kind of its last line (none for a drawing with no
// line); `logicalEnd` gets the offset of its first Ctrl-Z, or of its end.
ElementKind detectElementKind(InputFile& drawing, std::uint64_t& logicalEnd);

}  // namespace keldrim
