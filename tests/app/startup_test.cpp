#include "app/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/failure.h"
#include "support/scripted_clock.h"
#include "support/scripted_console.h"
#include "support/title_box.h"

namespace keldrim::testing {
namespace {

// A clock that shows the given seconds digits, one per reading, and fails once they are used
// up, so that a calibration that waits for the wrong digit ends instead of hanging.
class DigitSequenceClock final : public Clock {
 public:
  explicit DigitSequenceClock(std::vector<int> digits) : digits_(std::move(digits)) {}
  std::string timeOfDay() override { return "12:34:5" + std::to_string(secondsDigit()); }
  int secondsDigit() override {
    if (next_ == digits_.size()) fail("the clock's script is used up");
    return digits_[next_++];
  }
  std::size_t unread() const { return digits_.size() - next_; }

 private:
  std::vector<int> digits_;
  std::size_t next_ = 0;
};

// --- calibrateClock ----------------------------------------------------------------------

struct DigitCase {
  const char* name;
  std::vector<int> digits;
  std::int64_t loopsPerSecond;
  friend void PrintTo(const DigitCase& c, std::ostream* os) { *os << c.name; }
};

class CalibrationDigits : public ::testing::TestWithParam<DigitCase> {};

// Each script holds exactly the readings of a right calibration: the wait for a digit of at
// most 5, the wait for the first target, then the counted passes up to the second target.
// The count is ten per counted reading, halved.
TEST_P(CalibrationDigits, WaitsForTheTargetsAndCountsTheSecondStretch) {
  DigitSequenceClock clock(GetParam().digits);
  ScriptedConsole console;
  EXPECT_EQ(calibrateClock(console, clock), GetParam().loopsPerSecond);
  EXPECT_EQ(clock.unread(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    StartDigits, CalibrationDigits,
    ::testing::Values(
        // On 8 the digit must come down to 0 first; then the targets are 2 and 4.
        DigitCase{"StartOn8", {8, 8, 9, 9, 0, /*to 2*/ 0, 1, 1, 2, /*count*/ 2, 3, 3, 3, 4}, 25},
        // On 5 there is no wait: the targets are 7 and 9.
        DigitCase{"StartOn5", {5, /*to 7*/ 5, 6, 6, 7, /*count*/ 7, 7, 8, 8, 9}, 25},
        DigitCase{"StartOn0", {0, /*to 2*/ 1, 2, /*count*/ 3, 4}, 10},
        DigitCase{"StartOn3", {3, /*to 5*/ 4, 5, /*count*/ 5, 6, 6, 7}, 20},
        DigitCase{"StartOn9", {9, 0, /*to 2*/ 1, 1, 2, /*count*/ 2, 3, 4}, 15},
        DigitCase{"StartOn6", {6, 7, 8, 9, 0, /*to 2*/ 2, /*count*/ 4}, 5}),
    [](const auto& shown) { return std::string(shown.param.name); });

struct ScriptedStart {
  int startDigit;
  long readings;  // all readings of a calibration with 3 polls a second
  friend void PrintTo(const ScriptedStart& c, std::ostream* os) { *os << "start " << c.startDigit; }
};

class CalibrationOnScriptedClock : public ::testing::TestWithParam<ScriptedStart> {};

// With three readings a second: one reading on the start digit, then 10 - d seconds of
// waiting for 0 when d is above 5, two seconds to the first target and two of counting.
TEST_P(CalibrationOnScriptedClock, GivesTenTimesThePollsOfOneSecond) {
  ScriptedClock clock(GetParam().startDigit, 3);
  ScriptedConsole console;
  EXPECT_EQ(calibrateClock(console, clock), 30);
  EXPECT_EQ(clock.readings(), GetParam().readings);
}

INSTANTIATE_TEST_SUITE_P(StartDigits, CalibrationOnScriptedClock,
                         ::testing::Values(ScriptedStart{0, 13}, ScriptedStart{5, 13},
                                           ScriptedStart{6, 25}, ScriptedStart{8, 19},
                                           ScriptedStart{9, 16}),
                         [](const auto& shown) {
                           return "StartOn" + std::to_string(shown.param.startDigit);
                         });

// On a fast machine the count of two seconds passes 2^28, where adding 10 to a
// single-precision sum no longer changes it.
TEST(Calibration, CountsPast2To28Exactly) {
  ScriptedClock clock(5, 20'000'000);
  ScriptedConsole console;
  EXPECT_EQ(calibrateClock(console, clock), 200'000'000);
}

TEST(Calibration, PrintsItsMessageFirstAndEndsWithTheScreenCleared) {
  ScriptedClock clock(8, 2);
  ScriptedConsole console;
  calibrateClock(console, clock);
  EXPECT_EQ(console.screen(), "checking clock speed...\n");
  ASSERT_EQ(console.pieces().size(), 2u);
  EXPECT_EQ(console.pieces()[0].text, "checking clock speed...\n");
  EXPECT_EQ(console.pieces()[0].colour, 7);  // the console's colour at start, untouched
  EXPECT_EQ(console.pieces()[1].text, "<clear>");
  EXPECT_EQ(console.clears(), 1);
}

// --- pausePasses -------------------------------------------------------------------------

struct PauseCase {
  double limit;
  std::uint64_t passes;
  friend void PrintTo(const PauseCase& c, std::ostream* os) {
    *os << "limit " << std::setprecision(17) << c.limit;
  }
};

class PausePasses : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PausePasses, MakesFloorOfTheLimitAndNoneBelowOne) {
  EXPECT_EQ(pausePasses(GetParam().limit), GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, PausePasses,
    ::testing::Values(PauseCase{0, 0}, PauseCase{-3, 0}, PauseCase{0.975, 0},
                      PauseCase{std::numeric_limits<double>::quiet_NaN(), 0}, PauseCase{1, 1},
                      PauseCase{2.5, 2}, PauseCase{450, 450}, PauseCase{1000000.999, 1000000},
                      // beyond 2^24, where a single-precision counter stops growing
                      PauseCase{16777219.5, 16777219}));

// --- showTitle ---------------------------------------------------------------------------

std::string repeated(std::size_t count, char c) {
  return std::string(count, c);
}

// What each pause saw when it began: its limit, the tones sounded and the lines printed so far.
struct PauseSeen {
  double limit;
  int tones;
  std::size_t lines;
};

class TitleScreen : public ::testing::Test {
 protected:
  std::vector<PauseSeen> show(std::int64_t loopsPerSecond) {
    std::vector<PauseSeen> seen;
    showTitle(console, speaker, loopsPerSecond, [&](double limit) {
      const std::string& screen = console.screen();
      seen.push_back({limit, speaker.tones,
                      static_cast<std::size_t>(std::count(screen.begin(), screen.end(), '\n'))});
    });
    return seen;
  }

  ScriptedConsole console;
  RecordingSpeaker speaker;
};

TEST_F(TitleScreen, ShowsTheBoxInBrightWhiteBetweenBlankLines) {
  show(100);
  const std::string scroll = repeated(10 + 50, '\n');
  EXPECT_EQ(console.screen(), repeated(7, '\n') + expectedTitleBox() + scroll);
  ASSERT_EQ(console.pieces().size(), 2u);
  EXPECT_EQ(console.pieces()[0].colour, 7);
  EXPECT_EQ(console.pieces()[0].text, repeated(7, '\n'));
  EXPECT_EQ(console.pieces()[1].colour, 15);
  EXPECT_EQ(console.pieces()[1].text, expectedTitleBox() + scroll);
  EXPECT_EQ(console.colour(), 15);
  EXPECT_EQ(console.clears(), 0);
}

TEST_F(TitleScreen, PausesAfterTheBoxThenBeforeEachToneAndScrollLine) {
  const std::vector<PauseSeen> seen = show(100);
  ASSERT_EQ(seen.size(), 51u);
  EXPECT_EQ(seen[0].limit, 450);
  EXPECT_EQ(seen[0].tones, 0);
  EXPECT_EQ(seen[0].lines, 7u + 8u);
  for (int k = 1; k <= 50; ++k) {
    SCOPED_TRACE("scroll line " + std::to_string(k));
    EXPECT_EQ(seen[k].limit, 2.5);
    EXPECT_EQ(seen[k].tones, k - 1);
    EXPECT_EQ(seen[k].lines, 7u + 8u + 10u + static_cast<std::size_t>(k - 1));
  }
}

TEST_F(TitleScreen, SoundsFiftyShortLowTonesInForegroundMode) {
  show(100);
  EXPECT_EQ(speaker.tones, 50);
  EXPECT_EQ(speaker.foregroundTones, 50);
  EXPECT_EQ(speaker.lastFrequency, 40);
  EXPECT_EQ(speaker.lastTicks, 0.1);
}

struct TitlePasses {
  std::int64_t loopsPerSecond;
  std::uint64_t titlePasses;
  std::uint64_t scrollPasses;  // of each of the fifty scroll pauses
  friend void PrintTo(const TitlePasses& c, std::ostream* os) { *os << c.loopsPerSecond; }
};

class TitlePausePasses : public TitleScreen, public ::testing::WithParamInterface<TitlePasses> {};

// Below 40 loops a second the scroll pauses' limit is below 1, so they make no pass at all.
TEST_P(TitlePausePasses, SizesThePausesFromLoopsPerSecond) {
  const std::vector<PauseSeen> seen = show(GetParam().loopsPerSecond);
  ASSERT_EQ(seen.size(), 51u);
  EXPECT_EQ(pausePasses(seen[0].limit), GetParam().titlePasses);
  for (std::size_t k = 1; k < seen.size(); ++k)
    EXPECT_EQ(pausePasses(seen[k].limit), GetParam().scrollPasses) << "scroll pause " << k;
}

INSTANTIATE_TEST_SUITE_P(LoopsPerSecond, TitlePausePasses,
                         ::testing::Values(TitlePasses{0, 0, 0}, TitlePasses{39, 175, 0},
                                           TitlePasses{40, 180, 1}, TitlePasses{100, 450, 2},
                                           TitlePasses{1001, 4504, 25}),
                         [](const auto& shown) {
                           return "Loops" + std::to_string(shown.param.loopsPerSecond);
                         });

// The plain entry point makes its pauses with real busy loops; a small count keeps them short.
TEST(TitleWithRealPauses, ShowsTheSameScreenAndTones) {
  ScriptedConsole console;
  RecordingSpeaker speaker;
  showTitle(console, speaker, 100);
  EXPECT_EQ(console.screen(), repeated(7, '\n') + expectedTitleBox() + repeated(60, '\n'));
  EXPECT_EQ(speaker.foregroundTones, 50);
}

}  // namespace
}  // namespace keldrim::testing
