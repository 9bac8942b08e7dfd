#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace keldrim {

// How much of a drawing counts: its number of lines and the offset of its logical end (the
// first Ctrl-Z, or the end of the file).
struct DrawingExtent {
  std::uint64_t lineCount = 0;
  std::uint64_t logicalEnd = 0;
};

// Reads the whole drawing once and counts its lines.
DrawingExtent measureDrawing(InputFile& file);

// Finds line starts by walking a drawing backwards from its logical end, a piece at a time,
// so that cutting elements off its end costs only the bytes of those elements.
class LineScanner {
 public:
  LineScanner(InputFile& file, std::uint64_t logicalEnd);

  // The start of the line that ends at `end`, which is the start of a line or the logical end
  // (and above 0).
  std::uint64_t lineStartBefore(std::uint64_t end);
  // The first `count` bytes (at most) of the line that runs from `start` to `end`, without its
  // line end.
  std::string lineHead(std::uint64_t start, std::uint64_t end, std::size_t count);

 private:
  // The end of the line's text: `end` less the carriage return (and line feed) that close it.
  std::uint64_t textEnd(std::uint64_t end);
  // The byte at `offset` (below the logical end).
  unsigned char byteAt(std::uint64_t offset);
  // Offset of the last carriage return below `limit`, or -1 when there is none.
  std::int64_t lastReturnBefore(std::uint64_t limit);
  // Loads the piece of the file that ends at `end`.
  void loadPieceEndingAt(std::uint64_t end);

  InputFile& file_;
  std::uint64_t logicalEnd_;
  std::vector<char> piece_;
  std::uint64_t pieceStart_ = 0;
  std::uint64_t pieceEnd_ = 0;
};

}  // namespace keldrim
