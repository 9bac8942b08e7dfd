/*
 * Checks the measuring of a drawing and the walk back through its lines against a model of the
 * line rules applied to the file's bytes. Measuring comes first, because the logical end it
 * returns is where the scanner starts. From there each line start found becomes the end of the
 * line before it, so lines arrive last to first and are reversed before comparing. Separate tests
 * place Ctrl-Zs in a file of several megabytes and cut line heads at a limit.
 */
#include "drawing/line_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/line_reader.h"
#include "platform/file_system.h"
#include "support/line_model.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

using namespace std::string_literals;

// Byte strings whose lines end in every way a drawing allows.
std::vector<std::string> lineEndCases() {
  // The s suffix keeps the NUL bytes of the last case, where a plain literal would stop at the
  // first one. Literals are split after \x1a where an A or D follows, since those are hex digits
  // and would be taken into the escape.
  std::vector<std::string> cases{
      ""s,
      "A"s,
      "A\r\n"s,
      "A\r"s,
      "A\n"s,
      "\n"s,
      "\r\n"s,
      "\r"s,
      "\r\r\n"s,
      "A\r\r\n"s,
      "A\r\n\nB\r\n"s,
      "A\r\n\r\n"s,
      "A\r\n\n"s,
      "\n\n\r\n\n"s,
      "A\rB\nC\r\n\x1a"s + "D\r\n"s,
      "\x1a"s + "A\r\n"s,
      "A\r\x1a\n"s,
      "A\r\nB"s,
      "\r\n\r\n\r"s,
      "\0\r\n\xff\x80\r\0"s,
  };
  // Long lines, and line ends that straddle the pieces the scanner reads.
  std::string longLines;
  // With its CR LF, the line of 65534 bytes takes up exactly 65536 and the one of 65535 a byte
  // more, so the line ends after them shift against any fixed piece size.
  for (std::size_t length : {70000u, 1u, 65534u, 0u, 65535u, 131072u, 3u}) {
    longLines += std::string(length, 'x') + "\r\n";
  }
  cases.push_back(longLines);
  std::string mixed;
  // Three rounds give ab CR, LF CR LF, c LF. The first CR pairs with the LF of the next round, an
  // empty line follows, and the lone LF after c is text, so the next line is c LF ab.
  for (int k = 0; k < 40000; ++k) mixed += (k % 3 == 0) ? "ab\r" : (k % 3 == 1) ? "\n\r\n" : "c\n";
  cases.push_back(mixed);
  return cases;
}

// The lines of the file by the model of the line rules, first to last.
std::vector<std::string> forwardLines(FileSystem& files) {
  InputFile file = files.openForReading("D.TFX");
  std::string bytes(static_cast<std::size_t>(file.size()), '\0');
  // Cut to the count really read, so that a short read leaves no zero bytes to be taken for text.
  bytes.resize(file.readAt(0, bytes.data(), bytes.size()));
  std::vector<std::string> lines;
  for (const ModelLine& line : modelLines(bytes)) lines.push_back(line.text);
  return lines;
}

TEST(LineScan, MeasuringCountsTheLinesTheFileLayerReads) {
  for (const std::string& bytes : lineEndCases()) {
    TempFolder folder;
    folder.write("D.TFX", bytes);
    FileSystem files(folder.path());
    std::vector<std::string> expected = forwardLines(files);
    InputFile file = files.openForReading("D.TFX");
    DrawingExtent extent = measureDrawing(file);
    EXPECT_EQ(extent.lineCount, expected.size()) << ::testing::PrintToString(bytes.substr(0, 40));
    // Without a Ctrl-Z, find returns npos, the largest value, and min turns it into the file size.
    EXPECT_EQ(extent.logicalEnd, std::min(bytes.find('\x1a'), bytes.size()));
  }
}

TEST(LineScan, WalkingBackFindsTheLinesTheFileLayerReads) {
  for (const std::string& bytes : lineEndCases()) {
    TempFolder folder;
    folder.write("D.TFX", bytes);
    FileSystem files(folder.path());
    std::vector<std::string> expected = forwardLines(files);
    InputFile file = files.openForReading("D.TFX");
    DrawingExtent extent = measureDrawing(file);
    LineScanner scanner(file, extent.logicalEnd);
    std::vector<std::string> found;
    std::uint64_t end = extent.logicalEnd;
    for (std::size_t k = 0; k < expected.size(); ++k) {
      std::uint64_t start = scanner.lineStartBefore(end);
      // A start that is not below its end would make no progress, so the test stops here before
      // reading a head from such a range.
      ASSERT_LT(start, end);
      found.push_back(scanner.lineHead(start, end, std::numeric_limits<std::size_t>::max()));
      end = start;
    }
    // After as many steps as the model has lines, the walk must stand at byte 0. Anything higher
    // means that lines were split or that some are left over.
    EXPECT_EQ(end, 0u);
    std::reverse(found.begin(), found.end());
    EXPECT_EQ(found, expected) << ::testing::PrintToString(bytes.substr(0, 40));
  }
}

// The first Ctrl-Z of a drawing of several megabytes counts wherever the blocks lie.
TEST(LineScan, TheLogicalEndOfALargeDrawingIsItsFirstCtrlZ) {
  constexpr std::uint64_t kSize = (std::uint64_t{9} << 20) + 17;
  constexpr std::uint64_t kPiece = LineReader::kBlockSize;
  struct Case {
    std::vector<std::uint64_t> ctrlZs;
    std::uint64_t logicalEnd;
  };
  const Case cases[] = {
      {{}, kSize},
      {{0}, 0},
      {{1}, 1},
      {{kPiece - 1}, kPiece - 1},
      {{kPiece}, kPiece},
      {{5 * kPiece + 3}, 5 * kPiece + 3},
      {{kSize - 1}, kSize - 1},
      // Found in a later piece first by some thread, the earlier one still wins.
      {{8 * kPiece + 9, 2 * kPiece + 1, 7 * kPiece}, 2 * kPiece + 1},
      {{kSize - 1, kSize - 2}, kSize - 2},
  };
  TempFolder folder;
  FileSystem files(folder.path());
  std::string drawing(kSize, 'x');
  // A lone CR after each 80 bytes of text gives the drawing many lines; a Ctrl-Z set later may
  // replace one of them.
  for (std::uint64_t at = 80; at < kSize; at += 81) drawing[at] = '\r';
  for (const Case& c : cases) {
    // A fresh copy for each case, so that Ctrl-Zs from an earlier one do not carry over.
    std::string bytes = drawing;
    for (std::uint64_t at : c.ctrlZs) bytes[at] = '\x1a';
    folder.write("BIG.TFX", bytes);
    InputFile input = files.openForReading("BIG.TFX");
    EXPECT_EQ(measureDrawing(input).logicalEnd, c.logicalEnd);
  }
}

TEST(LineScan, LineHeadStopsAtTheLineEnd) {
  TempFolder folder;
  folder.write("D.TFX", "A\r\nBCDE\r\n\r\n");
  FileSystem files(folder.path());
  InputFile file = files.openForReading("D.TFX");
  // The three lines span bytes 0 to 3, 3 to 9 and 9 to 11, line ends included. A limit of 3 would
  // take in the CR LF of the first, yet just its A comes back; BCDE is cut to BCD, and the empty
  // line gives no text.
  LineScanner scanner(file, 11);
  EXPECT_EQ(scanner.lineHead(0, 3, 3), "A");
  EXPECT_EQ(scanner.lineHead(3, 9, 3), "BCD");
  EXPECT_EQ(scanner.lineHead(9, 11, 3), "");
}

}  // namespace
}  // namespace keldrim::testing
