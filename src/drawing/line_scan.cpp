#include "drawing/line_scan.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <functional>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "drawing/helper_threads.h"
#include "platform/failure.h"
#include "platform/line_bytes.h"

namespace keldrim {

namespace {

constexpr std::size_t kMeasurePiece = std::size_t{1} << 18;
constexpr std::size_t kScanPiece = std::size_t{1} << 16;

// A small file (every block of a batch) takes a piece of its own size, not a megabyte to clear;
// page aligned, which the system fills several times faster.
PageBuffer measurePiece(InputFile& file) {
  return PageBuffer(
      static_cast<std::size_t>(std::min<std::uint64_t>(kMeasurePiece, file.size() + 1)));
}

}  // namespace

DrawingExtent measureDrawing(InputFile& file) {
  PageBuffer piece = measurePiece(file);
  DrawingExtent extent;
  char last = 0;
  char beforeLast = 0;
  for (;;) {
    std::size_t got = file.readAt(extent.logicalEnd, piece.data(), piece.size());
    const char* begin = piece.data();
    const void* ctrlZ = std::memchr(begin, kCtrlZ, got);
    std::size_t used =
        ctrlZ ? static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - begin) : got;
    extent.lineCount += static_cast<std::uint64_t>(std::count(begin, begin + used, '\r'));
    if (used >= 2) beforeLast = begin[used - 2];
    if (used == 1) beforeLast = last;
    if (used >= 1) last = begin[used - 1];
    extent.logicalEnd += used;
    if (ctrlZ != nullptr || got < piece.size()) break;
  }
  // Bytes after the last line end still make a line of their own.
  bool closed = last == '\r' || (last == '\n' && beforeLast == '\r');
  if (extent.logicalEnd > 0 && !closed) ++extent.lineCount;
  return extent;
}

namespace {

// Drawings smaller than this are scanned on the calling thread alone.
constexpr std::uint64_t kParallelScan = std::uint64_t{8} << 20;

// Lowers `first` to `offset` unless it is lower already.
void lowerTo(std::atomic<std::uint64_t>& first, std::uint64_t offset) {
  std::uint64_t seen = first.load();
  while (offset < seen && !first.compare_exchange_weak(seen, offset)) {
  }
}

// The scan of a large drawing on several threads, each taking the next piece in file order.
// A piece that starts past the first Ctrl-Z found so far is not read: every piece before the
// lowest one found is read, so that one is the first.
std::uint64_t findLogicalEndInParallel(InputFile& file, std::uint64_t size, unsigned helpers) {
  std::atomic<std::uint64_t> next = 0;
  std::atomic<std::uint64_t> first = size;
  std::vector<std::exception_ptr> failures(helpers + 1);
  auto scan = [&](std::exception_ptr& failure) {
    try {
      PageBuffer piece(kMeasurePiece);
      for (;;) {
        const std::uint64_t from = next.fetch_add(1) * kMeasurePiece;
        if (from >= size || from >= first.load()) return;
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(kMeasurePiece, size - from));
        const std::size_t got = file.readAt(from, piece.data(), wanted);
        if (const void* ctrlZ = std::memchr(piece.data(), kCtrlZ, got))
          return lowerTo(first, from + static_cast<std::uint64_t>(static_cast<const char*>(ctrlZ) -
                                                                  piece.data()));
        // A file that grew shorter since its size was taken ends here.
        if (got < wanted) return lowerTo(first, from + got);
      }
    } catch (...) {
      failure = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> threads;
    for (unsigned k = 0; k < helpers; ++k) {
      try {
        threads.emplace_back(scan, std::ref(failures[k + 1]));
      } catch (const std::system_error&) {
        break;
      }
    }
    scan(failures[0]);
  }
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
  return first.load();
}

}  // namespace

std::uint64_t findLogicalEnd(InputFile& file) {
  const unsigned helpers = helperThreads();
  if (helpers > 0 && file.size() >= kParallelScan)
    return findLogicalEndInParallel(file, file.size(), helpers);
  PageBuffer piece = measurePiece(file);
  std::uint64_t end = 0;
  for (;;) {
    const std::size_t got = file.readAt(end, piece.data(), piece.size());
    if (const void* ctrlZ = std::memchr(piece.data(), kCtrlZ, got))
      return end + static_cast<std::uint64_t>(static_cast<const char*>(ctrlZ) - piece.data());
    end += got;
    if (got < piece.size()) return end;
  }
}

LineScanner::LineScanner(InputFile& file, std::uint64_t logicalEnd)
    // A small drawing (every block of a batch) takes a piece of its own size, not one to clear
    // that is many times larger.
    : file_(file),
      logicalEnd_(logicalEnd),
      piece_(static_cast<std::size_t>(std::clamp<std::uint64_t>(logicalEnd, 1, kScanPiece))) {}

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
  head.resize(std::min(got, head.find('\r')));
  return head;
}

std::uint64_t LineScanner::textEnd(std::uint64_t end) {
  if (end == 0) return 0;
  unsigned char closing = byteAt(end - 1);
  if (closing == '\r') return end - 1;
  if (closing == '\n' && end >= 2 && byteAt(end - 2) == '\r') return end - 2;
  return end;  // the last line of a drawing may have no line end
}

unsigned char LineScanner::byteAt(std::uint64_t offset) {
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
  std::uint64_t start = end > piece_.size() ? end - piece_.size() : 0;
  std::size_t wanted = static_cast<std::size_t>(end - start);
  if (file_.readAt(start, piece_.data(), wanted) != wanted) {
    fail("cannot read " + file_.name() + ": it changed while being read");
  }
  pieceStart_ = start;
  pieceEnd_ = end;
}

}  // namespace keldrim
