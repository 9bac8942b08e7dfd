#pragma once

#include <string>

#include "drawing/frame_planner.h"
#include "drawing/number_text.h"

namespace keldrim::testing {

// The texts that the frames write in place, as strings.
inline std::string coordinateText(float value) {
  char text[kLongestNumberText];
  return std::string(text, writeCoordinateText(value, text));
}

inline std::string tableCellText(TableCell cell, float endValue) {
  char text[kLongestNumberText];
  return std::string(text, writeTableCellText(cell, endValue, text));
}

}  // namespace keldrim::testing
