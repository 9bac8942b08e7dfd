#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/file_system.h"

namespace keldrim {

// True for a line that the batch output keeps: one that is not empty and does not begin with
// three blanks.
bool keptInOutput(std::string_view line);

// Writes the lines of `from` that the batch output keeps, each with CR LF, from offset `start`
// (a line start) up to `end` or the first Ctrl-Z, whichever comes first; bytes after the last
// line end there make one more line. A file that ends before `end` is a Failure. Lines are
// found as InputFile finds them. Runs of kept lines that already end in CR LF go out as they
// stand, read a piece of `pieceSize` bytes at a time.
void copyKeptLines(InputFile& from, std::uint64_t start, std::uint64_t end, OutputFile& to,
                   std::size_t pieceSize = std::size_t{1} << 18);

}  // namespace keldrim
