// The copy-through in blocks: whole blocks of lines go out unchanged, and only a block with a
// byte that changes on the way out is taken line by line. These cases sit on the edges of the
// compared blocks (512 bytes) and of the read window (1 MiB), where a pair of bytes that
// decides a line end can fall on either side.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/held_back_copy.h"
#include "platform/file_system.h"
#include "support/copy_run.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

using namespace std::string_literals;

constexpr std::size_t kBlock = 512;
constexpr std::size_t kWindow = std::size_t{1} << 20;

constexpr HeldBackRules kPlain{};
constexpr HeldBackRules kFilling{
    .emptyLineWhileFilling = true, .dropEmptyLines = false, .passAtOnceTag = {}};
constexpr HeldBackRules kDropEmpty{
    .emptyLineWhileFilling = false, .dropEmptyLines = true, .passAtOnceTag = {}};

using Copy = CopyRun;

// A failure here is not what these cases are about: it fails the test.
Copy runCopy(const std::string& drawing, std::uint64_t start, std::size_t held,
             HeldBackRules rules) {
  return runCopyWithoutFailure(drawing, start, held, rules);
}

std::string run(std::size_t length, char fill) {
  return std::string(length, fill);
}

struct BlockCase {
  const char* what;
  std::string drawing;
  std::size_t held;
  HeldBackRules rules;
  std::string copied;
  std::vector<std::string> heldLines;
};

void PrintTo(const BlockCase& c, std::ostream* out) {
  *out << c.what;
}

class BlockEdges : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BlockEdges, BytesComeOutAsTheLineRulesSay) {
  const BlockCase& c = GetParam();
  const Copy copy = runCopy(c.drawing, 0, c.held, c.rules);
  EXPECT_TRUE(copy.copied == c.copied) << c.what << ": " << copy.copied.size() << " bytes, "
                                       << c.copied.size() << " expected";
  EXPECT_EQ(copy.heldLines, c.heldLines) << c.what;
}

// Each drawing starts with lines that fill most of a block, so that the byte pair of interest
// sits right at the block's end; "Z1\r\nZ2\r\n" (or the like) closes it as the held lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockEdges,
    ::testing::Values(
        BlockCase{"a CR LF split by the block end goes out unchanged",
                  run(kBlock - 1, 'a') + "\r\n" + run(kBlock, 'b') + "\r\nZ\r\n", 1, kPlain,
                  run(kBlock - 1, 'a') + "\r\n" + run(kBlock, 'b') + "\r\n", {"Z"}},
        BlockCase{"a CR alone at the last byte of a block gets its LF",
                  run(kBlock - 1, 'a') + "\r" + run(kBlock, 'b') + "\r\nZ\r\n", 1, kPlain,
                  run(kBlock - 1, 'a') + "\r\n" + run(kBlock, 'b') + "\r\n", {"Z"}},
        BlockCase{"a CR alone at the first byte of a block gets its LF",
                  run(kBlock, 'a') + "\r" + run(kBlock, 'b') + "\r\nZ\r\n", 1, kPlain,
                  run(kBlock, 'a') + "\r\n" + run(kBlock, 'b') + "\r\n", {"Z"}},
        BlockCase{"several lone CRs in one block, the lines around them whole",
                  "A\r\nB\rC\rD\r\n" + run(kBlock, 'e') + "\rF\r\nZ\r\n", 1, kPlain,
                  "A\r\nB\r\nC\r\nD\r\n" + run(kBlock, 'e') + "\r\nF\r\n", {"Z"}},
        BlockCase{"an empty line right after the block end is left out",
                  run(kBlock - 2, 'a') + "\r\n\r\n" + run(kBlock, 'b') + "\r\nZ\r\n", 1,
                  kDropEmpty, run(kBlock - 2, 'a') + "\r\n" + run(kBlock, 'b') + "\r\n", {"Z"}},
        BlockCase{"an empty line split by the block end is left out",
                  run(kBlock - 3, 'a') + "\r\n\r\n" + run(kBlock, 'b') + "\r\nZ\r\n", 1,
                  kDropEmpty, run(kBlock - 3, 'a') + "\r\n" + run(kBlock, 'b') + "\r\n", {"Z"}},
        BlockCase{"empty lines first, in a row and kept when they are not dropped",
                  "\r\n\r\n\r" + run(kBlock, 'a') + "\r\n\r\n" + run(kBlock, 'b') + "\r\nZ\r\n",
                  1, kPlain,
                  "\r\n\r\n\r\n" + run(kBlock, 'a') + "\r\n\r\n" + run(kBlock, 'b') + "\r\n",
                  {"Z"}},
        BlockCase{"empty lines first, in a row and after a lone CR, dropped",
                  "\r\n\r\n\r" + run(kBlock, 'a') + "\r\r\n\r" + run(kBlock, 'b') + "\r\nZ\r\n",
                  1, kDropEmpty, run(kBlock, 'a') + "\r\n" + run(kBlock, 'b') + "\r\n", {"Z"}},
        BlockCase{"a lone LF before a CR is part of a line that is not empty",
                  run(kBlock - 2, 'a') + "\n\r\n" + run(kBlock, 'b') + "\r\nZ\r\n", 1,
                  kDropEmpty, run(kBlock - 2, 'a') + "\n\r\n" + run(kBlock, 'b') + "\r\n",
                  {"Z"}},
        BlockCase{"a line that is only a LF is not empty",
                  run(kBlock - 1, 'a') + "\r\n\n\r\n" + run(kBlock, 'b') + "\r\nZ\r\n", 1,
                  kDropEmpty,
                  run(kBlock - 1, 'a') + "\r\n\n\r\n" + run(kBlock, 'b') + "\r\n", {"Z"}},
        BlockCase{"the first Ctrl-Z at a block end ends the drawing",
                  run(kBlock - 2, 'a') + "\r\n" + "Y\r\nZ\r\n\x1a" + run(kBlock, 'c') + "\r\n",
                  2, kPlain, run(kBlock - 2, 'a') + "\r\n", {"Y", "Z"}},
        BlockCase{"a Ctrl-Z between CR and LF leaves the LF unseen",
                  run(kBlock, 'a') + "\r\nY\r\x1a\nZ\r\n", 1, kPlain, run(kBlock, 'a') + "\r\n",
                  {"Y"}},
        BlockCase{"a Ctrl-Z inside a line cuts it into the last line",
                  run(kBlock, 'a') + "\r\n" + run(kBlock, 'b') + "\r\nYY\x1aZ\r\n", 1, kPlain,
                  run(kBlock, 'a') + "\r\n" + run(kBlock, 'b') + "\r\n", {"YY"}},
        BlockCase{"a Ctrl-Z first leaves nothing", "\x1a" + run(kBlock * 3, 'a') + "\r\n", 2,
                  kFilling, "", {}},
        BlockCase{"a Ctrl-Z first leaves nothing, empty lines dropped",
                  "\x1a" + run(kBlock * 3, 'a') + "\r\n", 1, kDropEmpty, "", {}},
        BlockCase{"a Ctrl-Z right after the first byte", "A\x1a" + run(kBlock * 3, 'a') + "\r\n",
                  1, kDropEmpty, "", {"A"}},
        BlockCase{"a Ctrl-Z after a lone CR in the same window",
                  "A\rB\r\n" + run(kBlock, 'c') + "\r\nY\r\nZ\x1aW\r\n", 1, kPlain,
                  "A\r\nB\r\n" + run(kBlock, 'c') + "\r\nY\r\n", {"Z"}},
        BlockCase{"a Ctrl-Z as the very last byte",
                  run(kBlock * 2, 'a') + "\r\nB\r\n\x1a", 1, kPlain,
                  run(kBlock * 2, 'a') + "\r\n", {"B"}},
        BlockCase{"a drawing shorter than held, its last line without a line end",
                  run(kBlock * 2, 'a') + "\rB", 3, kFilling, "\r\n\r\n",
                  {run(kBlock * 2, 'a'), "B"}},
        BlockCase{"a drawing of one empty line, held 2", "\r\n", 2, kFilling, "\r\n", {""}},
        BlockCase{"exactly as many lines as held", run(kBlock * 2, 'a') + "\r\nB\r\nC", 3,
                  kFilling, "\r\n\r\n\r\n", {run(kBlock * 2, 'a'), "B", "C"}},
        BlockCase{"one line more than held, the empty lines first",
                  run(kBlock * 2, 'a') + "\r\nB\r\nC\r\n", 2, kFilling,
                  "\r\n\r\n" + run(kBlock * 2, 'a') + "\r\n", {"B", "C"}},
        BlockCase{"a CR as the very last byte ends the last line",
                  run(kBlock * 2, 'a') + "\r\nB\r", 1, kPlain, run(kBlock * 2, 'a') + "\r\n",
                  {"B"}},
        BlockCase{"nothing held: the last line without a line end gets one",
                  run(kBlock, 'a') + "\r\nB\rC", 0, kPlain,
                  run(kBlock, 'a') + "\r\nB\r\nC\r\n", {}},
        BlockCase{"NUL, high bytes and a lone LF pass unchanged in a clean block",
                  run(kBlock, '\0') + "\xff\n\x80\r\n" + run(kBlock, '\x1b') + "\r\nZ", 1,
                  kPlain, run(kBlock, '\0') + "\xff\n\x80\r\n" + run(kBlock, '\x1b') + "\r\n",
                  {"Z"}}));

// The rules written out line by line: split at each CR (with the LF right after it), bytes
// after the last line end are one more line, the first Ctrl-Z ends it all. Each of the first
// `held` lines writes an empty line when filling; all lines but the last `held` pass on, each
// with CR LF, the empty ones left out when dropping.
Copy linesByTheRules(const std::string& drawing, std::uint64_t start, std::size_t held,
                     HeldBackRules rules) {
  const std::string text =
      drawing.substr(start, std::min(drawing.find('\x1a', start), drawing.size()) - start);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\r', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
    if (at < text.size() && text[at] == '\n') ++at;
  }
  Copy copy;
  if (rules.emptyLineWhileFilling)
    for (std::size_t k = 0; k < std::min(held, lines.size()); ++k) copy.copied += "\r\n";
  const std::size_t passed = lines.size() > held ? lines.size() - held : 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k >= passed)
      copy.heldLines.push_back(lines[k]);
    else if (!(rules.dropEmptyLines && lines[k].empty()))
      copy.copied += lines[k] + "\r\n";
  }
  return copy;
}

// Ordinary CR LF lines of 1 to 60 bytes, from a fixed seed.
std::string ordinaryLines(std::size_t size, std::uint32_t seed) {
  std::string drawing;
  while (drawing.size() < size) {
    seed = seed * 1103515245u + 12345u;
    drawing += std::string(1 + (seed >> 16) % 60, static_cast<char>('a' + (seed >> 8) % 26));
    drawing += "\r\n";
  }
  return drawing;
}

void expectAsTheRules(const std::string& drawing, std::uint64_t start, std::size_t held,
                      HeldBackRules rules, const std::string& what) {
  const Copy copy = runCopy(drawing, start, held, rules);
  const Copy expected = linesByTheRules(drawing, start, held, rules);
  ASSERT_TRUE(copy.copied == expected.copied)
      << what << ": " << copy.copied.size() << " bytes, " << expected.copied.size()
      << " expected";
  ASSERT_EQ(copy.heldLines, expected.heldLines) << what;
}

struct Insert {
  const char* what;
  std::string bytes;
};

// Each odd piece at each position around a block end, in every rule.
TEST(BlockCopySweep, AnOddPieceAtAnyPlaceNearABlockEnd) {
  const std::string base = ordinaryLines(4 * kBlock, 7);
  const std::vector<Insert> inserts = {
      {"a lone CR", "\r"}, {"an empty line", "\r\n"}, {"a lone LF", "\n"},
      {"two CRs", "\r\r"}, {"a Ctrl-Z", "\x1a"},      {"LF CR", "\n\r"}};
  for (const Insert& insert : inserts)
    for (std::size_t at = kBlock - 4; at <= kBlock + 4; ++at)
      for (HeldBackRules rules : {kPlain, kFilling, kDropEmpty})
        for (std::size_t held : {std::size_t{1}, std::size_t{4}}) {
          const std::string drawing = base.substr(0, at) + insert.bytes + base.substr(at);
          expectAsTheRules(drawing, 0, held, rules,
                           std::string(insert.what) + " at " + std::to_string(at));
        }
}

// Odd pieces spread over several windows, a line longer than the window passed on and one
// held, from a start offset.
TEST(BlockCopySweep, OddPiecesAcrossWindowsAndLongLines) {
  std::string drawing = ordinaryLines(kWindow - 3, 11);
  drawing += "\r";  // a lone CR near the window's end
  drawing += ordinaryLines(kWindow / 2, 12) + "\r\n\r\n";
  drawing += std::string(kWindow + kWindow / 2, 'L') + "\r\n";
  std::uint32_t seed = 99;
  while (drawing.size() < 4 * kWindow) {
    seed = seed * 1103515245u + 12345u;
    drawing += ordinaryLines(seed % 5000, seed);
    drawing += (seed >> 8) % 3 == 0 ? "\r" : (seed >> 8) % 3 == 1 ? "\r\n\r\n" : "\n";
  }
  const std::string longHeld = std::string(kWindow * 2, 'H') + "\r\nlast";
  for (const std::string& end : {std::string("last\r\n"), longHeld})
    for (HeldBackRules rules : {kPlain, kFilling, kDropEmpty})
      for (std::size_t held : {std::size_t{1}, std::size_t{6}})
        for (std::uint64_t start : {std::uint64_t{0}, std::uint64_t{5}})
          expectAsTheRules(drawing + end, start, held, rules,
                           "held " + std::to_string(held) + " from " + std::to_string(start));
}

TEST(BlockCopySweep, ACtrlZAroundTheWindowEnd) {
  const std::string base = ordinaryLines(kWindow + 4 * kBlock, 3);
  for (std::size_t at : {kWindow - kBlock - 1, kWindow - 1, kWindow, kWindow + 1, kWindow + 7})
    for (HeldBackRules rules : {kPlain, kFilling, kDropEmpty}) {
      const std::string drawing = base.substr(0, at) + "\x1a" + base.substr(at);
      expectAsTheRules(drawing, 0, 4, rules, "a Ctrl-Z at " + std::to_string(at));
    }
}

// The window places its bytes by how far the output runs ahead of the drawing; what the output
// held before stays in front, whatever that distance.
TEST(BlockCopyOutput, AfterWhatTheOutputAlreadyHolds) {
  const std::string drawing = ordinaryLines(2 * kWindow, 21) + "\rY\r\n\r\nZ";
  for (std::size_t ahead : {std::size_t{1}, std::size_t{7}, std::size_t{31}, std::size_t{32},
                            std::size_t{4095}}) {
    TempFolder folder;
    folder.write("IN.TFX", drawing);
    FileSystem files(folder.path());
    InputFile input = files.openForReading("IN.TFX");
    OutputFile output = files.openForWriting("OUT.TFX");
    const std::string before(ahead, '#');
    output.write(before);
    const std::vector<std::string> held = copyAllButLast(input, 0, &output, 2, kDropEmpty);
    output.close();
    const Copy expected = linesByTheRules(drawing, 0, 2, kDropEmpty);
    EXPECT_TRUE(folder.read("OUT.TFX") == before + expected.copied) << "ahead " << ahead;
    EXPECT_EQ(held, expected.heldLines) << "ahead " << ahead;
  }
}

TEST(BlockCopyOutput, WithoutAnOutputTheHeldLinesAreStillFound) {
  TempFolder folder;
  const std::string drawing = ordinaryLines(3 * kBlock, 5) + "\rY\r\n\r\nZ";
  folder.write("IN.TFX", drawing);
  FileSystem files(folder.path());
  InputFile input = files.openForReading("IN.TFX");
  EXPECT_EQ(copyAllButLast(input, 0, nullptr, 3, kDropEmpty),
            (std::vector<std::string>{"Y", "", "Z"}));
}

}  // namespace
}  // namespace keldrim::testing
