#include "drawing/cell_text.h"

#include "drawing/number_text.h"

namespace keldrim {

CellTextColumn::CellTextColumn(float endValue) : endValue_(endValue) {}

// Worked out when the first end marker comes: a path that never reaches it never fails on it.
const CellText& CellTextColumn::endText() {
  if (!endKnown_) {
    endText_.size = writeStandardNumberText(endValue_, endText_.bytes.data());
    endKnown_ = true;
  }
  return endText_;
}

}  // namespace keldrim
