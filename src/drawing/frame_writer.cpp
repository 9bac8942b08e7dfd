// The frames of a path, written row by row into the output file's buffer.

#include "drawing/frame_writer.h"

#include <bit>
#include <cstdint>

namespace keldrim {

FrameWriter::FrameWriter(OutputFile& output, PositionTable& table, std::span<const float> endValues)
    : output_(output), table_(table), row_(endValues.size()), points_((endValues.size() + 1) / 2) {
  columns_.reserve(endValues.size());
  for (float endValue : endValues) {
    Column column;
    column.endValue = endValue;
    columns_.push_back(column);
  }
  // "x,y" at its longest: the texts are put together in place, never growing the storage.
  for (std::string& point : points_) point.reserve(2 * kLongestNumberText + 1);
}

bool FrameWriter::nextRow() {
  if (!table_.nextRow(row_)) return false;
  for (std::size_t c = 0; c < columns_.size(); c += 2) {
    const bool xChanges = show(columns_[c], row_[c]);
    const bool yChanges = c + 1 < columns_.size() && show(columns_[c + 1], row_[c + 1]);
    if (!xChanges && !yChanges) continue;
    std::string& point = points_[c / 2];
    point.assign(columns_[c].view());
    if (c + 1 == columns_.size()) continue;
    point.push_back(',');
    point.append(columns_[c + 1].view());
  }
  return true;
}

// The bits are compared, so that 0 and -0 are told apart (they give the same text anyway).
bool FrameWriter::show(Column& column, const TableCell& cell) {
  if (column.known && cell.endMarker == column.cell.endMarker &&
      std::bit_cast<std::uint32_t>(cell.value) == std::bit_cast<std::uint32_t>(column.cell.value))
    return false;
  column.known = false;
  column.size = static_cast<std::size_t>(
      writeTableCellText(cell, column.endValue, column.bytes.data()) - column.bytes.data());
  column.cell = cell;
  column.known = true;
  return true;
}

}  // namespace keldrim
