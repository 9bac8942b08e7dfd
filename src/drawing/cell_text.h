#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "drawing/frame_planner.h"
#include "drawing/record_piece.h"

namespace keldrim {

// The texts of one column of the position table, handed to a frame record without a string
// of their own. A long path writes millions of cells, most of them the same whole numbers
// again and again, so the end value's text is worked out once and the last value's text is
// kept for the next row. The texts are those of tableCellText.
class CellTextColumn {
 public:
  explicit CellTextColumn(float endValue);

  // The text of `cell`, valid until the next call.
  const CellText& text(TableCell cell) {
    if (cell.endMarker) return endText();
    // The bits are compared, so 0 and -0 are told apart and give the same text twice; a NaN
    // is never kept, because working out its text fails.
    if (!known_ || std::bit_cast<std::uint32_t>(cell.value) != lastBits_) remember(cell.value);
    return lastText_;
  }

  void append(std::string& record, TableCell cell) { record += text(cell).view(); }

 private:
  const CellText& endText();
  void remember(float value) {
    lastText_.size = writeCoordinateText(value, lastText_.bytes.data());
    lastBits_ = std::bit_cast<std::uint32_t>(value);
    known_ = true;
  }

  float endValue_;
  bool endKnown_ = false;  // endText_ holds the text of the end value
  CellText endText_;
  bool known_ = false;  // lastText_ holds the text of the value whose bits are lastBits_
  std::uint32_t lastBits_ = 0;
  CellText lastText_;
};

}  // namespace keldrim
