#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/frame_planner.h"
#include "drawing/number_text.h"
#include "platform/file_system.h"

namespace keldrim {

// Writes the frames of a path, one row of the position table at a time. An animator appends a
// frame's bytes, the coordinate texts of the row among them, and ends the frame, which goes to
// the output file whole. The frame is built in one reused string, so a path of any length
// costs no more memory than its longest frame, and the output file's buffer is the only one.
class FrameWriter {
 public:
  // `endValues` holds the end value of each coordinate of `table`: the x and y of each point.
  FrameWriter(OutputFile& output, PositionTable& table, std::span<const float> endValues);

  // Moves to the next row; false after row S, when the texts stay those of row S.
  bool nextRow();

  // The text of coordinate `c` (0 is coordinate 1) in the current row: the standard number
  // text of the end value for the end marker, otherwise the coordinate text of the value.
  std::string_view text(std::size_t c) const { return columns_[c].text.view(); }
  // The point whose x is coordinate `c` (an even index) and whose y is the one after it, as a
  // record carries it: "x,y". Each row's points are put together once, for all its frames.
  std::string_view point(std::size_t c) const { return points_[c / 2].view(); }

  void add(std::string_view bytes) { frame_ += bytes; }
  void addPoint(std::size_t c) { frame_ += point(c); }
  // Hands the frame to the output file and starts the next one empty.
  void endFrame() {
    output_.write(frame_);
    frame_.clear();
  }

 private:
  // A short text kept in place: a row's texts are written straight where they stay.
  template <std::size_t kRoom>
  struct ShortText {
    std::array<char, kRoom> bytes;
    std::size_t size = 0;
    std::string_view view() const { return {bytes.data(), size}; }
  };
  using CellText = ShortText<kLongestNumberText>;
  using PointText = ShortText<2 * kLongestNumberText + 1>;

  // A coordinate's text is worked out again only when its cell changes: a coordinate that
  // does not move (its start value may have a fraction) keeps one cell for the whole path.
  struct Column {
    float endValue;
    bool known = false;  // `text` is the text of `cell`
    TableCell cell;
    CellText text;
  };
  // Gives false when the column's text stays as it was.
  static bool show(Column& column, TableCell cell);

  OutputFile& output_;
  PositionTable& table_;
  std::vector<TableCell> row_;
  std::vector<Column> columns_;
  std::vector<PointText> points_;  // of coordinates 1 and 2, 3 and 4, ...
  std::string frame_;
};

}  // namespace keldrim
