#include "drawing/line_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/failure.h"
#include "platform/line_bytes.h"

namespace keldrim {

LineReader::LineReader(InputFile& input, std::uint64_t start, std::uint64_t end,
                       std::size_t headCap, std::size_t blockSize)
    : input_(input),
      end_(end),
      headCap_(headCap),
      blockSize_(std::max<std::size_t>(blockSize, 1)),
      bufferStart_(start / kAlignment * kAlignment),
      length_(static_cast<std::size_t>(start - bufferStart_)),
      cursor_(length_),
      readOffset_(start),
      keepFrom_(kNoEnd) {
  // A small file takes a buffer of its own size, not two full blocks.
  const std::uint64_t size = input.size();
  const std::uint64_t bytes = std::min(end, size) > start ? std::min(end, size) - start : 0;
  // The room is kept for the bytes before `start` in its line of the cache, and for what the
  // aligned dropping of bytes keeps.
  capacity_ =
      static_cast<std::size_t>(std::min<std::uint64_t>(2 * blockSize_, bytes + 1)) + kAlignment;
  buffer_.resize(capacity_ + kAlignment);
  const auto address = reinterpret_cast<std::uintptr_t>(buffer_.data());
  data_ = buffer_.data() + (kAlignment - address % kAlignment) % kAlignment;
}

// The slow way of next(): a line whose end is not in the buffer yet, or whose head was copied.
bool LineReader::nextAcrossBlocks() {
  const std::uint64_t start = offset();
  place_.start = start;
  headCopied_ = false;
  headCopy_.clear();
  for (;;) {
    if (cursor_ == length_ && (ended_ || !refill())) break;
    const char* from = data_ + cursor_;
    const void* found = std::memchr(from, kCarriageReturn, length_ - cursor_);
    if (found == nullptr) {
      cursor_ = length_;
      continue;
    }
    cursor_ = static_cast<std::size_t>(static_cast<const char*>(found) - data_);
    place_.textEnd = bufferStart_ + cursor_;
    ++cursor_;
    // The LF that may belong to this CR can be the first byte of the next block.
    if (cursor_ == length_ && !ended_) refill();
    if (cursor_ < length_ && data_[cursor_] == kLineFeed) ++cursor_;
    place_.next = offset();
    ++place_.number;
    keepHeadOf(place_.textEnd);
    return true;
  }
  // Bytes after the last line end make one more line.
  if (offset() == start) return false;
  place_.textEnd = place_.next = offset();
  ++place_.number;
  keepHeadOf(place_.textEnd);
  return true;
}

// The head of the current line, from the buffer, or completed in the copy of it that was begun
// when its start left the buffer.
void LineReader::keepHeadOf(std::uint64_t textEnd) {
  const std::uint64_t headEnd = std::min<std::uint64_t>(textEnd, place_.start + headCap_);
  if (!headCopied_) {
    head_ = std::string_view(data_ + (place_.start - bufferStart_),
                             static_cast<std::size_t>(headEnd - place_.start));
    return;
  }
  copyHeadUpTo(textEnd);
  head_ = headCopy_;
}

// Adds to the copy of the current line's head its bytes in the buffer before `upTo`.
void LineReader::copyHeadUpTo(std::uint64_t upTo) {
  const std::uint64_t headEnd = std::min<std::uint64_t>(upTo, place_.start + headCap_);
  const std::uint64_t copied = place_.start + headCopy_.size();
  if (copied < headEnd) {
    headCopy_.append(data_ + (copied - bufferStart_), static_cast<std::size_t>(headEnd - copied));
  }
}

bool LineReader::refill() {
  if (ended_) return false;
  const std::uint64_t bufferEnd = bufferStart_ + length_;
  // What is kept: the line being read and what the caller asked for, at most a block of it.
  std::uint64_t keep = std::min(keepFrom_, place_.start);
  keep = std::max(keep, bufferStart_);
  if (bufferEnd - keep > blockSize_) keep = bufferEnd - blockSize_;
  keep = keep / kAlignment * kAlignment;
  // The head of a line whose start is dropped is copied first, as far as it goes.
  if (place_.start < keep && !headCopied_) {
    headCopied_ = true;
    headCopy_.clear();
  }
  if (headCopied_) copyHeadUpTo(keep);
  const std::size_t dropped = static_cast<std::size_t>(keep - bufferStart_);
  std::memmove(data_, data_ + dropped, length_ - dropped);
  length_ -= dropped;
  cursor_ -= dropped;
  bufferStart_ = keep;

  const std::uint64_t left = end_ - readOffset_;
  const std::size_t room = capacity_ - length_;
  const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(room, left));
  std::size_t got = wanted == 0 ? 0 : input_.readAt(readOffset_, data_ + length_, wanted);
  readOffset_ += got;
  if (got < wanted) {
    ended_ = true;
    stoppedShort_ = end_ != kNoEnd;
  } else if (readOffset_ == end_) {
    ended_ = true;
  }
  // The first Ctrl-Z ends the drawing.
  if (const std::size_t before = bytesBeforeCtrlZ({data_ + length_, got}); before < got) {
    got = before;
    ended_ = true;
    stoppedShort_ = false;
  }
  if (!sawCarriageReturn_ && std::memchr(data_ + length_, kCarriageReturn, got) != nullptr)
    sawCarriageReturn_ = true;
  length_ += got;
  return got > 0;
}

template <class Sink>
void LineReader::forEachPiece(std::uint64_t from, std::uint64_t to, Sink sink) {
  // Bytes that left the buffer are read again, a block at a time.
  while (from < to && from < bufferStart_) {
    if (again_.empty()) again_.resize(blockSize_);
    const std::size_t wanted = static_cast<std::size_t>(
        std::min<std::uint64_t>(std::min(to, bufferStart_) - from, again_.size()));
    const std::size_t got = input_.readAt(from, again_.data(), wanted);
    if (got < wanted) fail("cannot read " + input_.name() + ": the file became shorter");
    sink(std::string_view(again_.data(), got));
    from += got;
  }
  if (from < to) {
    sink(std::string_view(data_ + (from - bufferStart_), static_cast<std::size_t>(to - from)));
  }
}

void LineReader::copyAgain(std::uint64_t from, std::uint64_t to, OutputFile& output) {
  forEachPiece(from, to, [&output](std::string_view bytes) { output.write(bytes); });
}

void LineReader::copyLine(const LinePlace& line, OutputFile& output) {
  if (line.endsInReturnFeed()) return copy(line.start, line.next, output);
  copy(line.start, line.textEnd, output);
  output.write(kLineEnd);
}

void LineReader::append(std::uint64_t from, std::uint64_t to, std::string& text) {
  forEachPiece(from, to, [&text](std::string_view bytes) { text.append(bytes); });
}

std::uint64_t findLogicalEnd(InputFile& input, std::size_t blockSize) {
  const std::uint64_t size = input.size();
  std::vector<char> block(static_cast<std::size_t>(std::min<std::uint64_t>(blockSize, size + 1)));
  std::uint64_t offset = 0;
  for (;;) {
    const std::size_t got = input.readAt(offset, block.data(), block.size());
    const std::size_t before = bytesBeforeCtrlZ({block.data(), got});
    offset += before;
    if (before < block.size()) return offset;
  }
}

}  // namespace keldrim
