#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "drawing/line_reader.h"
#include "platform/file_system.h"

namespace keldrim {

// Writes the lines of `from` that the batch output keeps (those that are not empty and do not
// begin with three blanks), each with CR LF, from offset `start`
// (a line start) up to `end` or the first Ctrl-Z, whichever comes first; bytes after the last
// line end there make one more line. A file that ends before `end` is a Failure. Lines are
// found by the drawing rules; runs of kept lines that already end in CR LF go out as they stand.
// `blockSize` is the bytes read at a time.
void copyKeptLines(InputFile& from, std::uint64_t start, std::uint64_t end, OutputFile& to,
                   std::size_t blockSize = LineReader::kBlockSize);

}  // namespace keldrim
