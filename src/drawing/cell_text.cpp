#include "drawing/cell_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "drawing/number_text.h"

namespace keldrim {

CellTextColumn::CellTextColumn(float endValue) : endValue_(endValue) {}

void CellTextColumn::append(std::string& record, TableCell cell) {
  if (cell.endMarker) {
    if (endText_.empty()) endText_ = tableCellText(cell, endValue_);
    record += endText_;
    return;
  }
  // Equal values have equal texts (0 and -0 both give 0); a NaN never matches and goes on to
  // fail where its text is worked out.
  if (!known_ || cell.value != lastValue_) remember(cell.value);
  record += lastText_;
}

// A whole number below 10^7 is its own digits, with a minus sign when negative; anything else
// goes the long way.
void CellTextColumn::remember(float value) {
  const float magnitude = std::fabs(value);
  if (magnitude < 1e7f && magnitude == std::floor(magnitude)) {
    char digits[9];
    char* end = digits;
    if (value < 0) *end++ = '-';
    end = std::to_chars(end, digits + sizeof digits, static_cast<std::uint32_t>(magnitude)).ptr;
    lastText_.assign(digits, end);
  } else {
    lastText_ = coordinateText(value);
  }
  lastValue_ = value;
  known_ = true;
}

}  // namespace keldrim
