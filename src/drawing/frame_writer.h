#pragma once

#include <array>
#include <cstddef>
#include <cstring>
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

// Writes the frames of a path, one row of the position table at a time. An animator starts a
// frame, appends its bytes, the coordinate texts of the row among them, and ends it. The bytes
// go straight into the output file's buffer, the one buffer of the frames, so a path of any
// length costs no more memory than that buffer; a piece that does not fit in the room left goes
// out piecewise, so a frame may be of any length.
class FrameWriter {
 public:
  // `endValues` holds the end value of each coordinate of `table`: the x and y of each point.
  FrameWriter(OutputFile& output, PositionTable& table, std::span<const float> endValues);

  // Moves to the next row; false after row S, when the texts stay those of row S.
  bool nextRow();

  // The text of coordinate `c` (0 is coordinate 1) in the current row: the standard number
  // text of the end value for the end marker, otherwise the coordinate text of the value.
  std::string_view text(std::size_t c) const {
    return {points_[c / 2].bytes.data() + columns_[c].offset, columns_[c].size};
  }
  // The point whose x is coordinate `c` (an even index) and whose y is the one after it, as a
  // record carries it: "x,y". Each row's points are put together once, for all its frames.
  std::string_view point(std::size_t c) const { return points_[c / 2].view(); }

  // The room a short text is copied in: that of a point, "x,y".
  static constexpr std::size_t kShortRoom = 2 * kLongestNumberText + 1;

  // Between startFrame() and endFrame() nothing else may write to the output file: the frame's
  // bytes are written in place in its buffer.
  void startFrame() { takeRoom(kShortRoom); }
  // A frame whose length is known ahead: the room for all of it is asked for once, and gives
  // where the frame starts; its pieces are put there with put() and putShort(), which check
  // nothing, and endFrame() is told where they end. Null, and nothing asked for, when the frame
  // is longer than the buffer takes: it then goes through startFrame() and add().
  char* startFrame(std::size_t length) {
    if (length > OutputFile::kBufferSize - kShortRoom) return nullptr;
    takeRoom(length + kShortRoom);  // a short piece is copied whole, past its end
    return next_;
  }
  // `bytes` (not empty) at `out`; gives their end.
  static char* put(char* out, std::string_view bytes) {
    std::memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
  }
  // The same for bytes followed in their storage by at least kShortRoom bytes that may be read,
  // as a point is: a short piece goes in one fixed-size copy, without a call.
  static char* putShort(char* out, std::string_view bytes) {
    if (bytes.size() > kShortRoom) return put(out, bytes);
    std::memcpy(out, bytes.data(), kShortRoom);
    return out + bytes.size();
  }
  void endFrame(char* end) {
    next_ = end;
    endFrame();
  }
  void add(std::string_view bytes) {
    if (bytes.size() <= free()) {
      if (!bytes.empty()) std::memcpy(next_, bytes.data(), bytes.size());
      next_ += bytes.size();
    } else {
      addPiecewise(bytes);
    }
  }
  void addText(std::size_t c) {
    addShort(points_[c / 2].bytes.data() + columns_[c].offset, columns_[c].size,
             kLongestNumberText);
  }
  void addPoint(std::size_t c) {
    addShort(points_[c / 2].bytes.data(), points_[c / 2].size, kShortRoom);
  }
  // The frame's bytes are the file's.
  void endFrame() {
    output_.commit(static_cast<std::size_t>(next_ - room_));
    room_ = next_ = end_ = nullptr;
  }

 private:
  // The texts of a point, "x,y", written straight where they stay: the texts of a row are
  // written once, and no text is copied into its point while its bytes are fresh.
  struct PointText {
    std::array<char, kShortRoom> bytes{};
    std::size_t size = 0;
    std::string_view view() const { return {bytes.data(), size}; }
  };

  // A coordinate's text is worked out again only when its cell changes: a coordinate that
  // does not move (its start value may have a fraction) keeps one cell for the whole path.
  // The text lies in the coordinate's point (an x at its start, a y after the comma).
  struct Column {
    float endValue;
    bool known = false;  // the text is that of `cell`
    TableCell cell;
    std::size_t offset = 0;
    std::size_t size = 0;
  };
  // True when the column's text is not that of `cell`.
  static bool changes(const Column& column, const TableCell& cell);
  // Writes the text of `cell` at `out` in the point `bytes` and gives its end.
  static char* show(Column& column, const TableCell& cell, char* bytes, char* out);

  // A short text is copied whole, `room` bytes from where it starts in its point (they lie in
  // the point) in one fixed-size copy, when the room left takes that; the bytes past its end
  // are overwritten by what follows or never committed.
  void addShort(const char* text, std::size_t size, std::size_t room) {
    if (room <= free()) {
      std::memcpy(next_, text, room);
      next_ += size;
    } else {
      addPiecewise({text, size});
    }
  }
  std::size_t free() const { return static_cast<std::size_t>(end_ - next_); }
  // Commits what the frame has so far and writes `bytes` into fresh room, or on their own when
  // they are more than the buffer holds.
  void addPiecewise(std::string_view bytes);
  void takeRoom(std::size_t atLeast) {
    const std::span<char> room = output_.room(atLeast);
    room_ = next_ = room.data();
    end_ = room_ + room.size();
  }

  OutputFile& output_;
  PositionTable& table_;
  std::vector<TableCell> row_;
  std::vector<Column> columns_;
  std::vector<PointText> points_;  // of coordinates 1 and 2, 3 and 4, ... (an odd last alone)
  // The room in the output file's buffer: where it starts, where the frame goes on, its end.
  char* room_ = nullptr;
  char* next_ = nullptr;
  char* end_ = nullptr;
};

}  // namespace keldrim
