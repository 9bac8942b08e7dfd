// Memory follows the drawing's lines, not their length: a whole run over a drawing with a 64 MB
// line in its copied part stays under 16 MB at its peak, for every kind of element.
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
// The line that the long one stands in for: the drawing is the same with it made long.
constexpr std::string_view kMarker = "LONG";

struct LongLineCase {
  std::string name;
  std::vector<std::string> element;  // the lines after the long one
  std::string responses;
  friend void PrintTo(const LongLineCase& c, std::ostream* os) { *os << c.name; }
};

// The drawing: a first line, the marker line followed by `extra` bytes of x, and the element.
// Written a block at a time, so that the test itself never holds the long line either.
void writeDrawing(const TempFolder& folder, const LongLineCase& c, std::size_t extra) {
  std::ofstream out(folder / "DRAW.TFX", std::ios::binary | std::ios::trunc);
  out << "HEAD\r\n" << kMarker;
  const std::string block(std::size_t{1} << 20, 'x');
  for (std::size_t left = extra; left > 0;) {
    const std::size_t piece = std::min(left, block.size());
    out.write(block.data(), static_cast<std::streamsize>(piece));
    left -= piece;
  }
  out << "\r\n";
  for (const std::string& line : c.element) out << line << "\r\n";
  folder.write("keldrim.cfg", c.responses);
}

// True when the file holds `expected` with `extra` bytes of x inserted after its marker line's
// text, read a block at a time.
bool holdsWithLongMarker(const std::filesystem::path& path, const std::string& expected,
                         std::size_t extra) {
  const std::string markerLine = "\r\n" + std::string(kMarker);
  const std::size_t at = expected.find(markerLine);
  if (at == std::string::npos) return false;
  const std::size_t split = at + markerLine.size();
  std::ifstream in(path, std::ios::binary);
  std::string piece(split, '\0');
  if (!in.read(piece.data(), static_cast<std::streamsize>(split)) ||
      piece != expected.substr(0, split))
    return false;
  std::string block(std::size_t{1} << 20, '\0');
  for (std::size_t left = extra; left > 0;) {
    const std::size_t size = std::min(left, block.size());
    if (!in.read(block.data(), static_cast<std::streamsize>(size))) return false;
    if (block.find_first_not_of('x') < size) return false;
    left -= size;
  }
  const std::string rest = expected.substr(split);
  piece.assign(rest.size() + 1, '\0');
  in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
  return in.gcount() == static_cast<std::streamsize>(rest.size()) &&
         piece.substr(0, rest.size()) == rest;
}

class LongLine : public ::testing::TestWithParam<LongLineCase> {};

TEST_P(LongLine, InTheCopiedPartKeepsThePeakUnderSixteenMegabytes) {
  const LongLineCase& c = GetParam();
  TempFolder folder;
  writeDrawing(folder, c, kLongLineBytes);
  // The child starts with the pages of this process, which runs these cases alone and so holds
  // little.
  const PeakRun run = runMeasuringPeak([&] { return runWholeProgram(folder.path(), {}).status; });

  EXPECT_EQ(run.status, 0);
  EXPECT_GT(run.peakKiB, 0);
  // AddressSanitizer's own shadow and runtime are resident before the run begins, more than
  // the whole bound: there, only what the run adds to this process's own is held to it (a child
  // leaves out, until it touches them, pages it shares with this process, so its own resident
  // size at the start would be too low a base).
  const long runKiB = kAddressSanitizer ? run.peakKiB - run.parentKiB : run.peakKiB;
  EXPECT_LT(runKiB, kPeakLimitKiB) << "peak resident size " << run.peakKiB << " KiB, from "
                                   << run.parentKiB << " KiB in the test's own process";
  RecordProperty("peak_resident_kib", std::to_string(run.peakKiB));

  // The output is the one the same drawing gives with a short line in place of the long one,
  // with the long line's bytes in it.
  TempFolder small;
  writeDrawing(small, c, 0);
  ASSERT_EQ(runWholeProgram(small.path(), {}).status, 0);
  EXPECT_TRUE(holdsWithLongMarker(folder / "OUT.TFX", small.read("OUT.TFX"), kLongLineBytes));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LongLine,
    ::testing::Values(LongLineCase{"BitText",
                                   {"P", "BIT,100,50,a,b", "Q", "BIT,130,50,t,u"},
                                   "1,DRAW,OUT,10\r\n"},
                      LongLineCase{"MondoFont",
                                   {"L1", "L2", "MON,0,0,40,0,40,10,0,10,a,b", "M1", "M2",
                                    "MON,50,0,90,0,90,10,50,10,t,u"},
                                   "1,DRAW,OUT,10\r\n"},
                      LongLineCase{"Icon",
                                   {"ICO,0,0,a,1", "ICO,0,0,a,2", "ICO,90,90,a,3"},
                                   "1,DRAW,OUT,10,2\r\n"}),
    [](const auto& shown) { return shown.param.name; });

}  // namespace
}  // namespace keldrim::testing
