#include "drawing/held_back_copy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk_file_system.h"
#include "platform/failure.h"
#include "support/copy_run.h"
#include "support/line_model.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

using namespace std::string_literals;

struct HeldBackCase {
  const char* what;
  std::string drawing;
  std::uint64_t start;
  std::size_t held;
  HeldBackRules rules;
  std::string copied;
  std::vector<std::string> heldLines;
  friend void PrintTo(const HeldBackCase& c, std::ostream* os) { *os << c.what; }
};

using Copy = CopyRun;

// A failure here is not what these cases are about: it fails the test.
Copy runCopy(const std::string& drawing, std::uint64_t start, std::size_t held,
             HeldBackRules rules) {
  return runCopyWithoutFailure(drawing, start, held, rules);
}

constexpr HeldBackRules kPlain{};
constexpr HeldBackRules kFilling{
    .emptyLineWhileFilling = true, .dropEmptyLines = false, .passAtOnceTag = {}};
constexpr HeldBackRules kDropEmpty{
    .emptyLineWhileFilling = false, .dropEmptyLines = true, .passAtOnceTag = {}};
constexpr HeldBackRules kStyle{
    .emptyLineWhileFilling = true, .dropEmptyLines = false, .passAtOnceTag = "STY"};

class HeldBackCopy : public ::testing::TestWithParam<HeldBackCase> {};

TEST_P(HeldBackCopy, CopiesAllButTheLastLinesByTheDrawingRules) {
  const HeldBackCase& c = GetParam();
  const Copy copy = runCopy(c.drawing, c.start, c.held, c.rules);
  EXPECT_EQ(copy.copied, c.copied) << c.what;
  EXPECT_EQ(copy.heldLines, c.heldLines) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HeldBackCopy,
    ::testing::Values(
        HeldBackCase{"CR LF lines", "A\r\nB\r\nC\r\nD\r\n", 0, 2, kPlain, "A\r\nB\r\n", {"C", "D"}},
        HeldBackCase{"a lone CR ends a line that goes out with CR LF",
                     "A\rB\r\nC\r\n",
                     0,
                     1,
                     kPlain,
                     "A\r\nB\r\n",
                     {"C"}},
        HeldBackCase{
            "a lone LF is part of its line", "A\nX\r\nB\r\n", 0, 1, kPlain, "A\nX\r\n", {"B"}},
        HeldBackCase{"the first Ctrl-Z ends the drawing",
                     "A\r\nB\r\n\x1a"
                     "C\r\n",
                     0,
                     1,
                     kPlain,
                     "A\r\n",
                     {"B"}},
        HeldBackCase{
            "a last line without a line end", "A\rB\rC", 0, 1, kPlain, "A\r\nB\r\n", {"C"}},
        HeldBackCase{"NUL and high bytes pass unchanged",
                     "\0\xff\r\n\x80\r"s
                     "Z\r\n",
                     0,
                     1,
                     kPlain,
                     "\0\xff\r\n\x80\r\n"s,
                     {"Z"}},
        HeldBackCase{"fewer lines than held", "A\r\nB\r\n", 0, 3, kFilling, "\r\n\r\n", {"A", "B"}},
        HeldBackCase{"an empty line for each line while filling",
                     "A\r\nB\r\nC\r\n",
                     0,
                     2,
                     kFilling,
                     "\r\n\r\nA\r\n",
                     {"B", "C"}},
        HeldBackCase{"empty lines left out",
                     "A\r\n\r\nB\r\n\rC\r\nD\r\n",
                     0,
                     1,
                     kDropEmpty,
                     "A\r\nB\r\nC\r\n",
                     {"D"}},
        HeldBackCase{"empty held lines are still held",
                     "A\r\n\r\n\r\n",
                     0,
                     2,
                     kDropEmpty,
                     "A\r\n",
                     {"", ""}},
        HeldBackCase{"from a start offset", "A\r\nB\r\nC\r\n", 3, 1, kPlain, "B\r\n", {"C"}},
        HeldBackCase{"an empty drawing", "", 0, 2, kFilling, "", {}},
        HeldBackCase{"a tagged line goes out ahead of the held lines, the next is taken as it "
                     "stands",
                     "A\r\nSTY1\r\nSTY2\r\nB\r\nC\r\n",
                     0,
                     2,
                     kStyle,
                     "\r\nSTY1\r\n\r\nA\r\nSTY2\r\n",
                     {"B", "C"}},
        HeldBackCase{"a tagged line among the held ones",
                     "A\r\nB\r\nSTY\rC\r\n",
                     0,
                     2,
                     kStyle,
                     "\r\n\r\nSTY\r\nA\r\n",
                     {"B", "C"}},
        HeldBackCase{"a line shorter than the tag is not tagged",
                     "ST\r\nA\r\n",
                     0,
                     1,
                     kStyle,
                     "\r\nST\r\n",
                     {"A"}}));

TEST(HeldBackCopyTag, ATaggedLastLineIsInputPastTheEnd) {
  const Copy copy = runCopyAllButLast("A\r\nSTY\r\n", 0, 1, kStyle);
  EXPECT_EQ(copy.failure, "Input past end of file in IN.TFX");
}

TEST(HeldBackCopyTag, WithoutAnOutputOnlyTheHeldLinesAreFound) {
  TempFolder folder;
  folder.write("IN.TFX", "A\r\nSTY\r\nB\r\nC\r\n");
  DiskFileSystem files(folder.path());
  InputFile input = files.openForReading("IN.TFX");
  LineReader reader(input);
  const HeldBack back = copyAllButLast(reader, nullptr, 2, kStyle);
  const HeldLines lines = textOf(reader, back.held);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "B");
  EXPECT_EQ(lines[1], "C");
  ASSERT_TRUE(back.lastLine.has_value());
  EXPECT_EQ(back.lastLine->start, 11u);
  EXPECT_FALSE(back.lastWentOutAtOnce);
}

bool keptInBatch(std::string_view line) {
  return !line.empty() && !line.starts_with("   ");
}

// Where a copy first differs from the expected one, with a few bytes of each from there: a long
// copy printed whole would bury the failure.
std::string firstDifference(const std::string& copied, const std::string& expected) {
  std::size_t at = 0;
  while (at < copied.size() && at < expected.size() && copied[at] == expected[at]) ++at;
  return "sizes " + std::to_string(copied.size()) + " and " + std::to_string(expected.size()) +
         ", first difference at byte " + std::to_string(at) + ": copied " +
         ::testing::PrintToString(copied.substr(at, 40)) + ", expected " +
         ::testing::PrintToString(expected.substr(at, 40));
}

// Copies `drawing` with every rule set, each count of held lines and each block size, and checks
// the output, the held lines and their numbers against the model of the line rules.
void expectTheModelsCopy(const std::string& drawing, const std::vector<std::size_t>& helds,
                         const std::vector<std::size_t>& blocks) {
  const ModelRules rules[] = {{},
                              {.emptyLineWhileFilling = true},
                              {.dropEmptyLines = true},
                              {.emptyLineWhileFilling = true, .tag = "STY"},
                              {.keeps = keptInBatch},
                              {.dropEmptyLines = true, .dropTag = "   "}};
  for (const ModelRules& rule : rules) {
    const HeldBackRules heldBackRules{.emptyLineWhileFilling = rule.emptyLineWhileFilling,
                                      .dropEmptyLines = rule.dropEmptyLines,
                                      .passAtOnceTag = rule.tag,
                                      .dropTag = rule.dropTag,
                                      .keeps = rule.keeps};
    for (std::size_t held : helds) {
      const ModelCopy expected = modelCopy(drawing, held, rule);
      for (std::size_t block : blocks) {
        const Copy copy = runCopyAllButLast(drawing, 0, held, heldBackRules, block);
        // A long drawing is named by its size: its text would bury the failure.
        SCOPED_TRACE(::testing::Message()
                     << "drawing "
                     << (drawing.size() <= 400 ? ::testing::PrintToString(drawing)
                                               : std::to_string(drawing.size()) + " bytes")
                     << " held " << held << " block " << block << " tag " << rule.tag << " drop "
                     << rule.dropTag);
        if (expected.lastWentOutAtOnce) {
          EXPECT_EQ(copy.failure, "Input past end of file in IN.TFX");
          continue;
        }
        EXPECT_EQ(copy.failure, "<no failure>");
        EXPECT_TRUE(copy.copied == expected.copied)
            << firstDifference(copy.copied, expected.copied);
        EXPECT_EQ(copy.heldLines, expected.held);
        EXPECT_EQ(copy.heldNumbers, expected.heldNumbers);
      }
    }
  }
}

// Drawings that meet every edge of the buffer: each is copied with every block size from one
// byte up, so that each CR, LF, Ctrl-Z and tag falls on a block end somewhere, and checked
// against the plain model of the rules.
TEST(HeldBackCopyModel, EveryBlockSizeGivesWhatTheModelGives) {
  const std::string drawings[] = {
      "A\r\nB\r\nC\r\nD\r\n",
      "A\rB\r\nC\r\n\r\r\n",
      "A\nX\r\nB\r\n\n\n\r",
      "A\r\nB\r\n\x1a"
      "C\r\n",
      "\x1a"
      "A\r\n",
      "A\r\x1a\nB",
      "A\rB\rC",
      "\0\xff\r\n\x80\r"s
      "Z\r\n",
      "STY1\r\nSTY2\r\nSTY3\r\nSTY4\r\nSTY5\r\nA\r\nB\r\nC\r\n",
      "A\r\nSTY\r\nB\r\nSTY\rSTY\rC\r\nD\r\nE\r\nF\r\nG",
      // Style lines once the held lines are full: alone, in runs, right after one that went out
      // at once, next to an empty line, and last, alone or after one that went out at once.
      "L1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6\r\nL7\r\nSTY,a\r\nL8\r\nSTY,b\r\nSTY,c\r\nSTY,d\r\n"
      "L9\r\n\r\nSTY\r\nL10\r\nL11\r\nL12\r\nL13\r\nSTY,e\r\nL14",
      "L1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6\r\nSTY,a\r\nSTY,b\r\nL7\r\nL8\r\nSTY,c\r\nL9\r\n"
      "STY,d\r\nSTY,e\r\n",
      "L1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6\r\nL7\r\nL8\r\nSTY,a\r\nL9\r\nSTY,b\r\n",
      "   blank\r\n\r\nkept\r\n  two\r\n   \r\nlast",
      "a rather longer line of the drawing\r\nshort\r\n\r\nanother long line here\r",
      "line feeds only\nno carriage return\nat all\n",
      "",
  };
  for (const std::string& drawing : drawings) {
    std::vector<std::size_t> blocks;
    for (std::size_t block = 1; block <= drawing.size() + 1; ++block) blocks.push_back(block);
    expectTheModelsCopy(drawing, {0, 1, 2, 6}, blocks);
  }
}

// `count` short lines of several lengths that reach the output as they stand, the first
// numbered from `first`.
std::string unchangedLines(std::size_t count, std::size_t first = 0) {
  std::string lines;
  for (std::size_t k = first; k < first + count; ++k)
    lines += "L" + std::to_string(k) + std::string(k % 7, 'x') + "\r\n";
  return lines;
}

// Long stretches of lines that go out as they stand are copied as one run: a line that does not
// (a lone CR, an empty line, a tag, the end of the drawing) must end the run exactly where it
// stands, whether it falls at a block's end, across two blocks or in the middle of one. Lines
// that merely begin like the tag must not. Each case is a few lines put between two stretches.
class UnchangedRuns : public ::testing::TestWithParam<std::string> {};

TEST_P(UnchangedRuns, EndWhereALineChanges) {
  const std::string lines = unchangedLines(40);
  const std::string more = unchangedLines(40, 40);
  const std::string ends[] = {"", "last without an end", "ST", "\r", "\r\r\n"};
  for (const std::string& end : ends) {
    // The change falls at two places within the blocks read.
    for (const std::string& before : {lines, lines.substr(0, 301)}) {
      const std::string drawing = before + GetParam() + more + end;
      expectTheModelsCopy(
          drawing, {0, 1, 4, 6},
          {1, 3, 31, 64, 65, 129, 255, 300, 301, 512, drawing.size(), drawing.size() + 1});
    }
  }
}

INSTANTIATE_TEST_SUITE_P(HeldBackCopyModel, UnchangedRuns,
                         ::testing::Values("", "A\rB\r\n", "\r\n", "\r\n\r\n\r\n", "\r",
                                           "STY,1,0,0\r\n", "STY\r\nSTY\r\n", "STY\rSTY\r\nSTX\r\n",
                                           "STX\r\nS\r\nST\r\nSSTY\r\n",
                                           "lone\nLF\r\n\nstarts with LF\r\n", "\x1a",
                                           "  \r\n   kept?\r\n"));

// A long drawing whose changed lines (style lines, runs of them, lines of three blanks, empty
// lines, a lone CR) come at every gap from one line to some 300: runs of lines that go out as
// they stand end and begin again across many blocks, and the copy must still be the model's.
TEST(HeldBackCopyModel, ChangedLinesAtEveryGapGiveWhatTheModelGives) {
  const std::string changed[] = {"STY,1,0,0\r\n", "STY,a\r\nSTY,b\r\n", "   blank\r\n", "\r\n",
                                 "lone CR\r"};
  std::string drawing;
  std::uint32_t seed = 2026;
  std::size_t line = 0;
  while (drawing.size() < 200'000) {
    seed = seed * 1103515245u + 12345u;
    // Gaps short and long alike: mostly under 20 lines, some up to 300.
    const std::size_t gap = (seed >> 16) % 4 == 0 ? (seed >> 8) % 300 : (seed >> 8) % 20;
    drawing += unchangedLines(gap, line);
    line += gap;
    drawing += changed[(seed >> 4) % std::size(changed)];
  }
  expectTheModelsCopy(drawing, {0, 1, 6}, {4096, 65536, drawing.size() + 1});
}

TEST(HeldBackCopyLarge, LinesAcrossReadPiecesAndLongerThanThePieceComeOutWhole) {
  // A CR LF split by the end of the first megabyte, a line of several megabytes, and a mix of
  // line ends at every position in between.
  std::string drawing(std::size_t{1} << 20, 'a');
  drawing[(std::size_t{1} << 20) - 1] = '\r';
  drawing += "\nshort\r";
  drawing += std::string(std::size_t{5} << 19, 'L') + "\r\n";
  std::uint32_t seed = 12345;
  while (drawing.size() < (std::size_t{9} << 19)) {
    seed = seed * 1103515245u + 12345u;
    drawing += std::string(seed % 200, static_cast<char>('b' + seed % 7));
    drawing += (seed >> 8) % 3 == 0 ? "\r" : (seed >> 8) % 3 == 1 ? "\r\n" : "\n";
  }
  drawing += "last";
  for (std::size_t held : {std::size_t{1}, std::size_t{6}}) {
    const Copy copy = runCopy(drawing, 0, held, kPlain);
    const ModelCopy expected = modelCopy(drawing, held, {});
    EXPECT_TRUE(copy.copied == expected.copied) << "held " << held;
    EXPECT_EQ(copy.heldLines, expected.held) << "held " << held;
  }
}

TEST(HeldBackCopyLarge, ALongHeldLineSurvivesTheRefill) {
  const std::string longLine(std::size_t{3} << 20, 'Q');
  const std::string drawing = "A\r\n" + longLine + "\r\nB\r\n";
  const Copy copy = runCopy(drawing, 0, 2, kPlain);
  EXPECT_EQ(copy.copied, "A\r\n");
  ASSERT_EQ(copy.heldLines.size(), 2u);
  EXPECT_TRUE(copy.heldLines[0] == longLine);
  EXPECT_EQ(copy.heldLines[1], "B");
}

}  // namespace
}  // namespace keldrim::testing
