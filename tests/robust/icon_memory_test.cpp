// A group of icons costs memory in proportion to the bytes of its records, a few times them:
// 200,000 icons (about 4 MB of records) take less than 96 bytes an icon more at their peak than
// a group of one (the places of the held lines, the icons' tails and the reader's blocks), where
// keeping every record's fields took hundreds of bytes an icon.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "support/memory_limit.h"
#include "support/temp_folder.h"
#include "support/whole_run.h"

namespace keldrim::testing {
namespace {

// The exit status of a child that could not put its peak back.
constexpr int kNoPeakReset = 99;

struct PeakRun {
  int status = -1;
  long peakKibibytes = 0;
};

// The whole program in a child process on a drawing of `icons` icons and their end record,
// every answer from the response file: the peak resident memory of the child from wait4. The
// child starts with the memory of this process, the same for every run, and with its peak: it
// gives back what this process freed and puts its peak back to what it then holds, so that the
// run's own peak shows.
PeakRun runIconGroup(const TempFolder& folder, long icons) {
  {
    // Gone before the child starts, which would count its pages as its own.
    std::string drawing = "DRW,first\r\n";
    for (long i = 0; i < icons; ++i) drawing += "ICO,0,50,bird" + std::to_string(i % 10) + ",0\r\n";
    drawing += "ICO,30,50,bird0,0\r\n";
    folder.write("DRAW.TFX", drawing);
  }
  folder.write("keldrim.cfg", "1,DRAW,OUT,10," + std::to_string(icons) + "\r\n");
  const pid_t child = ::fork();
  if (child == 0) {
    // Memory that this process freed would otherwise serve the run without counting.
    ::malloc_trim(0);
    std::ofstream peak("/proc/self/clear_refs");
    peak << "5";
    peak.close();
    if (!peak) ::_exit(kNoPeakReset);
    ::_exit(runWholeProgram(folder.path(), {}).status);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return {};
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
}

TEST(IconMemory, AGroupCostsAFewTimesTheBytesOfItsRecords) {
  if (kAddressSanitizer)
    GTEST_SKIP() << "the address sanitizer keeps freed memory aside, so the peak says nothing";
  TempFolder one;
  const PeakRun baseline = runIconGroup(one, 1);
  if (baseline.status == kNoPeakReset) GTEST_SKIP() << "no /proc/self/clear_refs here";
  ASSERT_EQ(baseline.status, 0);

  TempFolder many;
  constexpr long kIcons = 200'000;
  const PeakRun group = runIconGroup(many, kIcons);
  ASSERT_EQ(group.status, 0);
  // Five frames of two icons, then the end record.
  EXPECT_TRUE(many.read("OUT.TFX").ends_with(
      "ICO, 30,50,bird8,0\r\nICO, 30,50,bird9,0\r\nICO,30,50,bird0,0\r\n"));
  EXPECT_LT(group.peakKibibytes - baseline.peakKibibytes, kIcons * 96 / 1024)
      << "a group of one: " << baseline.peakKibibytes << " KiB, of " << kIcons << ": "
      << group.peakKibibytes << " KiB";
}

}  // namespace
}  // namespace keldrim::testing
