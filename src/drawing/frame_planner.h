#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "drawing/number_text.h"

namespace keldrim {

// What a step count of 0 (a placement point that does not move) means: the Mondo Font animator
// takes the velocity instead; for Bit Text and Icon elements it is the arithmetic failure 0/0.
enum class ZeroSteps { kUseVelocity, kFail };

// How many steps a path takes, how far each coordinate moves per step, and the last row S
// (also the number of frames).
struct FramePlan {
  float stepCount = 0;
  std::vector<float> increments;  // one per coordinate
  std::int64_t lastRow = 0;       // S = floor(stepCount) + 2
};

// The plan from the start and end values of the coordinates (coordinates 1 and 2, index 0
// and 1, are the placement point and alone decide the step count) at `velocity` (at least 1).
// Throws Failure for 0/0, a result that is not finite, or a plan of more than `maxRows` rows.
FramePlan planFrames(std::span<const float> start, std::span<const float> end, float velocity,
                     ZeroSteps zeroSteps, std::int64_t maxRows);

// One entry of the position table: a coordinate's value in one frame, or the end marker, which
// stands for the coordinate's end value. The marker is kept apart from the values, so a real
// value of -1 stays a value.
struct TableCell {
  bool endMarker = false;
  float value = 0;
};

// The position table, handed out one row at a time from row 1 to row S, so that a long path is
// never held in memory. Each coordinate that moves is interpolated from row 1 with the floor
// of a running single-precision value until it passes its end value; rows after that carry
// the end marker. A coordinate that does not move carries its start value unchanged. Column 1
// of the last `markedRows` rows carries the end marker unless the interpolation wrote it.
class PositionTable {
 public:
  PositionTable(const FramePlan& plan, std::span<const float> start, std::span<const float> end,
                int markedRows);

  std::int64_t lastRow() const { return lastRow_; }
  // Fills `row` (one cell per coordinate) with the next row; false after row S. Inline: a long
  // path asks for millions of rows of two cells.
  bool nextRow(std::span<TableCell> row) {
    if (row_ >= lastRow_) return false;
    ++row_;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      const TableCell cell = columns_[c].moving ? nextInterpolated(columns_[c]) : fixedCell(c);
      if (c < row.size()) row[c] = cell;
    }
    return true;
  }

 private:
  struct Column {
    float start;
    float end;
    float increment;
    bool moving;
    bool running;  // the interpolation has not yet passed the end value
    float value;   // the running value
  };
  // A coordinate that does not move keeps its start value as it stands, not floored; column 1
  // of the last rows still shows the end value.
  TableCell fixedCell(std::size_t column) const {
    return {column == 0 && row_ >= markedFrom_, columns_[column].start};
  }

  // The floor of the running value, until the running value has passed the end value; from
  // then on the end value. The end marking of column 1 changes nothing here: rows the
  // interpolation does not reach carry the end value anyway.
  static TableCell nextInterpolated(Column& column) {
    column.running = column.running && notPast(column.value, column.end, column.increment);
    if (!column.running) return {true, 0};
    const TableCell cell{false, std::floor(column.value)};
    column.value = column.value + column.increment;
    return cell;
  }

  // The interpolation goes on while the running value has not passed the end value.
  static bool notPast(float value, float end, float increment) {
    return increment < 0 ? value >= end : value <= end;
  }

  std::vector<Column> columns_;
  std::int64_t lastRow_;
  std::int64_t markedFrom_;  // first row whose column 1 is marked
  std::int64_t row_ = 0;     // the last row handed out
};

// The text of one cell in a frame record written at `out`, which has room for
// kLongestNumberText bytes: the standard number text of the end value (leading blank kept) for
// the end marker, otherwise the coordinate text of the value. Gives its end.
inline char* writeTableCellText(TableCell cell, float endValue, char* out) {
  return cell.endMarker ? writeStandardNumberText(endValue, out)
                        : writeCoordinateText(cell.value, out);
}

}  // namespace keldrim
