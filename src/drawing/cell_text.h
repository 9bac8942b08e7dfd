#pragma once

#include <string>

#include "drawing/frame_planner.h"

namespace keldrim {

// The texts of one column of the position table, appended to a frame record without a
// string of their own. A long path writes millions of cells, most of them the same whole
// numbers again and again, so the end value's text is worked out once and the last value's
// text is kept for the next row. The texts are those of tableCellText.
class CellTextColumn {
 public:
  explicit CellTextColumn(float endValue);

  void append(std::string& record, TableCell cell);

 private:
  void remember(float value);

  float endValue_;
  std::string endText_;  // worked out when the first end marker comes
  bool known_ = false;  // lastText_ holds the text of lastValue_
  float lastValue_ = 0;
  std::string lastText_;
};

}  // namespace keldrim
