#include "platform/decimal_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace keldrim {
namespace {

struct ScanCase {
  std::string text;
  std::size_t length;  // bytes of the number, blanks inside ending it
  double value;
  std::size_t lengthPassingBlanks;  // bytes of the number, blanks inside passed over
  double valuePassingBlanks;
};

// The same texts under both rules: an answer takes a number only when it is the whole text, a
// field takes whatever number it begins with.
TEST(DecimalNumber, TheNumberATextBeginsWithUnderEitherRule) {
  const std::vector<ScanCase> cases = {
      {"12", 2, 12, 2, 12},
      {"-1.5", 4, -1.5, 4, -1.5},
      {"+2", 2, 2, 2, 2},
      {".5", 2, 0.5, 2, 0.5},
      {"5.", 2, 5, 2, 5},
      {"2D2", 3, 200, 3, 200},
      {"25d-1", 5, 2.5, 5, 2.5},
      {"1e+3", 4, 1000, 4, 1000},
      {"1 2", 1, 1, 3, 12},
      {"1\t2\n3\r4", 1, 1, 7, 1234},
      {"- 5", 0, 0, 3, -5},
      {"1 . 5 E 1", 1, 1, 9, 15},
      {"12 ", 2, 12, 2, 12},  // blanks after the number are not part of it
      {"1E", 1, 1, 1, 1},     // an exponent letter without digits is not part of the number
      {"1e+", 1, 1, 1, 1},
      {"1E 3", 1, 1, 4, 1000},
      {"1E3.5", 3, 1000, 3, 1000},
      {"1.2.3", 3, 1.2, 3, 1.2},
      {"12abc", 2, 12, 2, 12},
      {"1,5", 1, 1, 1, 1},
      {"", 0, 0, 0, 0},
      {".", 0, 0, 0, 0},
      {"-", 0, 0, 0, 0},
      {"+-1", 0, 0, 0, 0},
      {"--5", 0, 0, 0, 0},
      {"E3", 0, 0, 0, 0},
      {" 5", 0, 0, 0, 0},  // nothing is skipped before the first byte
      {"&H10", 0, 0, 0, 0},
      // 2^53 + 1 lies halfway between two doubles: the even one is taken, not a truncation.
      {"9007199254740993", 16, 9007199254740992.0, 16, 9007199254740992.0},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.text);
    const DecimalNumber ending = scanDecimalNumber(c.text, BlanksInside::kEndTheNumber);
    EXPECT_EQ(ending.length, c.length);
    EXPECT_EQ(ending.value, c.value);
    const DecimalNumber passing = scanDecimalNumber(c.text, BlanksInside::kPassedOver);
    EXPECT_EQ(passing.length, c.lengthPassingBlanks);
    EXPECT_EQ(passing.value, c.valuePassingBlanks);
  }
}

TEST(DecimalNumber, BeyondADoubleIsInfiniteAndBelowItZero) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<std::pair<std::string, double>> cases = {
      {"1E400", inf},
      {"-1E400", -inf},
      {"1" + std::string(400, '0'), inf},
      {"1E-400", 0.0},
      {"." + std::string(400, '0') + "1", 0.0},
      // The exponent saturates far beyond a double, whatever its digits.
      {"1E99999999999999999999", inf},
      {"1E-99999999999999999999", 0.0},
      // Many zeros after the point, then an exponent that brings the value back into range.
      {"0." + std::string(500, '0') + "1E502", 10.0},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(scanDecimalNumber(text, BlanksInside::kEndTheNumber).value, value) << text;
    EXPECT_EQ(scanDecimalNumber(text, BlanksInside::kEndTheNumber).length, text.size()) << text;
  }
  EXPECT_TRUE(std::signbit(scanDecimalNumber("-1E-400", BlanksInside::kEndTheNumber).value));
}

TEST(SinglePrecision, RoundsToTheNearestFloatOrRefuses) {
  EXPECT_EQ(singlePrecision(0.1), 0.1f);
  EXPECT_EQ(singlePrecision(-2.5), -2.5f);
  EXPECT_EQ(singlePrecision(1e-50), 0.0f);
  EXPECT_EQ(singlePrecision(16777217.0), 16777216.0f);
  EXPECT_EQ(singlePrecision(static_cast<double>(FLT_MAX)), FLT_MAX);
  // Above the largest float but below halfway to 2^128: still the largest float.
  EXPECT_EQ(singlePrecision(0x1.fffffefp127), FLT_MAX);
  EXPECT_EQ(singlePrecision(-0x1.fffffefp127), -FLT_MAX);
  const std::vector<double> refused = {1e39,
                                       -1e39,
                                       0x1.ffffffp127,  // halfway: the tie goes to infinity
                                       -0x1.ffffffp127,
                                       std::numeric_limits<double>::infinity(),
                                       std::numeric_limits<double>::quiet_NaN()};
  for (double value : refused) EXPECT_EQ(singlePrecision(value), std::nullopt) << value;
}

}  // namespace
}  // namespace keldrim
