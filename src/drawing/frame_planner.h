#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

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

  class Placements;
  struct UnitStretch;
  // The rows of the placement point alone (coordinates 1 and 2; a table made with fewer has no
  // such rows), from the next row on, handed out by a cursor of their own.
  Placements placements() const;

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

// Rows in which x runs through whole numbers one apart and y keeps one cell: a path at velocity
// 1 along a line of the drawing.
struct PositionTable::UnitStretch {
  float firstX = 0;       // the x of the first row, a whole number
  float step = 0;         // 1 or -1
  TableCell y;            // the same in every row
  std::int64_t rows = 0;  // none when the next row starts no stretch
};

// A cursor over the rows of the placement point, with the same cells as nextRow. It holds its
// own copy of the two columns, so that a frame writer keeps it in registers: the table's own
// columns would be read from memory and written back a row at a time, as any byte the writer
// stores might be one of theirs.
class PositionTable::Placements {
 public:
  // Fills `x` and `y` with the next row; false after row S.
  bool next(TableCell& x, TableCell& y) {
    if (row_ >= lastRow_) return false;
    ++row_;
    x = x_.moving ? nextInterpolated(x_) : TableCell{row_ >= markedFrom_, x_.start};
    y = y_.moving ? nextInterpolated(y_) : TableCell{false, y_.start};
    return true;
  }

  // Whether x moves by exactly one a row from a whole number while y stays: whether the rows
  // can come in stretches at all.
  bool stepsByOne() const {
    return x_.moving && !y_.moving && (x_.increment == 1 || x_.increment == -1) &&
           std::floor(x_.start) == x_.start;
  }

  // The stretch from the next row on, as long as it goes with every x below `limit` in
  // magnitude, the cursor moved past it. `limit` is a whole number of at most 2^24, below which
  // every whole number is a float: the running value then adds its steps of one exactly and is
  // its own floor, so the stretch's cells are those that next() would hand out.
  UnitStretch unitStretch(float limit) {
    UnitStretch stretch;
    const float value = x_.value;
    const float step = x_.increment;
    if (row_ >= lastRow_ || !x_.running || !stepsByOne() || std::floor(value) != value ||
        !(std::fabs(value) < limit))
      return stretch;
    // The last whole number before the running value passes the end value or the limit.
    const double last = step > 0 ? std::min(std::floor(double{x_.end}), double{limit} - 1)
                                 : std::max(std::ceil(double{x_.end}), 1 - double{limit});
    const double reached = (last - double{value}) * double{step} + 1;
    if (!(reached >= 1)) return stretch;
    stretch.rows = std::min(static_cast<std::int64_t>(reached), lastRow_ - row_);
    stretch.firstX = value;
    stretch.step = step;
    stretch.y = {false, y_.start};
    row_ += stretch.rows;
    x_.value = static_cast<float>(double{value} + double{step} * static_cast<double>(stretch.rows));
    return stretch;
  }

 private:
  friend class PositionTable;
  Placements(const Column& x, const Column& y, std::int64_t row, std::int64_t lastRow,
             std::int64_t markedFrom)
      : x_(x), y_(y), row_(row), lastRow_(lastRow), markedFrom_(markedFrom) {}

  Column x_;
  Column y_;
  std::int64_t row_;
  std::int64_t lastRow_;
  std::int64_t markedFrom_;
};

inline PositionTable::Placements PositionTable::placements() const {
  if (columns_.size() < 2) return {{}, {}, lastRow_, lastRow_, markedFrom_};
  return {columns_[0], columns_[1], row_, lastRow_, markedFrom_};
}

// The text of one cell in a frame record: the standard number text of the end value (leading
// blank kept) for the end marker, otherwise the coordinate text of the value.
std::string tableCellText(TableCell cell, float endValue);

}  // namespace keldrim
