#include "batch/kept_lines.h"

#include "drawing/held_back_copy.h"
#include "drawing/line_reader.h"
#include "platform/failure.h"

namespace keldrim {

void copyKeptLines(InputFile& from, std::uint64_t start, std::uint64_t end, OutputFile& to,
                   std::size_t blockSize) {
  LineReader reader(from, start, end, LineReader::kDefaultHeadCap, blockSize);
  // The batch output has no empty lines and no lines that begin with three blanks.
  copyAllButLast(reader, &to, 0, {.dropEmptyLines = true, .dropTag = "   "});
  if (reader.stoppedShort()) fail("Input past end of file: " + from.name());
}

}  // namespace keldrim
