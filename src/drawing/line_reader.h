#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/line_bytes.h"

namespace keldrim {

// Where a line stands in a drawing: its text from `start` to `textEnd`, and `next`, the first
// byte after its line end (the text end itself for a last line without one).
struct LinePlace {
  std::uint64_t start = 0;
  std::uint64_t textEnd = 0;
  std::uint64_t next = 0;
  // The line's number, counted from 1 at the line where the reading began.
  std::uint64_t number = 0;

  std::uint64_t length() const { return textEnd - start; }
  bool empty() const { return textEnd == start; }
  // The line ends in CR LF, so it can go out exactly as it stands.
  bool endsInReturnFeed() const { return next == textEnd + 2; }
};

// The lines of a drawing, read forward in large blocks, by the drawing rules: a line ends at a
// CR, a LF right after it belongs to that end, a lone LF is part of the line, the first Ctrl-Z
// ends the drawing (nothing after it is read), and bytes after the last line end make one more
// line. Every part of the program that walks lines does it through this reader.
//
// The reader holds one buffer of at most two blocks, whatever the length of a line: a line is
// handed out as its place and its head (its first bytes, up to a cap given at construction),
// never as a whole. Its bytes can then be written out or taken as text while they still stand
// in the buffer, and are read again from the file once they do not.
//
// To see every line's first 64 KiB and skip the rest, as a page that shows a drawing does:
//   LineReader reader(file, 0, LineReader::kNoEnd, 64 * 1024);
//   while (reader.next()) show(reader.head(), reader.headTruncated());
// The bytes past a line's head are only scanned for its end, never kept.
class LineReader {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;
  static constexpr std::uint64_t kNoEnd = std::numeric_limits<std::uint64_t>::max();
  static constexpr std::size_t kDefaultHeadCap = 64 * 1024;
  static constexpr std::size_t kAlignment = 64;

  // Reads `input` from `start` (a line start) to `end` or its first Ctrl-Z, whichever comes
  // first. `blockSize` is the bytes read at a time.
  LineReader(InputFile& input, std::uint64_t start = 0, std::uint64_t end = kNoEnd,
             std::size_t headCap = kDefaultHeadCap, std::size_t blockSize = kBlockSize);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Moves to the next line; false when no line is left.
  bool next() { return nextInBuffer() || nextAcrossBlocks(); }
  // Moves to the next line when it ends within the buffer: one search for its CR and nothing
  // else, the loop of every copy. False when the line goes on past the buffer (or none is left);
  // nextAcrossBlocks() then reads on.
  bool nextInBuffer() {
    if (headCopied_) return false;
    const char* from = data_ + cursor_;
    const std::size_t left = length_ - cursor_;
    const void* found = left < 2 ? nullptr : std::memchr(from, kCarriageReturn, left - 1);
    if (found == nullptr) return false;
    const char* end = static_cast<const char*>(found);
    const std::size_t length = static_cast<std::size_t>(end - from);
    place_.start = bufferStart_ + cursor_;
    place_.textEnd = place_.start + length;
    cursor_ += length + (end[1] == kLineFeed ? 2 : 1);
    place_.next = bufferStart_ + cursor_;
    ++place_.number;
    head_ = std::string_view(from, length < headCap_ ? length : headCap_);
    return true;
  }
  bool nextAcrossBlocks();
  const LinePlace& place() const { return place_; }
  // The first bytes of the current line's text, up to the cap; valid until the next call of
  // next(). True in headTruncated() when the text goes on past them.
  std::string_view head() const { return head_; }
  bool headTruncated() const { return place_.length() > head_.size(); }

  // Where the reading stands: after the last line handed out. Once next() has said false, this
  // is the drawing's logical end (its first Ctrl-Z, its end, or the end given).
  std::uint64_t offset() const { return bufferStart_ + cursor_; }
  // True when the reading stopped at the end given before the file reached it.
  bool stoppedShort() const { return stoppedShort_; }
  // True once a carriage return was read: a drawing without one is a single line.
  bool sawCarriageReturn() const { return sawCarriageReturn_; }

  // Asks the reader to keep the bytes from `offset` on in its buffer while it can (at most a
  // block of them), so that writing them out later need not read them again.
  void keepFrom(std::uint64_t offset) { keepFrom_ = offset; }

  // Writes the drawing's bytes from `from` to `to` (both within what was read) to `output`.
  // Inline where they still stand in the buffer, as nearly all do.
  void copy(std::uint64_t from, std::uint64_t to, OutputFile& output) {
    if (from >= bufferStart_) {
      output.write({data_ + (from - bufferStart_), static_cast<std::size_t>(to - from)});
    } else {
      copyAgain(from, to, output);
    }
  }
  // Writes the line's text followed by CR LF, its own bytes where it already ends that way.
  void copyLine(const LinePlace& line, OutputFile& output);
  // Appends the drawing's bytes from `from` to `to` to `text`.
  void append(std::uint64_t from, std::uint64_t to, std::string& text);
  const std::string& name() const { return input_.name(); }

 private:
  bool refill();
  void copyAgain(std::uint64_t from, std::uint64_t to, OutputFile& output);
  void keepHeadOf(std::uint64_t textEnd);
  void copyHeadUpTo(std::uint64_t upTo);
  template <class Sink>
  void forEachPiece(std::uint64_t from, std::uint64_t to, Sink sink);

  InputFile& input_;
  const std::uint64_t end_;
  const std::size_t headCap_;
  const std::size_t blockSize_;
  std::vector<char> buffer_;
  // The bytes, from a place in buffer_ that stands at the same distance from a line of the cache
  // as bufferStart_ does in the file: the system copies a file's pages several times slower into
  // memory that is not aligned like them.
  char* data_ = nullptr;
  std::size_t capacity_ = 0;
  std::uint64_t bufferStart_;  // file offset of data_[0], a multiple of kAlignment
  std::size_t length_ = 0;     // bytes in the buffer
  std::size_t cursor_ = 0;     // the bytes before it are split into lines
  std::uint64_t readOffset_;   // the next byte to read from the file
  bool ended_ = false;         // the buffer reaches the logical end
  bool stoppedShort_ = false;
  bool sawCarriageReturn_ = false;
  std::uint64_t keepFrom_;

  LinePlace place_;
  std::string_view head_;
  std::string headCopy_;  // the head of a line whose start left the buffer
  bool headCopied_ = false;
  std::vector<char> again_;  // bytes read again that no longer stand in the buffer
};

// The drawing's logical end: the offset of its first Ctrl-Z, or its size. Reads it in blocks
// of `blockSize` bytes and looks at nothing but that one byte value.
std::uint64_t findLogicalEnd(InputFile& input, std::size_t blockSize = LineReader::kBlockSize);

}  // namespace keldrim
