// A batch killed with SIGKILL at any moment never harms the input drawing, and the next run in
// the same folder works as if nothing had happened.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/temp_folder.h"
#include "support/whole_run.h"

namespace keldrim::testing {
namespace {

// A rest of 300 records, then four elements of all three kinds, each moving 200 steps.
std::string batchDrawing() {
  std::string drawing = crlf({"DRW,first", "   three blanks", "", "  two blanks"});
  for (int i = 0; i < 300; ++i) drawing += "LIN," + std::to_string(i) + ",20,30,40\r\n";
  drawing += crlf({"P", "BIT,0,50,a,b", "Q", "BIT,200,50,t,u", "ICO,0,10,i1,0", "ICO,0,20,i2,0",
                   "ICO,200,10,i1,0", "COL,3", "FNT,2", "MON,0,50,100,50,100,80,0,80,Title,1",
                   "TXT,mid1", "TXT,mid2", "MON,200,50,300,50,300,80,200,80,Title,1", "P",
                   "BIT,0,90,c,d", "Q", "BIT,0,290,v,w"});
  return drawing;
}

// Every answer comes from the response file: 4 elements, velocity 1, 2 icons.
const char* const kResponseFile = "4,DRAW,OUT,1,2\r\n";

void prepare(const TempFolder& folder, const std::string& drawing) {
  folder.write("DRAW.TFX", drawing);
  folder.write("keldrim.cfg", kResponseFile);
}

// Starts the whole program in a child process; the child ends with the run's status.
pid_t startRun(const TempFolder& folder) {
  return startChild([&] { return runWholeProgram(folder.path(), {}).status; });
}

TEST(KilledBatch, LeavesTheInputIntactAndTheNextRunWorks) {
  const std::string drawing = batchDrawing();

  // A run to its end in a folder of its own gives the output to expect, and how long a run
  // lasts, so that the kills fall all over it.
  TempFolder pristine;
  prepare(pristine, drawing);
  auto started = std::chrono::steady_clock::now();
  const int status = waitForChild(startRun(pristine));
  auto runLength = std::chrono::steady_clock::now() - started;
  ASSERT_EQ(status, 0);
  const std::string expected = pristine.read("OUT.TFX");
  // The rest without its empty line and its line of three blanks; the last Bit Text's closing
  // group, x fixed at 0 and y at its end value 290, both marked.
  ASSERT_EQ(expected.rfind(crlf({"DRW,first", "  two blanks", "LIN,0,20,30,40"}), 0), 0u);
  ASSERT_TRUE(expected.ends_with(crlf({"P", "BIT, 0, 290,v,w"})));

  TempFolder folder;
  prepare(folder, drawing);
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> share(0.0, 1.2);
  for (int kill = 0; kill < 40; ++kill) {
    pid_t child = startRun(folder);
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(
        std::chrono::duration_cast<std::chrono::microseconds>(runLength * share(random)));
    ::kill(child, SIGKILL);
    // Killed, or ended already when the kill came.
    const int ended = waitForChild(child);
    ASSERT_TRUE(ended == 128 + SIGKILL || ended == 0) << "kill " << kill << ": " << ended;
    ASSERT_EQ(folder.read("DRAW.TFX"), drawing) << "after kill " << kill;
  }

  RunOutcome run = runWholeProgram(folder.path(), {});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(folder.read("DRAW.TFX"), drawing);
  EXPECT_EQ(folder.read("OUT.TFX"), expected);
  // Killed runs cannot tidy up: what they leave is their own scratch folders and the private
  // files of outputs they did not finish, nothing else.
  for (const std::string& name : folder.names()) {
    if (name == "DRAW.TFX" || name == "OUT.TFX" || name == "keldrim.cfg") continue;
    EXPECT_TRUE(name.starts_with(".keldrim-")) << name;
  }
}

}  // namespace
}  // namespace keldrim::testing
