#include "drawing/cell_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/failure.h"

namespace keldrim {
namespace {

struct CellCase {
  TableCell cell;
  const char* text;
};

// One column handed a run of cells in turn, as the rows of a path hand them out: repeated
// values, a value after a different one, the end marker between values.
TEST(CellTextColumnTest, AppendsTheTextOfEachCellInTurn) {
  const std::vector<CellCase> cases = {
      {{false, 12}, "12"},         {{false, 12}, "12"},
      {{false, 13}, "13"},         {{false, -4}, "-4"},
      {{false, -0.0f}, "0"},       {{false, 0}, "0"},
      {{true, 0}, " 7.5"},         {{false, 0}, "0"},
      {{true, 0}, " 7.5"},         {{false, 9999999}, "9999999"},
      {{false, 1e7f}, "1E+07"},    {{false, -2.5f}, "-2.5"},
      {{false, 0.25f}, ".25"},     {{false, -9999999}, "-9999999"},
      {{false, 123456789.0f}, "1.234568E+08"},
  };
  CellTextColumn column(7.5f);
  for (const CellCase& c : cases) {
    std::string record = "X,";
    column.append(record, c.cell);
    EXPECT_EQ(record, std::string("X,") + c.text) << c.cell.value;
  }
}

TEST(CellTextColumnTest, ANegativeEndValueKeepsItsSign) {
  CellTextColumn column(-3);
  std::string record;
  column.append(record, {true, 0});
  column.append(record, {false, 5});
  EXPECT_EQ(record, "-35");
}

TEST(CellTextColumnTest, AValueThatIsNotFiniteStillFails) {
  CellTextColumn column(1);
  std::string record;
  column.append(record, {false, 2});
  EXPECT_THROW(column.append(record, {false, std::numeric_limits<float>::infinity()}), Failure);
}

}  // namespace
}  // namespace keldrim

namespace keldrim {
namespace {

// Rows of a path at velocity 1: every carry, from a negative start up to the last digits
// before the exponent form.
TEST(CellTextColumnTest, CountingUpOneARowGivesTheDigitsOfEachValue) {
  struct Run {
    float from;
    float to;
  };
  const std::vector<Run> runs = {{-12, 1005}, {99990, 100010}, {9999990, 9999999}};
  for (const Run& run : runs) {
    CellTextColumn column(0);
    for (float value = run.from; value <= run.to; value += 1) {
      std::string record;
      column.append(record, {false, value});
      ASSERT_EQ(record, std::to_string(static_cast<long>(value))) << value;
    }
  }
}

TEST(CellTextColumnTest, OnePastTheLastSevenDigitNumberTakesTheExponentForm) {
  CellTextColumn column(0);
  std::string record;
  column.append(record, {false, 9999999});
  column.append(record, {false, 1e7f});
  column.append(record, {false, 1e7f + 1});
  EXPECT_EQ(record, "99999991E+071E+07");
}

}  // namespace
}  // namespace keldrim

namespace keldrim {
namespace {

// A column keeps the text of its last value: any change of the value, however small and
// whichever sign, gives the new value's text, and the end marker between values leaves the
// kept text as it was.
TEST(CellTextColumnTest, AKeptTextIsRedoneForEveryChangeOfTheValue) {
  const std::vector<CellCase> cases = {
      {{false, 5}, "5"},
      {{false, 5.5f}, "5.5"},
      {{false, 5.5f}, "5.5"},
      {{false, 5.25f}, "5.25"},
      {{false, 5}, "5"},
      {{false, -5}, "-5"},
      // -5.00000095367431640625: seven digits, the last one a 1.
      {{false, -5.000001f}, "-5.000001"},
      {{false, 9}, "9"},
      {{true, 0}, "-2.5"},
      {{false, 9}, "9"},
      {{false, 10}, "10"},
      {{false, 99}, "99"},
      {{false, 100}, "100"},
      {{false, -0.0f}, "0"},
      {{false, 0}, "0"},
      {{false, -1}, "-1"},
      {{true, 0}, "-2.5"},
      {{true, 0}, "-2.5"},
      {{false, -1}, "-1"},
      {{false, -10}, "-10"},
  };
  CellTextColumn column(-2.5f);
  for (const CellCase& c : cases) {
    EXPECT_EQ(column.text(c.cell).view(), c.text) << c.cell.value;
  }
}

// Two columns keep texts of their own: the text of one is not touched by the other.
TEST(CellTextColumnTest, ColumnsKeepTheirOwnTexts) {
  CellTextColumn x(100);
  CellTextColumn y(-7);
  const CellText& first = x.text({false, 12});
  const CellText& second = y.text({false, 3456});
  EXPECT_EQ(first.view(), "12");
  EXPECT_EQ(second.view(), "3456");
  EXPECT_EQ(y.text({true, 0}).view(), "-7");
  EXPECT_EQ(x.text({false, 12}).view(), "12");
  EXPECT_EQ(x.text({true, 0}).view(), " 100");
}

}  // namespace
}  // namespace keldrim

namespace keldrim {
namespace {

// Rows of a path at velocity 1 towards smaller values: every borrow, down through zero into
// the negatives.
TEST(CellTextColumnTest, CountingDownOneARowGivesTheDigitsOfEachValue) {
  struct Run {
    float from;
    float to;
  };
  const std::vector<Run> runs = {{1005, -12}, {100010, 99990}, {9999999, 9999990}};
  for (const Run& run : runs) {
    CellTextColumn column(0);
    for (float value = run.from; value >= run.to; value -= 1) {
      ASSERT_EQ(column.text({false, value}).view(), std::to_string(static_cast<long>(value)))
          << value;
    }
  }
}

// Steps of one next to every other change a value can make: a step from a fraction, from a
// negative, from negative zero, to the exponent form, and around the end marker.
TEST(CellTextColumnTest, AStepOfOneFromAnyValueGivesItsOwnText) {
  const std::vector<CellCase> cases = {
      {{false, 4.5f}, "4.5"},     {{false, 5.5f}, "5.5"},         {{false, 6}, "6"},
      {{false, 7}, "7"},          {{true, 0}, "-20"},             {{false, 8}, "8"},
      {{false, 7}, "7"},          {{false, -0.0f}, "0"},          {{false, 1}, "1"},
      {{false, 0}, "0"},          {{false, -0.0f}, "0"},          {{false, -1}, "-1"},
      {{false, -2}, "-2"},        {{false, -1}, "-1"},            {{false, 0}, "0"},
      {{false, 9999998}, "9999998"}, {{false, 9999999}, "9999999"}, {{false, 1e7f}, "1E+07"},
      {{false, 9999999}, "9999999"}, {{false, 19}, "19"},          {{false, 20}, "20"},
      {{false, 21}, "21"},        {{false, 20}, "20"},            {{false, 19}, "19"},
  };
  CellTextColumn column(-20);
  for (const CellCase& c : cases) EXPECT_EQ(column.text(c.cell).view(), c.text) << c.cell.value;
}

}  // namespace
}  // namespace keldrim

namespace keldrim {
namespace {

// The text that a stepping word holds: its bytes up to its size, and nothing but zeros after.
std::string wordText(const SteppingText& text) {
  char bytes[8];
  const std::uint64_t word = text.word();
  std::memcpy(bytes, &word, sizeof bytes);
  for (std::size_t i = text.size(); i < sizeof bytes; ++i) EXPECT_EQ(bytes[i], '\0') << i;
  return std::string(bytes, text.size());
}

// Stretches at velocity 1 both ways over every carry, through zero and the minus sign, up to
// the last seven-digit numbers: each row's text is the value's digits, and the rows counted as
// of one length end where the text's length changes.
TEST(SteppingTextTest, EveryRowOfAStretchHasItsValuesDigits) {
  if constexpr (!SteppingText::kAvailable) {
    GTEST_SKIP() << "words are kept on little-endian machines";
  }
  struct Run {
    int from;
    int to;
  };
  const std::vector<Run> runs = {{-1005, 1005},      {1005, -1005},     {99990, 100010},
                                 {100010, 99990},    {-100010, -99990}, {-99990, -100010},
                                 {9999980, 9999999}, {-9999980, -9999999}, {0, -3},
                                 {0, 3},             {-1, 1},           {1, -1}};
  for (const Run& run : runs) {
    SCOPED_TRACE(std::to_string(run.from) + " to " + std::to_string(run.to));
    const int step = run.to > run.from ? 1 : -1;
    SteppingText text(static_cast<float>(run.from), static_cast<float>(step));
    std::int64_t sameLength = text.rowsOfThisLength();
    for (int value = run.from;; value += step) {
      const std::string expected = std::to_string(value);
      ASSERT_EQ(wordText(text), expected);
      ASSERT_GE(sameLength, 1);
      const std::string following = std::to_string(value + step);
      // The last row of its length is the one whose next text is longer or shorter.
      ASSERT_EQ(sameLength == 1, following.size() != expected.size()) << value;
      if (value == run.to) break;
      text.next();
      sameLength = sameLength == 1 ? text.rowsOfThisLength() : sameLength - 1;
    }
  }
}

TEST(SteppingTextTest, RowsOfOneLengthFromTheFirstRow) {
  struct Case {
    float value;
    float step;
    std::int64_t rows;
  };
  const std::vector<Case> cases = {
      {0, 1, 10},          {0, -1, 1},        {9, 1, 1},          {9, -1, 10},
      {10, -1, 1},         {10, 1, 90},       {-1, 1, 1},         {-1, -1, 9},
      {-9, 1, 9},          {-10, 1, 1},       {-10, -1, 90},      {-99, -1, 1},
      {1234567, 1, 8765433}, {-1234567, 1, 234568}, {-0.0f, 1, 10}, {5, -1, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SteppingText(c.value, c.step).rowsOfThisLength(), c.rows)
        << c.value << " step " << c.step;
  }
}

}  // namespace
}  // namespace keldrim
