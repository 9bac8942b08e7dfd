#include "drawing/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "support/failure_cause.h"
#include "support/written_texts.h"

namespace keldrim {
namespace {

using testing::coordinateText;

struct TextCase {
  float value;
  std::string standard;  // standardNumberText
  std::string plain;     // numberText
};

// The table of the number texts, and the examples that go with it.
const std::vector<TextCase> kNumberTable = {
    {150.0f, " 150", "150"},
    {0.0f, " 0", "0"},
    {-12.0f, "-12", "12"},
    {12.5f, " 12.5", "12.5"},
    {0.5f, " .5", ".5"},
    {-0.25f, "-.25", ".25"},
    {1.0f / 3.0f, " .3333333", ".3333333"},
    {1234567.0f, " 1234567", "1234567"},
    {12345678.0f, " 1.234568E+07", "1.234568E+07"},
    {0.0001f, " .0001", ".0001"},
    {0.00012345f, " 1.2345E-04", "1.2345E-04"},
    {10000000.0f, " 1E+07", "1E+07"},
    {1234567.5f, " 1234568", "1234568"},
};

TEST(NumberText, TableOfForms) {
  for (const TextCase& c : kNumberTable) {
    EXPECT_EQ(standardNumberText(c.value), c.standard) << c.value;
    EXPECT_EQ(numberText(c.value), c.plain) << c.value;
  }
}

// Rounding is half up on the exact decimal value of the float, with carries through the
// digits; these values were worked out from their exact decimal expansions.
TEST(NumberText, RoundsTheExactValueWithCarries) {
  const std::vector<TextCase> cases = {
      // 9.999999747...E-05: the eighth digit 7 carries through all seven nines.
      {0.0001f, " .0001", ".0001"},
      // 0.0099999997764...: carries to .01.
      {0.01f, " .01", ".01"},
      // 9.999999974752...E-07: carries to 1E-06, which still fits the fixed form.
      {1e-6f, " .000001", ".000001"},
      // 9.99999993922...E-09: carries to 1E-08, beyond the fixed form.
      {1e-8f, " 1E-08", "1E-08"},
      // 99999997952: carries to a 1 one power of ten higher.
      {1e11f, " 1E+11", "1E+11"},
      // 99999996802856924650656260769173209088.
      {1e38f, " 1E+38", "1E+38"},
      // 129999.9921875: the carry stops at the 2 and leaves 13 followed by zeros.
      {129999.9921875f, " 130000", "130000"},
      // 1.2344999413...E-04: 1234499|9 rounds up to 12345.
      {0.00012345f, " 1.2345E-04", "1.2345E-04"},
      // 0.999999940395...: the eighth digit is 4, so no carry.
      {0.99999995f, " .9999999", ".9999999"},
      // 9999999.5 has no float of its own: the nearest one is 10000000.
      {9999999.5f, " 1E+07", "1E+07"},
      // 123456.703125 keeps seven digits; 1234567.375 rounds down.
      {123456.7f, " 123456.7", "123456.7"},
      {1234567.4f, " 1234567", "1234567"},
      // 0.100000001490116...: everything after the seventh digit is dropped.
      {0.1f, " .1", ".1"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(standardNumberText(c.value), c.standard) << c.value;
    EXPECT_EQ(numberText(c.value), c.plain) << c.value;
  }
}

TEST(NumberText, FixedAndExponentFormBoundaries) {
  const std::vector<TextCase> cases = {
      {1000000.0f, " 1000000", "1000000"},   // n + p = 7: fixed
      {12000000.0f, " 1.2E+07", "1.2E+07"},  // n + p = 8: exponent
      {-12345678.0f, "-1.234568E+07", "1.234568E+07"},
      {1e-7f, " .0000001", ".0000001"},  // p = -7: fixed
      {1.5e-7f, " 1.5E-07", "1.5E-07"},  // p = -8: exponent
      {-1.5e-7f, "-1.5E-07", "1.5E-07"},
      {1.2e-6f, " .0000012", ".0000012"},
      {0.05f, " .05", ".05"},
      {-1234.5f, "-1234.5", "1234.5"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(standardNumberText(c.value), c.standard) << c.value;
    EXPECT_EQ(numberText(c.value), c.plain) << c.value;
  }
}

TEST(NumberText, ExtremesOfSinglePrecision) {
  const std::vector<TextCase> cases = {
      {FLT_MAX, " 3.402823E+38", "3.402823E+38"},
      {-FLT_MAX, "-3.402823E+38", "3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45", "1.401298E-45"},
      // 2.80259692864963...E-45: the eighth digit 9 rounds up.
      {2 * std::numeric_limits<float>::denorm_min(), " 2.802597E-45", "2.802597E-45"},
      {-std::numeric_limits<float>::denorm_min(), "-1.401298E-45", "1.401298E-45"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(standardNumberText(c.value), c.standard) << c.value;
    EXPECT_EQ(numberText(c.value), c.plain) << c.value;
  }
}

TEST(NumberText, NegativeZeroHasTheBlank) {
  EXPECT_EQ(standardNumberText(-0.0f), " 0");
  EXPECT_EQ(numberText(-0.0f), "0");
}

TEST(NumberText, NonFiniteValueIsAnArithmeticFailure) {
  for (float value :
       {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_EQ(testing::causeOf([&] { standardNumberText(value); }),
              "arithmetic failure: a number to be written is not finite")
        << value;
  }
}

TEST(CoordinateText, KeepsTheMinusSignOfNegativeValues) {
  const std::vector<std::pair<float, std::string>> cases = {
      {150.0f, "150"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {-12.0f, "-12"},
      {-1.0f, "-1"},
      {10.5f, "10.5"},
      {-0.25f, "-.25"},
      {12345678.0f, "1.234568E+07"},
      {-12345678.0f, "-1.234568E+07"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(coordinateText(value), text) << value;
}

TEST(RecordField, QuotesATextWithACommaAgain) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"abc", "abc"}, {"a, b", "\"a, b\""}, {",", "\",\""},
      {"", ""},       {" a ", " a "},       {"say \"hi\"", "say \"hi\""},
  };
  for (const auto& [text, field] : cases) EXPECT_EQ(recordField(text), field) << text;
}

}  // namespace
}  // namespace keldrim

namespace keldrim {
namespace {

using testing::coordinateText;

struct WrittenCase {
  float value;
  std::string standard;    // writeStandardNumberText
  std::string coordinate;  // writeCoordinateText
};

// The texts written into a buffer of exactly kLongestNumberText bytes, on the heap, so that a
// byte written past its end is caught: each digit count of the whole numbers, both sides of
// every change in the count, the largest whole number of seven digits and the first of the
// exponent form, and the longest texts of both forms.
TEST(WrittenNumberText, FitsTheLongestTextAndGivesItsEnd) {
  const std::vector<WrittenCase> cases = {
      {0.0f, " 0", "0"},
      {-0.0f, " 0", "0"},
      {9.0f, " 9", "9"},
      {10.0f, " 10", "10"},
      {99.0f, " 99", "99"},
      {100.0f, " 100", "100"},
      {999.0f, " 999", "999"},
      {1000.0f, " 1000", "1000"},
      {9999.0f, " 9999", "9999"},
      {10000.0f, " 10000", "10000"},
      {99999.0f, " 99999", "99999"},
      {100000.0f, " 100000", "100000"},
      {999999.0f, " 999999", "999999"},
      {1000000.0f, " 1000000", "1000000"},
      {9999999.0f, " 9999999", "9999999"},
      {-1.0f, "-1", "-1"},
      {-10.0f, "-10", "-10"},
      {-100.0f, "-100", "-100"},
      {-9999999.0f, "-9999999", "-9999999"},
      {10000000.0f, " 1E+07", "1E+07"},
      {10000001.0f, " 1E+07", "1E+07"},
      // 10000005 rounds up on its eighth digit.
      {10000005.0f, " 1.000001E+07", "1.000001E+07"},
      {-12345678.0f, "-1.234568E+07", "-1.234568E+07"},
      {16777216.0f, " 1.677722E+07", "1.677722E+07"},
      {-FLT_MAX, "-3.402823E+38", "-3.402823E+38"},
      {-1.5e-7f, "-1.5E-07", "-1.5E-07"},
      {0.5f, " .5", ".5"},
      {-4.5f, "-4.5", "-4.5"},
      // 1234567.5 is no whole number: it rounds to seven digits on its exact value.
      {1234567.5f, " 1234568", "1234568"},
      // 1234568.5 is a float of its own: half up, not to the even neighbour.
      {1234568.5f, " 1234569", "1234569"},
      {-1e-7f, "-.0000001", "-.0000001"},
  };
  std::vector<char> buffer(kLongestNumberText);
  for (const WrittenCase& c : cases) {
    char* end = writeStandardNumberText(c.value, buffer.data());
    EXPECT_EQ(std::string(buffer.data(), end), c.standard) << c.value;
    EXPECT_EQ(standardNumberText(c.value), c.standard) << c.value;
    end = writeCoordinateText(c.value, buffer.data());
    EXPECT_EQ(std::string(buffer.data(), end), c.coordinate) << c.value;
    EXPECT_EQ(coordinateText(c.value), c.coordinate) << c.value;
  }
}

TEST(WrittenNumberText, AValueThatIsNotFiniteFailsBeforeAnyByteIsWritten) {
  char buffer[kLongestNumberText] = {'k'};
  EXPECT_EQ(testing::causeOf(
                [&] { writeCoordinateText(-std::numeric_limits<float>::infinity(), buffer); }),
            "arithmetic failure: a number to be written is not finite");
  EXPECT_EQ(testing::causeOf(
                [&] { writeStandardNumberText(std::numeric_limits<float>::quiet_NaN(), buffer); }),
            "arithmetic failure: a number to be written is not finite");
  EXPECT_EQ(buffer[0], 'k');
}

// Whole numbers below 10^7 are their digits, and the texts of fractions next to them round on
// the exact value: every whole number of the stretches where the digit count changes, and the
// values half a unit either side.
TEST(WrittenNumberText, WholeNumbersAreTheirDigitsAndTheirNeighboursRoundExactly) {
  for (int power = 1; power <= 1'000'000; power *= 10) {
    for (int whole = power == 1 ? 0 : power - 3; whole <= power + 3; ++whole) {
      const auto value = static_cast<float>(whole);
      EXPECT_EQ(standardNumberText(value), " " + std::to_string(whole));
      EXPECT_EQ(coordinateText(-value), (whole == 0 ? "" : "-") + std::to_string(whole));
    }
  }
  EXPECT_EQ(standardNumberText(999999.5f), " 999999.5");
  // Below 2^23 the halves are floats of their own: the eighth digit 5 rounds up.
  EXPECT_EQ(standardNumberText(8388607.5f), " 8388608");
  EXPECT_EQ(standardNumberText(-8388606.5f), "-8388607");
  EXPECT_EQ(coordinateText(-999.75f), "-999.75");
}

}  // namespace
}  // namespace keldrim
