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
  if (!known_ || cell.value != lastValue_) {
    if (!countOnTo(cell.value)) remember(cell.value);
  }
  record += lastText_;
}

// A path at velocity 1 goes up by one a row: the digits are counted on in place, which is
// cheaper than writing them afresh.
bool CellTextColumn::countOnTo(float value) {
  if (!known_ || !lastWhole_ || value != lastValue_ + 1 || !(value < 1e7f)) return false;
  std::size_t i = lastText_.size();
  while (i > 0 && lastText_[i - 1] == '9') lastText_[--i] = '0';
  if (i == 0)
    lastText_.insert(lastText_.begin(), '1');
  else
    ++lastText_[i - 1];
  lastValue_ = value;
  return true;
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
    lastWhole_ = !(value < 0);
  } else {
    lastText_ = coordinateText(value);
    lastWhole_ = false;
  }
  lastValue_ = value;
  known_ = true;
}

}  // namespace keldrim
