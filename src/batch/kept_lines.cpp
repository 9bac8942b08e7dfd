#include "batch/kept_lines.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/failure.h"
#include "platform/line_bytes.h"

namespace keldrim {

namespace {

// Goes over the whole lines of a piece and writes the kept ones, gathering kept lines that end
// in CR LF into runs that go out in one write.
class PieceFilter {
 public:
  PieceFilter(const char* bytes, std::size_t size, OutputFile& to)
      : bytes_(bytes), size_(size), to_(to) {}

  // Writes every line whose end lies in the piece (a CR as the very last byte is not yet a
  // whole line end unless the piece is the last one); gives where the first line left starts.
  std::size_t writeWholeLines(bool last) {
    std::size_t start = 0;
    while (start < size_) {
      const void* found = std::memchr(bytes_ + start, kCarriageReturn, size_ - start);
      if (found == nullptr) break;
      const std::size_t textEnd =
          static_cast<std::size_t>(static_cast<const char*>(found) - bytes_);
      if (textEnd + 1 == size_ && !last) break;
      const bool withLineFeed = textEnd + 1 < size_ && bytes_[textEnd + 1] == kLineFeed;
      takeLine(start, textEnd, withLineFeed);
      start = textEnd + (withLineFeed ? 2 : 1);
    }
    endRun();
    return start;
  }

 private:
  void takeLine(std::size_t start, std::size_t textEnd, bool withLineFeed) {
    std::string_view text(bytes_ + start, textEnd - start);
    if (!keptInOutput(text)) {
      endRun();
      return;
    }
    if (withLineFeed) {
      if (!inRun_) runStart_ = start;
      inRun_ = true;
      runEnd_ = textEnd + 2;
      return;
    }
    endRun();
    to_.writeLine(text);
  }

  void endRun() {
    if (inRun_) to_.write(std::string_view(bytes_ + runStart_, runEnd_ - runStart_));
    inRun_ = false;
  }

  const char* bytes_;
  std::size_t size_;
  OutputFile& to_;
  bool inRun_ = false;
  std::size_t runStart_ = 0;
  std::size_t runEnd_ = 0;
};

}  // namespace

bool keptInOutput(std::string_view line) {
  return !line.empty() && !line.starts_with("   ");
}

void copyKeptLines(InputFile& from, std::uint64_t start, std::uint64_t end, OutputFile& to,
                   std::size_t pieceSize) {
  std::vector<char> piece(std::max<std::size_t>(pieceSize, 1));
  std::size_t held = 0;  // the start of a line that the piece before did not finish
  std::uint64_t offset = start;
  bool last = offset >= end;
  while (!last) {
    // A line longer than the piece makes the piece grow.
    if (held == piece.size()) piece.resize(piece.size() * 2);
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(piece.size() - held, end - offset));
    std::size_t got = from.readAt(offset, piece.data() + held, wanted);
    if (got < wanted) fail("Input past end of file: " + from.name());
    offset += got;
    last = offset == end;
    if (const void* ctrlZ = std::memchr(piece.data() + held, kCtrlZ, got)) {
      got = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - (piece.data() + held));
      last = true;
    }
    const std::size_t size = held + got;
    PieceFilter filter(piece.data(), size, to);
    const std::size_t done = filter.writeWholeLines(last);
    held = size - done;
    if (last && held > 0) {
      std::string_view lastLine(piece.data() + done, held);
      if (keptInOutput(lastLine)) to.writeLine(lastLine);
    } else if (held > 0) {
      std::memmove(piece.data(), piece.data() + done, held);
    }
  }
}

}  // namespace keldrim
