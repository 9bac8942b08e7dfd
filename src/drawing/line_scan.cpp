/*
 * Measures a drawing in one forward pass, then finds its line starts from the back. A caller
 * passes the measured logical end to a scanner and feeds each returned start in as the next end.
 * The backward searches share one cached piece, which is empty until the first lookup loads it.
 */
#include "drawing/line_scan.h"

#include <algorithm>
#include <string_view>

#include "drawing/line_reader.h"
#include "platform/failure.h"

namespace keldrim {

namespace {
constexpr std::size_t kScanPiece = std::size_t{1} << 16;
}  // namespace

DrawingExtent measureDrawing(InputFile& file) {
  LineReader reader(file, 0, LineReader::kNoEnd, 0);
  DrawingExtent extent;
  while (reader.next()) ++extent.lineCount;
  // Read after the loop, because only an exhausted reader stands at the logical end.
  extent.logicalEnd = reader.offset();
  return extent;
}

LineScanner::LineScanner(InputFile& file, std::uint64_t logicalEnd)
    // A small drawing (every block of a batch) takes a piece of its own size, not one to clear
    // that is many times larger.
    : file_(file),
      logicalEnd_(logicalEnd),
      piece_(static_cast<std::size_t>(std::clamp<std::uint64_t>(logicalEnd, 1, kScanPiece))) {}

// For "A\r\nB\r\n" and end 6, the text ends at 4, the return before it is at 1, and skipping the
// feed at 2 gives start 3.
std::uint64_t LineScanner::lineStartBefore(std::uint64_t end) {
  std::uint64_t text = textEnd(end);
  std::int64_t previousReturn = lastReturnBefore(text);
  if (previousReturn < 0) return 0;
  std::uint64_t start = static_cast<std::uint64_t>(previousReturn) + 1;
  // A line feed right after that carriage return closes the line before, not this one.
  if (start < text && byteAt(start) == '\n') ++start;
  return start;
}

std::string LineScanner::lineHead(std::uint64_t start, std::uint64_t end, std::size_t count) {
  std::string head(static_cast<std::size_t>(std::min<std::uint64_t>(count, end - start)), '\0');
  std::size_t got = file_.readAt(start, head.data(), head.size());
  // The cut at got drops the zero padding a short read leaves; with no return found, npos leaves
  // got to decide.
  head.resize(std::min(got, head.find('\r')));
  return head;
}

std::uint64_t LineScanner::textEnd(std::uint64_t end) {
  if (end == 0) return 0;
  unsigned char closing = byteAt(end - 1);
  if (closing == '\r') return end - 1;
  // A line feed without a carriage return before it counts as text.
  if (closing == '\n' && end >= 2 && byteAt(end - 2) == '\r') return end - 2;
  return end;  // the last line of a drawing may have no line end
}

unsigned char LineScanner::byteAt(std::uint64_t offset) {
  // Putting the wanted byte last in the piece lets the lower offsets asked for next come from
  // memory.
  if (offset < pieceStart_ || offset >= pieceEnd_) loadPieceEndingAt(offset + 1);
  return static_cast<unsigned char>(piece_[static_cast<std::size_t>(offset - pieceStart_)]);
}

std::int64_t LineScanner::lastReturnBefore(std::uint64_t limit) {
  while (limit > 0) {
    if (limit <= pieceStart_ || limit > pieceEnd_) loadPieceEndingAt(limit);
    std::string_view bytes(piece_.data(), static_cast<std::size_t>(limit - pieceStart_));
    std::size_t at = bytes.rfind('\r');
    if (at != std::string_view::npos) return static_cast<std::int64_t>(pieceStart_ + at);
    limit = pieceStart_;
  }
  return -1;
}

void LineScanner::loadPieceEndingAt(std::uint64_t end) {
  if (end > logicalEnd_) fail("cannot read " + file_.name() + ": it changed while being read");
  // With 100000 bytes and a 65536-byte piece, the first load from the end covers 34464 to 100000,
  // the next 0 to 34464.
  std::uint64_t start = end > piece_.size() ? end - piece_.size() : 0;
  std::size_t wanted = static_cast<std::size_t>(end - start);
  if (file_.readAt(start, piece_.data(), wanted) != wanted) {
    fail("cannot read " + file_.name() + ": it changed while being read");
  }
  pieceStart_ = start;
  pieceEnd_ = end;
}

}  // namespace keldrim
