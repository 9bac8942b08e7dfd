// A group of icons costs memory in proportion to the bytes of its records, a few times them:
// 200,000 icons (about 4 MB of records) take less than 96 bytes an icon more at their peak than
// a group of one (the places of the held lines, the icons' tails and the reader's blocks), where
// keeping every record's fields took hundreds of bytes an icon.
#include <gtest/gtest.h>

#include <string>

#include "support/memory_limit.h"
#include "support/peak_memory.h"
#include "support/temp_folder.h"
#include "support/whole_run.h"

namespace keldrim::testing {
namespace {

// The whole program in a child process on a drawing of `icons` icons and their end record,
// every answer from the response file.
PeakRun runIconGroup(const TempFolder& folder, long icons) {
  {
    // Gone before the child starts, which would count its pages as its own.
    std::string drawing = "DRW,first\r\n";
    for (long i = 0; i < icons; ++i) drawing += "ICO,0,50,bird" + std::to_string(i % 10) + ",0\r\n";
    drawing += "ICO,30,50,bird0,0\r\n";
    folder.write("DRAW.TFX", drawing);
  }
  folder.write("keldrim.cfg", "1,DRAW,OUT,10," + std::to_string(icons) + "\r\n");
  return runMeasuringPeak([&] { return runWholeProgram(folder.path(), {}).status; });
}

TEST(IconMemory, AGroupCostsAFewTimesTheBytesOfItsRecords) {
  if (kAddressSanitizer)
    GTEST_SKIP() << "the address sanitizer keeps freed memory aside, so the peak says nothing";
  TempFolder one;
  const PeakRun baseline = runIconGroup(one, 1);
  ASSERT_EQ(baseline.status, 0);
  if (!baseline.peakReset) GTEST_SKIP() << "no /proc/self/clear_refs here";

  TempFolder many;
  constexpr long kIcons = 200'000;
  const PeakRun group = runIconGroup(many, kIcons);
  ASSERT_EQ(group.status, 0);
  ASSERT_TRUE(group.peakReset);
  // Five frames of two icons, then the end record.
  EXPECT_TRUE(many.read("OUT.TFX").ends_with(
      "ICO, 30,50,bird8,0\r\nICO, 30,50,bird9,0\r\nICO,30,50,bird0,0\r\n"));
  EXPECT_LT(group.peakKiB - baseline.peakKiB, kIcons * 96 / 1024)
      << "a group of one: " << baseline.peakKiB << " KiB, of " << kIcons << ": " << group.peakKiB
      << " KiB";
}

}  // namespace
}  // namespace keldrim::testing
