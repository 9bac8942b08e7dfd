// SIGINT, SIGTERM, SIGHUP and SIGQUIT sent to a batch at any moment end it by that signal, with
// its scratch folder gone, the input drawing intact and the response file kept.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/interrupt.h"
#include "support/child_process.h"
#include "support/temp_folder.h"
#include "support/whole_run.h"

namespace keldrim::testing {
namespace {

// A long rest, then three elements of all three kinds, each moving 1800 steps: a batch that
// lasts long enough for signals to fall inside its copy and its frames.
std::string batchDrawing() {
  std::string drawing = crlf({"DRW,first"});
  for (int i = 0; i < 300000; ++i) drawing += "LIN," + std::to_string(i) + ",20,30,40\r\n";
  drawing += crlf({"P", "BIT,0,50,a,b", "Q", "BIT,1800,50,t,u", "ICO,0,10,i1,0", "ICO,1800,10,i1,0",
                   "COL,3", "FNT,2", "MON,0,50,100,50,100,80,0,80,Title,1", "TXT,mid1", "TXT,mid2",
                   "MON,1800,50,1900,50,1900,80,1800,80,Title,1"});
  return drawing;
}

const char* const kResponseFile = "3,DRAW,OUT,1,1\r\n";

// The whole program in a child process that notes signals as the program does and ends as it
// does: by the signal when one came.
pid_t startRun(const TempFolder& folder) {
  return startChild([&] {
    // SIGQUIT ends a process with a core dump, which a test has no use for.
    const struct rlimit noCore {};
    ::setrlimit(RLIMIT_CORE, &noCore);
    installInterruptHandlers();
    return endOfProgram(runWholeProgram(folder.path(), {}).status);
  });
}

std::vector<std::string> leftBehind(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const std::string& name : folder.names()) {
    if (name != "DRAW.TFX" && name != "OUT.TFX" && name != "keldrim.cfg") names.push_back(name);
  }
  return names;
}

TEST(InterruptedBatch, EndsByTheSignalWithNoScratchLeftAndTheInputIntact) {
  const std::string drawing = batchDrawing();
  TempFolder folder;
  folder.write("DRAW.TFX", drawing);
  folder.write("keldrim.cfg", kResponseFile);

  const auto started = std::chrono::steady_clock::now();
  {
    const RunOutcome whole = runWholeProgram(folder.path(), {});
    ASSERT_EQ(whole.status, 0) << whole.errors;
  }
  const auto runLength = std::chrono::steady_clock::now() - started;
  ASSERT_TRUE(leftBehind(folder).empty());

  const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
  int endedBySignal = 0;
  for (int round = 0; round < 12; ++round) {
    const int signal = signals[round % 4];
    const pid_t child = startRun(folder);
    ASSERT_GT(child, 0);
    // From just after the start to past the end of a whole run.
    std::this_thread::sleep_for(runLength * (round + 1) / 11);
    ::kill(child, signal);
    const int status = waitForChild(child);

    if (status > 128) {
      EXPECT_EQ(status, 128 + signal) << "round " << round;
      ++endedBySignal;
    } else {
      EXPECT_EQ(status, 0) << "round " << round;
    }
    EXPECT_EQ(leftBehind(folder), std::vector<std::string>{}) << "round " << round;
    ASSERT_EQ(folder.read("DRAW.TFX"), drawing) << "round " << round;
    EXPECT_EQ(folder.read("keldrim.cfg"), kResponseFile) << "round " << round;
  }
  // Most signals fall inside a run; one that comes after its end finds nothing to do.
  EXPECT_GE(endedBySignal, 6);
}

}  // namespace
}  // namespace keldrim::testing
