// The frames of a path, written row by row straight into the output file's buffer.

#include "drawing/frame_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace keldrim {

FrameWriter::FrameWriter(OutputFile& output, PositionTable& table, std::span<const float> endValues)
    : output_(output), table_(table), row_(endValues.size()), points_((endValues.size() + 1) / 2) {
  columns_.reserve(endValues.size());
  for (float endValue : endValues) columns_.push_back({endValue, false, {}, 0, 0});
}

bool FrameWriter::nextRow() {
  if (!table_.nextRow(row_)) return false;
  for (std::size_t c = 0; c < columns_.size(); c += 2) {
    PointText& point = points_[c / 2];
    char* const bytes = point.bytes.data();
    Column& x = columns_[c];
    const bool xChanges = changes(x, row_[c]);
    if (c + 1 == columns_.size()) {
      if (xChanges) point.size = static_cast<std::size_t>(show(x, row_[c], bytes, bytes) - bytes);
      break;
    }
    Column& y = columns_[c + 1];
    const bool yChanges = changes(y, row_[c + 1]);
    char* end = nullptr;
    if (xChanges) {
      // A y that stays moves with the end of the new x: it is kept aside first, as the new x
      // may be longer than the old one. Its room is copied whole, both ways: a y starts at most
      // kLongestNumberText + 1 bytes into the point.
      std::array<char, kLongestNumberText> keptY;
      if (!yChanges) {
        std::memcpy(keptY.data(), bytes + y.offset, keptY.size());
        y.known = false;  // until it is back in place
      }
      end = show(x, row_[c], bytes, bytes);
      *end++ = ',';
      if (yChanges) {
        end = show(y, row_[c + 1], bytes, end);
      } else {
        y.offset = static_cast<std::size_t>(end - bytes);
        std::memcpy(end, keptY.data(), keptY.size());
        end += y.size;
        y.known = true;
      }
    } else if (yChanges) {
      end = show(y, row_[c + 1], bytes, bytes + x.size + 1);
    } else {
      continue;
    }
    point.size = static_cast<std::size_t>(end - bytes);
  }
  return true;
}

// The bits are compared, so that 0 and -0 are told apart (they give the same text anyway).
bool FrameWriter::changes(const Column& column, const TableCell& cell) {
  return !column.known || cell.endMarker != column.cell.endMarker ||
         std::bit_cast<std::uint32_t>(cell.value) !=
             std::bit_cast<std::uint32_t>(column.cell.value);
}

char* FrameWriter::show(Column& column, const TableCell& cell, char* bytes, char* out) {
  column.known = false;
  char* const end = writeTableCellText(cell, column.endValue, out);
  column.offset = static_cast<std::size_t>(out - bytes);
  column.size = static_cast<std::size_t>(end - out);
  column.cell = cell;
  column.known = true;
  return end;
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

}  // namespace keldrim
