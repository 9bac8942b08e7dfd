#include "drawing/cell_text.h"

#include <gtest/gtest.h>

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
