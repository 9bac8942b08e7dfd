/*
 * Compares the system clock's two readings, the time of day as text and the last digit of its
 * seconds, with the expected format, with one another and with std::time. The clock keeps running
 * during a test, so paired readings are bracketed and repeated until the second did not change.
 * The fixture lets a test choose its own TZ and restores the earlier one in TearDown.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/system_clock.h"

namespace keldrim::testing {
namespace {

// The digit check comes before std::stoi, which throws on text without a number. A seconds value
// of 60 passes because local time may name a leap second: "23:59:60" is accepted, "24:00:00" is
// not.
bool isTimeOfDay(const std::string& text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
  for (int i : {0, 1, 3, 4, 6, 7})
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  const int hours = std::stoi(text.substr(0, 2));
  const int minutes = std::stoi(text.substr(3, 2));
  const int seconds = std::stoi(text.substr(6, 2));
  return hours < 24 && minutes < 60 && seconds <= 60;
}

// Sets the time zone for one test and puts the old one back afterwards.
class ZoneFixture : public ::testing::Test {
 protected:
  void useZone(const char* zone) {
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  void TearDown() override {
    if (saved_) {
      ::setenv("TZ", saved_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  // Runs when the fixture is constructed, before a test body can call useZone. The value is copied
  // because setenv may invalidate getenv's pointer; nullopt keeps an unset TZ apart from an empty
  // one.
  std::optional<std::string> saved_ = [] {
    const char* zone = std::getenv("TZ");
    return zone ? std::optional<std::string>(zone) : std::nullopt;
  }();
};

// The digit and the text agree whenever no second boundary falls between the readings.
std::optional<std::pair<int, std::string>> steadyReading(Clock& clock) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int before = clock.secondsDigit();
    const std::string text = clock.timeOfDay();
    const int after = clock.secondsDigit();
    if (before == after) return std::make_pair(before, text);
  }
  return std::nullopt;
}

using SystemClockTest = ZoneFixture;

TEST_F(SystemClockTest, ShowsTheTimeOfDayAsHoursMinutesSeconds) {
  SystemClock clock;
  const std::string text = clock.timeOfDay();
  EXPECT_TRUE(isTimeOfDay(text)) << text;
}

TEST_F(SystemClockTest, SecondsDigitIsTheLastCharacterOfTheTimeOfDay) {
  SystemClock clock;
  const auto reading = steadyReading(clock);
  ASSERT_TRUE(reading.has_value());
  EXPECT_EQ(reading->first, reading->second.back() - '0');
}

// A zone seven seconds ahead of universal time: both readings follow local time.
TEST_F(SystemClockTest, FollowsTheLocalZoneToTheSecond) {
  // POSIX counts the offset westward, so a negative one lies ahead of universal time.
  useZone("ODD-00:00:07");
  SystemClock clock;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::time_t before = std::time(nullptr);
    const auto reading = steadyReading(clock);
    const std::time_t after = std::time(nullptr);
    if (!reading || before != after) continue;
    // A second of 58 gives 65 % 60 = 5, digit 5.
    const int expected = static_cast<int>((before + 7) % 60);
    EXPECT_EQ(reading->first, expected % 10);
    EXPECT_EQ(std::stoi(reading->second.substr(6, 2)), expected);
    return;
  }
  FAIL() << "the clock never stood still for one reading";
}

}  // namespace
}  // namespace keldrim::testing
