// Runs that meet a limit on their memory: running out ends in the error report like any other
// failure, and what the run need not hold it does not hold.
#include "support/memory_limit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_flow.h"
#include "platform/console.h"
#include "platform/disk_file_system.h"
#include "platform/terminal_console.h"
#include "support/scripted_clock.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

constexpr long long kMegabyte = 1024 * 1024;

// The whole program in-process with the real console on files: standard input from `in`, the
// screen thrown away, standard error into the file `err` of `streams`. Opened before the limit
// is set, so the report's own line needs nothing more.
int runOnFiles(const TempFolder& folder, const char* in, const TempFolder& streams) {
  std::FILE* input = std::fopen(in, "rb");
  std::FILE* screen = std::fopen("/dev/null", "wb");
  std::FILE* errors = std::fopen((streams / "err").c_str(), "wb");
  if (input == nullptr || screen == nullptr || errors == nullptr) return 125;
  std::setvbuf(errors, nullptr, _IONBF, 0);
  TerminalConsole console(input, screen, errors, {}, true);
  DiskFileSystem files(folder.path());
  ScriptedClock clock;
  RecordingSpeaker speaker;
  Platform platform{console, files, clock, speaker};
  return runMainFlow(platform);
}

std::vector<std::string> scratchLeft(const TempFolder& folder) {
  std::vector<std::string> left;
  for (const std::string& name : folder.names()) {
    if (name.rfind(".keldrim-", 0) == 0) left.push_back(name);
  }
  return left;
}

class MemoryLimit : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kAddressSanitizer) GTEST_SKIP() << "an address-space limit cannot hold under ASan";
  }
};

// A batch of three elements, the first a Bit Text whose records hold 400 KB of text each, which
// the batch and the animator hold in memory. Written a line at a time, so that the test itself
// holds little.
void writeBatchDrawing(const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  out << "DRW,first\r\n";
  for (int i = 0; i < 2000; ++i) out << "LIN," << i << ",20,30,40\r\n";
  const std::string text(400 * 1024, 't');
  out << crlf({"P", "BIT,0,50," + text + ",b", "Q", "BIT,10,50," + text + ",u", "ICO,0,10,i1,0",
               "ICO,10,10,i1,0", "P", "BIT,0,90,c,d", "Q", "BIT,0,100,v,w"});
}

TEST_F(MemoryLimit, RunningOutOfMemoryEndsInTheErrorReportWithNoScratchLeft) {
  TempFolder original;
  writeBatchDrawing(original / "DRAW.TFX");
  TempFolder streams;
  int reports = 0;
  // From too little for much of anything to enough for the whole batch.
  for (long long extra = kMegabyte / 4; extra <= 64 * kMegabyte; extra *= 2) {
    TempFolder folder;
    std::filesystem::copy_file(original / "DRAW.TFX", folder / "DRAW.TFX");
    folder.write("keldrim.cfg", "3,DRAW,OUT,1,1\r\n");
    const int status =
        runWithMemoryLeft(extra, [&] { return runOnFiles(folder, "/dev/null", streams); });

    ASSERT_TRUE(status == 0 || status == 1) << "status " << status << " with " << extra;
    if (status == 1) {
      EXPECT_EQ(streams.read("err"), "keldrim: out of memory\n") << extra;
      EXPECT_FALSE(folder.exists("keldrim.cfg")) << extra;
      ++reports;
    }
    EXPECT_EQ(scratchLeft(folder), std::vector<std::string>{}) << extra;
    EXPECT_TRUE(folder.read("DRAW.TFX") == original.read("DRAW.TFX")) << extra;
  }
  // The smallest limit is too small and the largest is enough.
  EXPECT_GT(reports, 0);
  EXPECT_LT(reports, 9);
}

TEST_F(MemoryLimit, AnEndlessStandardInputIsRefusedOnceAnAnswerPassesTheBound) {
  TempFolder folder;
  TempFolder streams;
  const int status = runWithAddressSpaceLimit(
      64 * kMegabyte, [&] { return runOnFiles(folder, "/dev/zero", streams); });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(streams.read("err"),
            "keldrim: an answer on standard input is longer than 65536 bytes\n");
}

TEST_F(MemoryLimit, AResponseFileItemAfterTheFiveSlotsIsNeverHeld) {
  TempFolder folder;
  folder.write("DRAW.TFX", crlf({"HEAD", "P", "BIT,100,50,a,b", "Q", "BIT,130,50,t,u"}));
  // 64 MB in one item, under a limit of 16 MB.
  folder.write("keldrim.cfg", "1,DRAW,OUT,10,1," + std::string(64 * kMegabyte, 'x'));
  TempFolder streams;
  const int status = runWithAddressSpaceLimit(
      16 * kMegabyte, [&] { return runOnFiles(folder, "/dev/null", streams); });
  EXPECT_EQ(status, 0) << streams.read("err");
  EXPECT_EQ(streams.read("err"), "");
  EXPECT_NE(folder.read("OUT.TFX"), "<missing>");
}

}  // namespace
}  // namespace keldrim::testing
