#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "drawing/frame_buffer.h"
#include "drawing/number_text.h"

namespace keldrim {

// Frame records are put together straight in the output buffer from pieces copied in whole
// blocks: a few fixed-size copies instead of a library call per field. Up to kPieceBlock - 1
// bytes past a piece's end go along and are overwritten by what follows, so the room a record
// is built in holds kPieceBlock bytes more than the record.
inline constexpr std::size_t kPieceBlock = 16;

// Copies `size` bytes of `from`, which is readable up to the next whole block, to `out`;
// gives the end of the copied bytes.
inline char* putBlocks(char* out, const char* from, std::size_t size) {
  for (std::size_t i = 0; i < size; i += kPieceBlock) std::memcpy(out + i, from + i, kPieceBlock);
  return out + size;
}

// A constant piece of a record (its tag, its unchanging fields, its line end), padded to whole
// blocks once.
class RecordPiece {
 public:
  explicit RecordPiece(std::string_view text) : size_(text.size()) {
    bytes_.assign(text);
    bytes_.resize((size_ + kPieceBlock - 1) / kPieceBlock * kPieceBlock, '\0');
  }

  std::size_t size() const { return size_; }
  std::string_view view() const { return {bytes_.data(), size_}; }
  char* putAt(char* out) const { return putBlocks(out, bytes_.data(), size_); }

 private:
  std::size_t size_;
  std::string bytes_;  // the text, then zero bytes up to a whole number of blocks
};

// The number text of a cell, in one block. It is copied in two halves of eight bytes: a whole
// number's text is stored as one word of eight, and a copy that reads just that word takes it
// straight from the store, where a wider one would wait for the store to reach the cache.
struct CellText {
  static_assert(kLongestNumberText <= kPieceBlock);
  static constexpr std::size_t kHalf = kPieceBlock / 2;
  std::array<char, kPieceBlock> bytes{};
  std::size_t size = 0;

  std::string_view view() const { return {bytes.data(), size}; }
  char* putAt(char* out) const {
    std::memcpy(out, bytes.data(), kHalf);
    std::memcpy(out + kHalf, bytes.data() + kHalf, kHalf);
    return out + size;
  }
};

// A placement in a record: the x text, a comma and the y text.
template <typename Frame>
void putPlacement(Frame& frame, const CellText& x, const CellText& y) {
  frame.put(x);
  frame.put(',');
  frame.put(y);
}

// The frames that fit in a quarter of the output buffer are built in place; a longer one (a
// drawing's line can be of any length) goes out piece by piece.
inline constexpr std::size_t kLongestFrameInPlace = FrameBuffer::kMostRoom / 4;

// Puts the pieces of one frame straight into room in the output buffer; `finish` hands the
// bytes put there to the output. `bound` is at least the frame's length plus kPieceBlock.
class FrameInPlace {
 public:
  FrameInPlace(FrameBuffer& output, std::size_t bound)
      : output_(output), start_(output.room(bound)), out_(start_) {}

  void put(const RecordPiece& piece) { out_ = piece.putAt(out_); }
  void put(const CellText& text) { out_ = text.putAt(out_); }
  void put(char c) { *out_++ = c; }
  void finish() { output_.commit(static_cast<std::size_t>(out_ - start_)); }

 private:
  FrameBuffer& output_;
  char* start_;
  char* out_;
};

// Writes the pieces of one frame one after the other, for a frame too long to build in place.
class FramePiecewise {
 public:
  explicit FramePiecewise(FrameBuffer& output) : output_(output) {}

  void put(const RecordPiece& piece) { output_.write(piece.view()); }
  void put(const CellText& text) { output_.write(text.view()); }
  void put(char c) { output_.write(std::string_view(&c, 1)); }

 private:
  FrameBuffer& output_;
};

}  // namespace keldrim
