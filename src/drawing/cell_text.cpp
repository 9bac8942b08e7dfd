#include "drawing/cell_text.h"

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

// The number texts already take a direct path for the whole numbers that most cells hold.
void CellTextColumn::remember(float value) {
  lastText_ = coordinateText(value);
  lastValue_ = value;
  known_ = true;
}

}  // namespace keldrim
