// A signal noted at any moment of the dialogue before its output is saved ends the run without
// any report: the terminal put back, the response file and the drawing as they were, the status
// 128 + the signal. Once the output is saved, the run has succeeded.
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/interrupted_run_fixture.h"
#include "app/main_flow.h"
#include "support/played_signal.h"
#include "support/scripted_clock.h"
#include "support/scripted_console.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

// The clock, the speaker and the console share one Moment, and each raises its counter before
// comparing it, so a field left at 0 matches no reading, tone or answer and the signal comes from
// the chosen device alone.
TEST_P(InterruptedRun, EndsByTheSignalWithoutAReportAndLeavesEverythingAsItWas) {
  const Moment& moment = GetParam();
  TempFolder folder;
  const std::string drawing = crlf({"HEAD", "P", "BIT,100,50,a,b", "Q", "BIT,130,50,t,u"});
  folder.write("DRAW.TFX", drawing);
  // The response file answers the count, which leaves the console the input name, the output name
  // and the velocity as answers 1, 2 and 3.
  folder.write("keldrim.cfg", "1\r\n");
  DiskFileSystem files(folder.path());
  SignallingConsole console(moment, {"DRAW", "OUT", "10"});
  SignallingClock clock(moment);
  SignallingSpeaker speaker(moment);
  Platform platform{console, files, clock, speaker};

  // With SIGINT, which is 2, the status is 130; with SIGTERM, which is 15, it is 143.
  EXPECT_EQ(runMainFlow(platform), 128 + moment.signal);

  EXPECT_EQ(console.screen_.screen().find("Please check"), std::string::npos)
      << console.screen_.screen();
  EXPECT_EQ(console.errors, "");
  EXPECT_TRUE(console.screen_.restoredLast());
  EXPECT_EQ(console.screen_.restores(), 1);
  // No OUT.TFX may appear, and the response file has to stay, although a run that ends in the
  // error report deletes it.
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "keldrim.cfg"}));
  EXPECT_EQ(folder.read("DRAW.TFX"), drawing);
  EXPECT_EQ(folder.read("keldrim.cfg"), "1\r\n");
}

// Tone 20 lies within the 50 tones of the title, and answer 3 is the velocity. The names become
// parts of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Moments, InterruptedRun,
    ::testing::Values(Moment{.name = "ClockCheck", .clockReading = 4},
                      Moment{.name = "ClockCheckTerminated", .clockReading = 9, .signal = SIGTERM},
                      Moment{.name = "TitleScroll", .tone = 20},
                      Moment{.name = "VelocityQuestion", .answer = 3}),
    [](const auto& test) { return test.param.name; });

// Once the output is saved the run has succeeded: a signal that comes during the completion
// report lets it finish and end with status 0.
TEST(InterruptedRunAfterSaving, ShowsTheCompletionAndEndsWithStatusZero) {
  TempFolder folder;
  folder.write("DRAW.TFX", crlf({"HEAD", "P", "BIT,100,50,a,b", "Q", "BIT,130,50,t,u"}));
  folder.write("keldrim.cfg", "1\r\n");
  DiskFileSystem files(folder.path());
  // The devices keep a reference to the moment, so it is declared before them and outlives them.
  const Moment moment{.name = "CompletionReport", .text = "Thank you"};
  SignallingConsole console(moment, {"DRAW", "OUT", "10"});
  ScriptedClock clock;
  SignallingSpeaker speaker(moment);
  Platform platform{console, files, clock, speaker};

  const int status = runMainFlow(platform);
  // This test does not use the InterruptedRun fixture, whose TearDown ends the played signals, so
  // it reads the noted signal and then forgets it itself.
  const int noticed = noticedInterrupt();
  forgetInterrupt();

  // Without this check a changed wording of the report would let the test pass with no signal
  // played.
  EXPECT_EQ(noticed, SIGINT) << "the moment never came";
  EXPECT_EQ(status, 0);
  EXPECT_NE(console.screen_.screen().find("Your original, UNanimated drawing is still intact as "
                                          "DRAW.TFX\n"),
            std::string::npos)
      << console.screen_.screen();
  EXPECT_EQ(console.errors, "");
  EXPECT_TRUE(console.screen_.restoredLast());
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "OUT.TFX", "keldrim.cfg"}));
}

TEST(FinishedRun, PutsTheTerminalBackAsTheLastThingAfterCompletionAndAfterTheErrorReport) {
  for (const bool drawingThere : {true, false}) {
    TempFolder folder;
    if (drawingThere) {
      folder.write("DRAW.TFX", crlf({"HEAD", "P", "BIT,100,50,a,b", "Q", "BIT,130,50,t,u"}));
    }
    DiskFileSystem files(folder.path());
    ScriptedConsole console({"1", "DRAW", "OUT", "10"});
    ScriptedClock clock;
    // A default Moment has tone 0, while the first tone already counts as 1, so this speaker plays
    // no signal.
    const Moment never;
    SignallingSpeaker speaker(never);
    Platform platform{console, files, clock, speaker};

    EXPECT_EQ(runMainFlow(platform), drawingThere ? 0 : 1);
    EXPECT_TRUE(console.restoredLast()) << drawingThere;
    EXPECT_EQ(console.restores(), 1) << drawingThere;
    EXPECT_EQ(console.errors().empty(), drawingThere) << console.errors();
  }
}

}  // namespace
}  // namespace keldrim::testing
