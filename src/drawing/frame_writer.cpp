// The frames of a path, written row by row through one reused string.

#include "drawing/frame_writer.h"

#include <bit>
#include <cstdint>

namespace keldrim {

FrameWriter::FrameWriter(OutputFile& output, PositionTable& table, std::span<const float> endValues)
    : output_(output), table_(table), row_(endValues.size()) {
  columns_.reserve(endValues.size());
  for (float endValue : endValues) columns_.push_back({endValue, false, {}, {}});
}

bool FrameWriter::nextRow() {
  if (!table_.nextRow(row_)) return false;
  for (std::size_t c = 0; c < columns_.size(); ++c) show(columns_[c], row_[c]);
  return true;
}

// The bits are compared, so that 0 and -0 are told apart (they give the same text anyway).
void FrameWriter::show(Column& column, TableCell cell) {
  if (column.known && cell.endMarker == column.cell.endMarker &&
      std::bit_cast<std::uint32_t>(cell.value) == std::bit_cast<std::uint32_t>(column.cell.value))
    return;
  column.text.clear();
  column.known = false;
  appendTableCellText(column.text, cell, column.endValue);
  column.cell = cell;
  column.known = true;
}

}  // namespace keldrim
