// The batch output's filter: no empty line and no line that begins with three blanks, every
// line ending in CR LF, whatever piece of the file is read at a time.
#include "batch/kept_lines.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "platform/disk_file_system.h"
#include "platform/failure.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

// The copy goes to the end of the file.
constexpr std::uint64_t kWholeFile = UINT64_MAX;

struct FilterCase {
  const char* name;
  std::string bytes;
  std::uint64_t end;  // where the copy stops
  std::string kept;
};

void PrintTo(const FilterCase& c, std::ostream* out) {
  *out << c.name;
}

class KeptLines : public ::testing::TestWithParam<FilterCase> {
 protected:
  std::string filtered(const FilterCase& c, std::size_t pieceSize) {
    folder.write("IN.DAT", c.bytes);
    InputFile from = files.openForReading("IN.DAT");
    OutputFile to = files.openForWriting("OUT.DAT");
    copyKeptLines(from, 0, c.end == kWholeFile ? c.bytes.size() : c.end, to, pieceSize);
    to.close();
    return folder.read("OUT.DAT");
  }

  TempFolder folder;
  DiskFileSystem files{folder.path()};
};

// Every piece size from a single byte to more than the whole file, so that each line end
// falls on a piece boundary somewhere.
TEST_P(KeptLines, KeepsTheSameLinesWhateverThePieceSize) {
  const FilterCase& c = GetParam();
  for (std::size_t pieceSize = 1; pieceSize <= c.bytes.size() + 1; ++pieceSize) {
    SCOPED_TRACE("piece of " + std::to_string(pieceSize));
    EXPECT_EQ(filtered(c, pieceSize), c.kept);
  }
}

const std::string kMixed = "A\r\n\r\n   three\r\n  two\r\n B\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptLines,
    ::testing::Values(
        FilterCase{"EmptyAndThreeBlankLinesGo", kMixed, kWholeFile, "A\r\n  two\r\n B\r\n"},
        FilterCase{"FourBlanksGoTooButABlankLineOfTwoStays", "    \r\n  \r\nZ\r\n", kWholeFile,
                   "  \r\nZ\r\n"},
        FilterCase{"ABareCarriageReturnEndsALineThatGetsALineFeed", "A\rB\r\r\nC\r\n", kWholeFile,
                   "A\r\nB\r\nC\r\n"},
        FilterCase{"ALoneLineFeedStaysInItsLine", "A\nB\r\n\n\r\n", kWholeFile, "A\nB\r\n\n\r\n"},
        FilterCase{"ALastLineWithoutALineEndStillCounts", "A\r\nlast", kWholeFile, "A\r\nlast\r\n"},
        FilterCase{"ALastLineOfThreeBlanksWithoutALineEndGoes", "A\r\n   x", kWholeFile, "A\r\n"},
        FilterCase{"ACtrlZEndsTheFile", "A\r\nB\x1a\r\nC\r\n", kWholeFile, "A\r\nB\r\n"},
        FilterCase{"TheCopyStopsAtItsEnd", "A\r\nB\r\nC\r\n", 6, "A\r\nB\r\n"},
        FilterCase{"NothingBeforeTheEndGivesNothing", "A\r\n", 0, ""},
        FilterCase{"AnyByteStaysAsItIs", std::string("\0\xff\r\n\x80 \r", 7), kWholeFile,
                   std::string("\0\xff\r\n\x80 \r\n", 8)}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(KeptLinesEnd, AFileThatEndsBeforeTheEndIsAFailure) {
  TempFolder folder;
  DiskFileSystem files{folder.path()};
  folder.write("IN.DAT", "A\r\n");
  InputFile from = files.openForReading("IN.DAT");
  OutputFile to = files.openForWriting("OUT.DAT");
  try {
    copyKeptLines(from, 0, 10, to);
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(std::string(failure.cause()), "Input past end of file: IN.DAT");
  }
}

TEST(KeptLinesStart, TheCopyMayStartAtAnyLineStart) {
  TempFolder folder;
  DiskFileSystem files{folder.path()};
  folder.write("IN.DAT", "skipped\r\nA\r\n\r\nB\r\n");
  InputFile from = files.openForReading("IN.DAT");
  OutputFile to = files.openForWriting("OUT.DAT");
  copyKeptLines(from, 9, 17, to, 2);
  to.close();
  EXPECT_EQ(folder.read("OUT.DAT"), "A\r\nB\r\n");
}

}  // namespace
}  // namespace keldrim::testing
