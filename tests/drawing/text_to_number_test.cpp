#include "drawing/text_to_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>
#include <vector>

#include "platform/failure.h"

namespace keldrim {
namespace {

struct NumberCase {
  std::string text;
  double value;
};

TEST(TextToNumber, ReadsTheNumberTheTextBeginsWith) {
  const std::vector<NumberCase> cases = {
      {"12abc", 12},
      {"x", 0},
      {"", 0},
      {"1 2", 12},
      {"1\t2\n3\r4", 1234},
      {" 1 . 5 E 1", 15},
      {"- 5", -5},
      {"-.5", -0.5},
      {"+3", 3},
      {".25", 0.25},
      {"1.2.3", 1.2},
      {"1,5", 1},
      {"1D3", 1000},
      {"1d3", 1000},
      {"1E3", 1000},
      {"2e-3", 0.002},
      {"1e", 1},
      {"1e+", 1},
      {"1ex", 1},
      {"E5", 0},
      {".", 0},
      {"-", 0},
      {"--5", 0},
      {"\t\n 5", 5},
      {"\r5", 0},
      {"0.1", 0.1},
      // 2^53 + 1 lies halfway between two doubles: the even one is taken, not a truncation.
      {"9007199254740993", 9007199254740992.0},
      {"1E39", 1e39},
      {"1E-400", 0},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(textToNumber(c.text), c.value) << c.text;
}

TEST(TextToNumber, AmpersandNumbers) {
  const std::vector<NumberCase> cases = {
      {"&H1F", 31},
      {"&h1f", 31},
      {"&HfF", 255},
      {"&O17", 15},
      {"&o17", 15},
      {"&17", 15},
      {"&", 0},
      {"&H", 0},
      {"&8", 0},
      {"&178", 15},
      {"&H1G", 1},
      {"  &H10", 16},
      {"&H1 0", 1},
      {"&HFFFFFFFFFF", 1099511627775.0},
      // Seventy-two one bits: beyond every whole number type, still a plain double.
      {"&O777777777777777777777777", 4722366482869645213696.0},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(textToNumber(c.text), c.value) << c.text;
}

TEST(TextToNumber, BeyondDoubleIsInfinite) {
  EXPECT_EQ(textToNumber("1E400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(textToNumber("-1E400"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(textToNumber("1" + std::string(400, '0')), std::numeric_limits<double>::infinity());
  EXPECT_EQ(textToNumber("&H" + std::string(300, 'F')), std::numeric_limits<double>::infinity());
  // Many zeros after the point, then an exponent that brings the value back into range.
  EXPECT_EQ(textToNumber("0." + std::string(500, '0') + "1E502"), 10.0);
}

TEST(ToSingle, RoundsToTheNearestFloat) {
  EXPECT_EQ(toSingle(0.1, "x"), 0.1f);
  EXPECT_EQ(toSingle(-2.5, "x"), -2.5f);
  EXPECT_EQ(toSingle(1e-50, "x"), 0.0f);
  EXPECT_EQ(toSingle(static_cast<double>(FLT_MAX), "x"), FLT_MAX);
  // Above the largest float but below halfway to 2^128: still the largest float.
  EXPECT_EQ(toSingle(0x1.fffffefp127, "x"), FLT_MAX);
  EXPECT_EQ(toSingle(-0x1.fffffefp127, "x"), -FLT_MAX);
}

TEST(ToSingle, BeyondSinglePrecisionIsAnArithmeticFailure) {
  const std::vector<double> cases = {1e39, -1e39,
                                     0x1.ffffffp127,  // halfway: the tie goes to infinity
                                     std::numeric_limits<double>::infinity(),
                                     std::numeric_limits<double>::quiet_NaN()};
  for (double value : cases) {
    try {
      toSingle(value, "the velocity");
      ADD_FAILURE() << value << " was taken";
    } catch (const Failure& failure) {
      EXPECT_STREQ(failure.cause(), "arithmetic overflow: the velocity is beyond single precision");
    }
  }
}

}  // namespace
}  // namespace keldrim
