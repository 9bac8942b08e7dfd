/*
 * Checks how PreviewLines splits a drawing into lines, giving it bytes from memory and comparing
 * the texts and cut marks that come back. linesOf drives the reader to its end for every case. The
 * lengths in the cases derive from kBlockBytes and kHeadBytes, so line ends and cuts fall on the
 * borders where the reader has to carry state over.
 */
#include "preview/preview_lines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace keldrim::testing {
namespace {

struct SeenLine {
  std::string text;
  bool cut = false;
  bool operator==(const SeenLine&) const = default;
  // GoogleTest prints a mismatch through this; only the first 40 bytes are shown because some
  // lines are as long as the head.
  friend std::ostream& operator<<(std::ostream& os, const SeenLine& line) {
    return os << '"' << line.text.substr(0, 40) << "\" (" << line.text.size() << " bytes"
              << (line.cut ? ", cut" : "") << ')';
  }
};

std::vector<SeenLine> linesOf(const std::string& bytes) {
  FileSystem files(".");
  InputFile file = files.readFromMemory("DRAW.TFX", bytes);
  PreviewLines lines(file);
  std::vector<SeenLine> seen;
  PreviewLine line;
  while (lines.next(line)) seen.push_back({std::string(line.text), line.cut});
  return seen;
}

struct LinesCase {
  const char* what;
  std::string bytes;
  std::vector<SeenLine> lines;
};

class PreviewLinesRules : public ::testing::TestWithParam<LinesCase> {};

TEST_P(PreviewLinesRules, SplitsAsDrawingsAreRead) {
  EXPECT_EQ(linesOf(GetParam().bytes), GetParam().lines) << GetParam().what;
}

const std::string kBlock(PreviewLines::kBlockBytes, 'b');

// `count` lines of `length` bytes each, so that some of them lie across two blocks.
std::string manyLines(int count, std::size_t length) {
  std::string bytes;
  for (int k = 0; k < count; ++k)
    bytes += std::string(length, static_cast<char>('a' + k % 26)) + "\r\n";
  return bytes;
}
// Must build the same letters and lengths as manyLines. `cut` stays false, so `length` may not
// exceed kHeadBytes.
std::vector<SeenLine> manySeen(int count, std::size_t length) {
  std::vector<SeenLine> seen;
  for (int k = 0; k < count; ++k)
    seen.push_back({std::string(length, static_cast<char>('a' + k % 26))});
  return seen;
}

// With kBlockBytes - 1 letters in front, the CR is the last byte of one block and its LF the first
// of the next; a reader that forgot the CR would give "\nB" as the second line. The long BIT line
// keeps kHeadBytes - 8 letters because "BIT,1,2," takes 8 bytes of the head. A Ctrl-Z must end the
// file even in a part that is skipped, so there B is not seen. The literal after "\x1a" is split
// since B would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewLinesRules,
    ::testing::Values(
        LinesCase{"empty file", "", {}}, LinesCase{"CR LF ends", "A\r\nB\r\n", {{"A"}, {"B"}}},
        LinesCase{"a lone CR ends, a lone LF does not", "A\rB\nC\r", {{"A"}, {"B\nC"}}},
        LinesCase{"the last line without its end", "A\r\nB", {{"A"}, {"B"}}},
        LinesCase{"empty lines", "\r\n\r\nA\r\n", {{""}, {""}, {"A"}}},
        LinesCase{"Ctrl-Z ends the file", "A\r\nB\x1a\r\nC\r\n", {{"A"}, {"B"}}},
        LinesCase{"Ctrl-Z after a line end",
                  "A\r\n\x1a"
                  "B\r\n",
                  {{"A"}}},
        LinesCase{"a LF after a CR at the end of a block",
                  std::string(PreviewLines::kBlockBytes - 1, 'a') + "\r\nB\r\n",
                  {{std::string(PreviewLines::kHeadBytes, 'a'), true}, {"B"}}},
        LinesCase{"short lines across blocks", manyLines(300, 1000), manySeen(300, 1000)},
        LinesCase{"a line of exactly the head",
                  std::string(PreviewLines::kHeadBytes, 'h') + "\r\nB",
                  {{std::string(PreviewLines::kHeadBytes, 'h')}, {"B"}}},
        LinesCase{
            "a long line is cut to its head and the rest skipped",
            "BIT,1,2," + kBlock + kBlock + "\r\nLIN,1,2,3,4\r\n",
            {{"BIT,1,2," + std::string(PreviewLines::kHeadBytes - 8, 'b'), true}, {"LIN,1,2,3,4"}}},
        LinesCase{"a long last line without its end",
                  kBlock + "z",
                  {{std::string(PreviewLines::kHeadBytes, 'b'), true}}},
        LinesCase{"a Ctrl-Z in the skipped rest of a long line",
                  kBlock + "\x1a" + "\r\nB\r\n",
                  {{std::string(PreviewLines::kHeadBytes, 'b'), true}}}));

}  // namespace
}  // namespace keldrim::testing
