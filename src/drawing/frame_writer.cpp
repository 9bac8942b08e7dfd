// The frames of a path, written row by row straight into the output file's buffer.

#include "drawing/frame_writer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace keldrim {

FrameWriter::FrameWriter(OutputFile& output, PositionTable& table, std::span<const float> endValues)
    : output_(output), table_(table), row_(endValues.size()), points_(endValues.size() / 2) {
  columns_.reserve(endValues.size());
  for (float endValue : endValues) columns_.push_back({endValue, false, {}, {}});
}

bool FrameWriter::nextRow() {
  if (!table_.nextRow(row_)) return false;
  for (std::size_t c = 0; c < columns_.size(); c += 2) {
    const bool xChanged = show(columns_[c], row_[c]);
    if (c + 1 == columns_.size()) break;
    const bool yChanged = show(columns_[c + 1], row_[c + 1]);
    if (!xChanged && !yChanged) continue;
    const CellText& x = columns_[c].text;
    const CellText& y = columns_[c + 1].text;
    // Each text copied whole: the point has room for both and the comma.
    PointText& point = points_[c / 2];
    char* out = point.bytes.data();
    std::memcpy(out, x.bytes.data(), sizeof(x.bytes));
    out[x.size] = ',';
    std::memcpy(out + x.size + 1, y.bytes.data(), sizeof(y.bytes));
    point.size = x.size + 1 + y.size;
  }
  return true;
}

void FrameWriter::addPiecewise(std::string_view bytes) {
  output_.commit(static_cast<std::size_t>(next_ - room_));
  room_ = next_ = end_ = nullptr;
  if (bytes.size() > OutputFile::kBufferSize) {
    output_.write(bytes);
    takeRoom(kShortRoom);
    return;
  }
  takeRoom(std::max(bytes.size(), kShortRoom));
  std::memcpy(next_, bytes.data(), bytes.size());
  next_ += bytes.size();
}

// The bits are compared, so that 0 and -0 are told apart (they give the same text anyway).
bool FrameWriter::show(Column& column, const TableCell& cell) {
  if (column.known && cell.endMarker == column.cell.endMarker &&
      std::bit_cast<std::uint32_t>(cell.value) == std::bit_cast<std::uint32_t>(column.cell.value))
    return false;
  column.known = false;
  char* const text = column.text.bytes.data();
  column.text.size =
      static_cast<std::size_t>(writeTableCellText(cell, column.endValue, text) - text);
  column.cell = cell;
  column.known = true;
  return true;
}

}  // namespace keldrim
