// Memory follows the drawing's lines, not their length: a whole run over a drawing with a 64 MB
// line in its copied part stays under 16 MB at its peak, for every kind of element; a 64 MB line
// inside the element, which its frames repeat, costs at most twice the element's own bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/memory_limit.h"
#include "support/peak_memory.h"
#include "support/temp_folder.h"
#include "support/whole_run.h"

namespace keldrim::testing {
namespace {

constexpr std::size_t kLongLineBytes = std::size_t{64} << 20;
constexpr long kPeakLimitKiB = 16 * 1024;
// The place the long bytes stand in for: the drawing is the same with them inserted after it.
constexpr std::string_view kMarker = "LONG";

struct LongLineCase {
  std::string name;
  std::vector<std::string> lines;  // after the first; one holds the marker
  std::string responses;
  std::size_t elementLines = 0;  // the last lines, the element's own
  friend void PrintTo(const LongLineCase& c, std::ostream* os) { *os << c.name; }
};

void writeLongBytes(std::ofstream& out, std::size_t extra) {
  const std::string block(std::size_t{1} << 20, 'x');
  for (std::size_t left = extra; left > 0;) {
    const std::size_t piece = std::min(left, block.size());
    out.write(block.data(), static_cast<std::streamsize>(piece));
    left -= piece;
  }
}

// The drawing: a first line and the case's lines, with `extra` bytes of x after the marker.
// Written a block at a time, so that the test itself never holds the long line either.
void writeDrawing(const TempFolder& folder, const LongLineCase& c, std::size_t extra) {
  std::ofstream out(folder / "DRAW.TFX", std::ios::binary | std::ios::trunc);
  out << "HEAD\r\n";
  for (const std::string& line : c.lines) {
    const std::size_t at = line.find(kMarker);
    if (at == std::string::npos) {
      out << line << "\r\n";
      continue;
    }
    out << line.substr(0, at + kMarker.size());
    writeLongBytes(out, extra);
    out << line.substr(at + kMarker.size()) << "\r\n";
  }
  folder.write("keldrim.cfg", c.responses);
}

// The bytes of the element's own lines, the long bytes among them.
std::size_t elementBytes(const LongLineCase& c, std::size_t extra) {
  std::size_t bytes = extra;
  for (std::size_t k = c.lines.size() - c.elementLines; k < c.lines.size(); ++k)
    bytes += c.lines[k].size() + 2;
  return bytes;
}

// True when `in` goes on with `expected`.
bool goesOnWith(std::ifstream& in, std::string_view expected) {
  std::string piece(expected.size(), '\0');
  return in.read(piece.data(), static_cast<std::streamsize>(piece.size())) && piece == expected;
}

// True when the file holds `expected` with `extra` bytes of x inserted after each marker in it
// (a drawing whose long bytes do not reach the output has none), read a block at a time.
bool holdsWithLongMarker(const std::filesystem::path& path, const std::string& expected,
                         std::size_t extra) {
  std::ifstream in(path, std::ios::binary);
  std::string block(std::size_t{1} << 20, '\0');
  std::size_t from = 0;
  for (std::size_t at = expected.find(kMarker); at != std::string::npos;
       at = expected.find(kMarker, from)) {
    const std::size_t split = at + kMarker.size();
    if (!goesOnWith(in, std::string_view(expected).substr(from, split - from))) return false;
    for (std::size_t left = extra; left > 0;) {
      const std::size_t size = std::min(left, block.size());
      if (!in.read(block.data(), static_cast<std::streamsize>(size))) return false;
      if (block.find_first_not_of('x') < size) return false;
      left -= size;
    }
    from = split;
  }
  if (!goesOnWith(in, std::string_view(expected).substr(from))) return false;
  return in.get() == std::char_traits<char>::eof();
}

// The peak of a whole run over the case's drawing with the long bytes, in KiB; checks that the
// run succeeds and that its output is the short drawing's with the long bytes in it.
long peakOfLongRun(const LongLineCase& c) {
  TempFolder folder;
  writeDrawing(folder, c, kLongLineBytes);
  // The child starts with the pages of this process, which runs these cases alone and so holds
  // little.
  const PeakRun run = runMeasuringPeak([&] { return runWholeProgram(folder.path(), {}).status; });
  EXPECT_EQ(run.status, 0);
  EXPECT_GT(run.peakKiB, 0);
  ::testing::Test::RecordProperty("peak_resident_kib", std::to_string(run.peakKiB));

  // The output is the one the same drawing gives with a short line in place of the long one,
  // with the long line's bytes in it.
  TempFolder small;
  writeDrawing(small, c, 0);
  EXPECT_EQ(runWholeProgram(small.path(), {}).status, 0);
  EXPECT_TRUE(holdsWithLongMarker(folder / "OUT.TFX", small.read("OUT.TFX"), kLongLineBytes));
  // AddressSanitizer's own shadow and runtime are resident before the run begins, more than
  // the whole bound: there, only what the run adds to this process's own is held to it (a child
  // leaves out, until it touches them, pages it shares with this process, so its own resident
  // size at the start would be too low a base).
  return kAddressSanitizer ? run.peakKiB - run.parentKiB : run.peakKiB;
}

class LongLine : public ::testing::TestWithParam<LongLineCase> {};

TEST_P(LongLine, InTheCopiedPartKeepsThePeakUnderSixteenMegabytes) {
  const long runKiB = peakOfLongRun(GetParam());
  EXPECT_LT(runKiB, kPeakLimitKiB) << "peak resident size " << runKiB << " KiB";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LongLine,
    ::testing::Values(LongLineCase{"BitText",
                                   {"LONG", "P", "BIT,100,50,a,b", "Q", "BIT,130,50,t,u"},
                                   "1,DRAW,OUT,10\r\n"},
                      LongLineCase{"MondoFont",
                                   {"LONG", "L1", "L2", "MON,0,0,40,0,40,10,0,10,a,b", "M1", "M2",
                                    "MON,50,0,90,0,90,10,50,10,t,u"},
                                   "1,DRAW,OUT,10\r\n"},
                      LongLineCase{"Icon",
                                   {"LONG", "ICO,0,0,a,1", "ICO,0,0,a,2", "ICO,90,90,a,3"},
                                   "1,DRAW,OUT,10,2\r\n"}),
    [](const auto& shown) { return shown.param.name; });

// A long line of the element itself stands in every frame; the run holds it, and what the frames
// are put together from, in at most twice the element's bytes.
class LongElementLine : public ::testing::TestWithParam<LongLineCase> {};

TEST_P(LongElementLine, KeepsThePeakUnderTwiceTheElementsBytesAndSixteenMegabytes) {
  // The copies given up on the way are what the bound is about.
  if (kAddressSanitizer)
    GTEST_SKIP() << "the address sanitizer keeps freed memory aside, so the peak says nothing";
  const LongLineCase& c = GetParam();
  const long limitKiB =
      static_cast<long>(2 * elementBytes(c, kLongLineBytes) / 1024) + kPeakLimitKiB;
  const long runKiB = peakOfLongRun(c);
  EXPECT_LT(runKiB, limitKiB) << "peak resident size " << runKiB << " KiB";
}

const std::vector<std::string> kMondoElement = {"L1", "L2", "MON,0,0,40,0,40,10,0,10,a,b",
                                                "M1", "M2", "MON,50,0,90,0,90,10,50,10,t,u"};

// The element's lines with the marker added to line `k`, counted from 0.
std::vector<std::string> withMarker(std::vector<std::string> lines, std::size_t k,
                                    std::string_view after) {
  lines[k].insert(lines[k].find(after) + after.size(), kMarker);
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LongElementLine,
    ::testing::Values(LongLineCase{"BitTextLineBeforeTheStart",
                                   {"PLONG", "BIT,100,50,a,b", "Q", "BIT,130,50,t,u"},
                                   "1,DRAW,OUT,10\r\n",
                                   4},
                      LongLineCase{"BitTextStartText",
                                   {"P", "BIT,100,50,LONG,b", "Q", "BIT,130,50,t,u"},
                                   "1,DRAW,OUT,10\r\n",
                                   4},
                      LongLineCase{"BitTextEndText",
                                   {"P", "BIT,100,50,a,b", "Q", "BIT,130,50,LONG,u"},
                                   "1,DRAW,OUT,10\r\n",
                                   4},
                      LongLineCase{"MondoFontLeadIn", withMarker(kMondoElement, 0, "L1"),
                                   "1,DRAW,OUT,10\r\n", 6},
                      LongLineCase{"MondoFontMiddleLine", withMarker(kMondoElement, 4, "M2"),
                                   "1,DRAW,OUT,10\r\n", 6},
                      LongLineCase{"MondoFontEndText", withMarker(kMondoElement, 5, ",t"),
                                   "1,DRAW,OUT,10\r\n", 6}),
    [](const auto& shown) { return shown.param.name; });

}  // namespace
}  // namespace keldrim::testing
