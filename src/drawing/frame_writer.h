#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/frame_planner.h"
#include "drawing/number_text.h"
#include "platform/file_system.h"

namespace keldrim {

// A constant piece of every frame, put together once from its parts with its room asked for
// once: a long line in it costs its bytes once more, not a growing copy of them.
inline std::string framePiece(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string piece;
  piece.reserve(size);
  for (std::string_view part : parts) piece.append(part);
  return piece;
}

// Writes the frames of a path, one row of the position table at a time. An animator appends a
// frame's bytes, the coordinate texts of the row among them; they go through the output file's
// one write buffer, so a path of any length costs no more memory than that buffer, and a frame
// may be of any length.
class FrameWriter {
 public:
  // `endValues` holds the end value of each coordinate of `table`: the x and y of each point.
  FrameWriter(OutputFile& output, PositionTable& table, std::span<const float> endValues);

  // Moves to the next row; false after row S, when the texts stay those of row S.
  bool nextRow();

  // The text of coordinate `c` (0 is coordinate 1) in the current row: the standard number
  // text of the end value for the end marker, otherwise the coordinate text of the value.
  std::string_view text(std::size_t c) const { return columns_[c].view(); }
  // The point whose x is coordinate `c` (an even index) and whose y is the one after it, as a
  // record carries it: "x,y". Each row's points are put together once, for all its frames.
  std::string_view point(std::size_t c) const { return points_[c / 2]; }

  void add(std::string_view bytes) { output_.write(bytes); }
  void addText(std::size_t c) { add(text(c)); }
  void addPoint(std::size_t c) { add(point(c)); }

 private:
  // A coordinate's text is worked out again only when its cell changes: a coordinate that
  // does not move (its start value may have a fraction) keeps one cell for the whole path.
  struct Column {
    float endValue = 0;
    bool known = false;  // the text is that of `cell`
    TableCell cell;
    std::array<char, kLongestNumberText> bytes{};
    std::size_t size = 0;
    std::string_view view() const { return {bytes.data(), size}; }
  };
  // Gives whether the column's text changed.
  static bool show(Column& column, const TableCell& cell);

  OutputFile& output_;
  PositionTable& table_;
  std::vector<TableCell> row_;
  std::vector<Column> columns_;
  std::vector<std::string> points_;  // of coordinates 1 and 2, 3 and 4, ... (an odd last alone)
};

}  // namespace keldrim
