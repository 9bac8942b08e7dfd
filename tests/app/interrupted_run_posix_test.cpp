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

#include "app/main_flow.h"
#include "support/played_signal.h"
#include "support/scripted_clock.h"
#include "support/scripted_console.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

// Where the signal comes: at the n-th reading of the clock (the clock check), the n-th tone
// (the title's scroll), the n-th answer read (the questions) or as a text is written.
struct Moment {
  std::string name;
  int clockReading = 0;
  int tone = 0;
  int answer = 0;
  int signal = SIGINT;
  std::string_view text = {};
};

std::ostream& operator<<(std::ostream& out, const Moment& moment) {
  return out << moment.name;
}

class SignallingClock final : public Clock {
 public:
  explicit SignallingClock(const Moment& moment) : moment_(moment) {}
  std::string timeOfDay() override { return clock_.timeOfDay(); }
  int secondsDigit() override {
    if (++readings_ == moment_.clockReading) playSignal(moment_.signal);
    return clock_.secondsDigit();
  }

 private:
  const Moment& moment_;
  ScriptedClock clock_;
  int readings_ = 0;
};

class SignallingSpeaker final : public Speaker {
 public:
  explicit SignallingSpeaker(const Moment& moment) : moment_(moment) {}
  void setForegroundMode() override {}
  void tone(double, double) override {
    if (++tones_ == moment_.tone) playSignal(moment_.signal);
  }

 private:
  const Moment& moment_;
  int tones_ = 0;
};

// The scripted console, with the signal coming while an answer is awaited: the read returns
// with nothing, as a read that the signal broke off does.
class SignallingConsole final : public Console {
 public:
  SignallingConsole(const Moment& moment, std::vector<std::string> answers)
      : screen_(std::move(answers)), moment_(moment) {}
  void clearScreen() override { screen_.clearScreen(); }
  void setColour(int colour) override { screen_.setColour(colour); }
  void write(std::string_view text) override {
    if (!moment_.text.empty() && text.find(moment_.text) != std::string_view::npos)
      playSignal(moment_.signal);
    screen_.write(text);
  }
  std::optional<std::string> readLine() override {
    if (++answers_ == moment_.answer) {
      playSignal(moment_.signal);
      return std::nullopt;
    }
    return screen_.readLine();
  }
  void restoreTerminal() override { screen_.restoreTerminal(); }

  ScriptedConsole screen_;
  std::string errors;

 protected:
  void writeErrorText(std::string_view text) override { errors.append(text); }

 private:
  const Moment& moment_;
  int answers_ = 0;
};

class InterruptedRun : public ::testing::TestWithParam<Moment> {
 protected:
  void TearDown() override { endPlayedSignals(); }
};

TEST_P(InterruptedRun, EndsByTheSignalWithoutAReportAndLeavesEverythingAsItWas) {
  const Moment& moment = GetParam();
  TempFolder folder;
  const std::string drawing = crlf({"HEAD", "P", "BIT,100,50,a,b", "Q", "BIT,130,50,t,u"});
  folder.write("DRAW.TFX", drawing);
  folder.write("keldrim.cfg", "1\r\n");
  DiskFileSystem files(folder.path());
  SignallingConsole console(moment, {"DRAW", "OUT", "10"});
  SignallingClock clock(moment);
  SignallingSpeaker speaker(moment);
  Platform platform{console, files, clock, speaker};

  EXPECT_EQ(runMainFlow(platform), 128 + moment.signal);

  EXPECT_EQ(console.screen_.screen().find("Please check"), std::string::npos)
      << console.screen_.screen();
  EXPECT_EQ(console.errors, "");
  EXPECT_TRUE(console.screen_.restoredLast());
  EXPECT_EQ(console.screen_.restores(), 1);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "keldrim.cfg"}));
  EXPECT_EQ(folder.read("DRAW.TFX"), drawing);
  EXPECT_EQ(folder.read("keldrim.cfg"), "1\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Moments, InterruptedRun,
    ::testing::Values(Moment{.name = "ClockCheck", .clockReading = 4},
                      Moment{.name = "ClockCheckTerminated", .clockReading = 9, .signal = SIGTERM},
                      Moment{.name = "TitleScroll", .tone = 20},
                      Moment{.name = "InputNameQuestion", .answer = 1, .signal = SIGHUP},
                      Moment{.name = "VelocityQuestion", .answer = 3}),
    [](const auto& test) { return test.param.name; });

// Once the output is saved the run has succeeded: a signal that comes during the completion
// report lets it finish and end with status 0.
TEST(InterruptedRunAfterSaving, ShowsTheCompletionAndEndsWithStatusZero) {
  TempFolder folder;
  folder.write("DRAW.TFX", crlf({"HEAD", "P", "BIT,100,50,a,b", "Q", "BIT,130,50,t,u"}));
  folder.write("keldrim.cfg", "1\r\n");
  DiskFileSystem files(folder.path());
  const Moment moment{.name = "CompletionReport", .text = "Thank you"};
  SignallingConsole console(moment, {"DRAW", "OUT", "10"});
  ScriptedClock clock;
  SignallingSpeaker speaker(moment);
  Platform platform{console, files, clock, speaker};

  const int status = runMainFlow(platform);
  const int noticed = noticedInterrupt();
  forgetInterrupt();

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
