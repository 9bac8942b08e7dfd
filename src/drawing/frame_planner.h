#pragma once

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
  // Fills `row` (one cell per coordinate) with the next row; false after row S.
  bool nextRow(std::span<TableCell> row);

 private:
  struct Column {
    float start;
    float end;
    float increment;
    bool moving;
    bool running;  // the interpolation has not yet passed the end value
    float value;   // the running value
  };
  TableCell fixedCell(std::size_t column) const;
  TableCell nextInterpolated(Column& column);

  std::vector<Column> columns_;
  std::int64_t lastRow_;
  std::int64_t markedFrom_;  // first row whose column 1 is marked
  std::int64_t row_ = 0;     // the last row handed out
};

// The text of one cell in a frame record: the standard number text of the end value (leading
// blank kept) for the end marker, otherwise the coordinate text of the value.
std::string tableCellText(TableCell cell, float endValue);

}  // namespace keldrim
