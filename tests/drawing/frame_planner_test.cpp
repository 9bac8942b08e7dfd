/*
 * Checks the path arithmetic of planFrames and the rows that PositionTable then hands out.
 * planFrames turns two placements and a velocity into a step count, an increment for each
 * coordinate and the last row S, or fails. PositionTable walks that plan row by row, and a cell
 * holds either a running value or the end marker, whose text comes from the end placement. The
 * tests drain a table through nextRow and compare texts, so planning, stepping and text form are
 * checked together. Separate tests cover the limits of single precision and of the table's length.
 */
#include "drawing/frame_planner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "support/failure_cause.h"
#include "support/written_texts.h"

namespace keldrim {
namespace {

using testing::tableCellText;

using Texts = std::vector<std::string>;

// The largest S allowed for the Mondo Font plans; a plan of exactly this many rows still passes.
constexpr std::int64_t kMondoRows = 1819;
// The row limit for the other plans, high enough that only the tests of very long paths come near
// it.
constexpr std::int64_t kLongPathRows = 10'000'000;

// The texts of every frame, one list per coordinate, rows 1 to S.
std::vector<Texts> frameTexts(const FramePlan& plan, const std::vector<float>& start,
                              const std::vector<float>& end, int markedRows) {
  // The table needs the same start and end that the plan was made from, as the plan is only asked
  // here for its steps and rows.
  PositionTable table(plan, start, end, markedRows);
  // nextRow fills this row in place, so it needs one cell for each coordinate before the first
  // call.
  std::vector<TableCell> row(start.size());
  std::vector<Texts> columns(start.size());
  // nextRow returns false once row S has been given, so the length of a column is also a check on
  // S. The end value goes along with each cell because a marked cell takes its text from there.
  while (table.nextRow(row))
    for (std::size_t c = 0; c < row.size(); ++c)
      columns[c].push_back(tableCellText(row[c], end[c]));
  return columns;
}

Texts repeated(const std::string& text, int times) {
  return Texts(times, text);
}

Texts joined(std::initializer_list<Texts> parts) {
  Texts all;
  for (const Texts& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Both ends are included when the step lands on `to`: 0 to 30 by 3 gives 11 texts. The sign of the
// step picks the comparison, and a step of 0 must not be passed.
Texts wholeNumbers(int from, int to, int step) {
  Texts texts;
  for (int v = from; step > 0 ? v <= to : v >= to; v += step) texts.push_back(std::to_string(v));
  return texts;
}

// The plan itself is dropped; only the text of the failure matters.
std::string failureOf(const std::vector<float>& start, const std::vector<float>& end,
                      float velocity, ZeroSteps zeroSteps, std::int64_t maxRows) {
  return testing::causeOf([&] { planFrames(start, end, velocity, zeroSteps, maxRows); });
}

// The step count is the longer of the distances in x and y, divided by the velocity, and S is its
// whole part plus 2. From 100 to 130 at velocity 10 that is 3 steps and S = 5: 100, 110, 120, 130
// and the marked end. Moving values are floored, so 10.5 is written 10, but a first coordinate
// that stays keeps its fraction. `columns` has one list per coordinate, each with S texts.
struct PathCase {
  const char* what;
  std::vector<float> start;
  std::vector<float> end;
  float velocity;
  float stepCount;
  std::int64_t lastRow;
  std::vector<Texts> columns;
};

// Bit Text and Icon paths: x and y, six marked rows, no movement is a failure.
// clang-format off
const std::vector<PathCase> kTwoCoordinatePaths = {
    {"worked example", {100, 50}, {130, 50}, 10, 3, 5,
     {{"100", "110", "120", "130", " 130"}, repeated("50", 5)}},
    {"velocity above the distance", {0, 0}, {5, 0}, 10, 0.5f, 2,
     {{"0", " 5"}, {"0", "0"}}},
    {"diagonal towards smaller x", {100, 100}, {70, 130}, 10, 3, 5,
     {{"100", "90", "80", "70", " 70"}, {"100", "110", "120", "130", " 130"}}},
    {"only x fixed: its start value, then the marked rows", {10.5f, 0}, {10.5f, 100}, 10, 10, 12,
     {joined({repeated("10.5", 6), repeated(" 10.5", 6)}),
      joined({wholeNumbers(0, 100, 10), {" 100"}})}},
    {"moving start with a fraction is floored", {10.5f, 0}, {40.5f, 0}, 10, 3, 5,
     {{"10", "20", "30", "40", " 40.5"}, repeated("0", 5)}},
    {"running y passes its end value a row early", {0, 0}, {30, 1}, 3, 10, 12,
     {joined({wholeNumbers(0, 30, 3), {" 30"}}), joined({repeated("0", 10), {" 1", " 1"}})}},
    {"fewer than six rows: the marking covers them all", {7, 0}, {7, 10}, 10, 1, 3,
     {repeated(" 7", 3), {"0", "10", " 10"}}},
    {"two rows, both marked", {7, 0}, {7, 5}, 10, 0.5f, 2, {{" 7", " 7"}, {"0", " 5"}}},
    {"a real -1 stays a value", {-1, 0}, {9, 0}, 5, 2, 4, {{"-1", "4", "9", " 9"}, repeated("0", 4)}},
    {"a floor of -1 stays a value", {-0.5f, 0}, {1.5f, 0}, 1, 2, 4,
     {{"-1", "0", "1", " 1.5"}, repeated("0", 4)}},
    {"negative coordinates keep their minus sign", {-30, -10}, {0, -40}, 10, 3, 5,
     {{"-30", "-20", "-10", "0", " 0"}, {"-10", "-20", "-30", "-40", "-40"}}},
    {"as far along x as along y", {0, 0}, {-20, 20}, 10, 2, 4,
     {{"0", "-10", "-20", "-20"}, {"0", "10", "20", " 20"}}},
    {"velocity with a fraction", {0, 0}, {5, 0}, 2.5f, 2, 4,
     {{"0", "2", "5", " 5"}, repeated("0", 4)}},
};
// clang-format on

TEST(FramePlanner, TwoCoordinatePaths) {
  for (const PathCase& c : kTwoCoordinatePaths) {
    // With kFail a placement that stays where it is would be refused, so each path in this list
    // moves in x or y.
    FramePlan plan = planFrames(c.start, c.end, c.velocity, ZeroSteps::kFail, kLongPathRows);
    EXPECT_EQ(plan.stepCount, c.stepCount) << c.what;
    EXPECT_EQ(plan.lastRow, c.lastRow) << c.what;
    // Six marked rows touch only an x that does not move. With S = 12 its first 6 rows hold the
    // value and the last 6 the marker; with S = 3 or 2 all its rows are marked.
    EXPECT_EQ(frameTexts(plan, c.start, c.end, 6), c.columns) << c.what;
  }
}

// The step count is 30 / 3 = 10, so y grows by 1 / 10, stored as the single nearest to 0.1. Added
// up ten times in single precision it comes out just above 1, which is why the running y in the
// list above reaches its marker in row 11 and not 12. A coordinate that stays gets an increment of
// exactly 0.
TEST(FramePlanner, IncrementsAreRoundedToSinglePrecision) {
  FramePlan plan = planFrames(std::vector<float>{0, 0}, std::vector<float>{30, 1}, 3,
                              ZeroSteps::kFail, kLongPathRows);
  EXPECT_EQ(plan.increments, (std::vector<float>{3, 0.1f}));
  FramePlan fixed = planFrames(std::vector<float>{100, 50}, std::vector<float>{130, 50}, 10,
                               ZeroSteps::kFail, kLongPathRows);
  EXPECT_EQ(fixed.increments, (std::vector<float>{10, 0}));
}

// Mondo Font paths: eight coordinates, only row S marked, no movement of P1 takes the velocity.
// clang-format off
const std::vector<PathCase> kMondoPaths = {
    {"worked example, all four points moving", {100, 50, 200, 50, 200, 80, 100, 80},
     {130, 50, 230, 50, 230, 80, 130, 80}, 10, 3, 5,
     {{"100", "110", "120", "130", " 130"}, repeated("50", 5),
      {"200", "210", "220", "230", " 230"}, repeated("50", 5),
      {"200", "210", "220", "230", " 230"}, repeated("80", 5),
      {"100", "110", "120", "130", " 130"}, repeated("80", 5)}},
    {"P1 does not move: the step count is the velocity", {10, 20, 0, 0, 0, 0, 0, 0},
     {10, 20, 30, 0, 0, -6, 0, 0}, 3, 3, 5,
     {{"10", "10", "10", "10", " 10"}, repeated("20", 5), {"0", "10", "20", "30", " 30"},
      repeated("0", 5), repeated("0", 5), {"0", "-2", "-4", "-6", "-6"}, repeated("0", 5),
      repeated("0", 5)}},
    {"nothing moves", {1, 2, 3, 4, 5, 6, 7, 8.5f}, {1, 2, 3, 4, 5, 6, 7, 8.5f}, 2.5f, 2.5f, 4,
     {{"1", "1", "1", " 1"}, repeated("2", 4), repeated("3", 4), repeated("4", 4),
      repeated("5", 4), repeated("6", 4), repeated("7", 4), repeated("8.5", 4)}},
};
// clang-format on

TEST(FramePlanner, MondoFontPaths) {
  for (const PathCase& c : kMondoPaths) {
    // Only the first point sets the step count. In the second case another point moves by 30 at
    // velocity 3, which would be 10 steps, yet the count is 3, the velocity itself, because the
    // first point stays. The other coordinates are then spread over those 3 steps: 0, 10, 20, 30.
    FramePlan plan = planFrames(c.start, c.end, c.velocity, ZeroSteps::kUseVelocity, kMondoRows);
    EXPECT_EQ(plan.stepCount, c.stepCount) << c.what;
    EXPECT_EQ(plan.lastRow, c.lastRow) << c.what;
    // With one marked row a first coordinate that stays is marked in row S alone. The other
    // coordinates that stay are never marked, so 8.5 is written without the leading blank.
    EXPECT_EQ(frameTexts(plan, c.start, c.end, 1), c.columns) << c.what;
  }
}

// y from 300 to 301 over 640 steps: at 300 the float sum grows by less than 1/640 a step, so
// the running value would still be below 301 after row S. The table stops at row S.
TEST(PositionTable, NeverHandsOutARowAfterS) {
  std::vector<float> start{0, 300};
  std::vector<float> end{640, 301};
  FramePlan plan = planFrames(start, end, 1, ZeroSteps::kFail, kLongPathRows);
  // 640 steps plus 2. The test stops here if this fails, since the columns below are built for
  // exactly this length.
  ASSERT_EQ(plan.lastRow, 642);
  std::vector<Texts> columns = frameTexts(plan, start, end, 6);
  EXPECT_EQ(columns[0], joined({wholeNumbers(0, 640, 1), {" 640"}}));
  // The sum stays below 301 to the end, so it is floored to 300 in each row and no marker appears
  // in this column.
  EXPECT_EQ(columns[1], repeated("300", 642));
}

// Far from 0 an increment of 0.002 no longer changes the running value at all.
TEST(PositionTable, RunningValueThatNoLongerGrowsStopsAtS) {
  // 16777216 is 2 to the 24th, above which neighbouring singles are 2 apart, so adding 0.002 gives
  // the same number back. The increment is that small because y, with its distance of 1000, sets
  // the step count: 2 / 1000.
  std::vector<float> start{16777216, 0};
  std::vector<float> end{16777218, 1000};
  FramePlan plan = planFrames(start, end, 1, ZeroSteps::kFail, kLongPathRows);
  PositionTable table(plan, start, end, 6);
  EXPECT_EQ(table.lastRow(), 1002);
  std::vector<TableCell> row(2);
  std::int64_t rows = 0;
  while (table.nextRow(row)) {
    ++rows;
    // x never passes its end value, so no marker comes from there. The six marked rows do not
    // apply either, because its start and end differ and it counts as moving.
    EXPECT_FALSE(row[0].endMarker) << "row " << rows;
    EXPECT_EQ(row[0].value, 16777216.0f) << "row " << rows;
  }
  EXPECT_EQ(rows, 1002);
  // The loop has already seen the end once; asking again must give false again and not start over.
  EXPECT_FALSE(table.nextRow(row));
}

// A coordinate may truly be -1, so code that reads a cell has to look at endMarker and must not
// take a special number for the end.
TEST(PositionTable, MarkerIsAFlagApartFromTheValue) {
  std::vector<float> start{-1, 0};
  std::vector<float> end{1, 0};
  FramePlan plan = planFrames(start, end, 1, ZeroSteps::kFail, kLongPathRows);
  PositionTable table(plan, start, end, 6);
  std::vector<TableCell> row(2);
  ASSERT_TRUE(table.nextRow(row));
  EXPECT_FALSE(row[0].endMarker);
  EXPECT_EQ(row[0].value, -1.0f);
}

// A marked cell ignores its own value and writes the end value with a blank in the place of the
// sign, and without a zero before the point: 0.5 gives " .5". An unmarked cell ignores the end
// value, here 7, and has no leading blank. Minus zero is written "0", so a running value that
// lands on it leaves no stray sign.
TEST(TableCellText, MarkerGivesTheStandardFormOfTheEndValue) {
  EXPECT_EQ(tableCellText({true, 0}, 130), " 130");
  EXPECT_EQ(tableCellText({true, 0}, -5), "-5");
  EXPECT_EQ(tableCellText({true, 0}, 0.5f), " .5");
  EXPECT_EQ(tableCellText({false, 130}, 7), "130");
  EXPECT_EQ(tableCellText({false, -1}, 7), "-1");
  EXPECT_EQ(tableCellText({false, -0.0f}, 7), "0");
  EXPECT_EQ(tableCellText({false, 10.5f}, 7), "10.5");
}

// No distance means a step count of 0, and the increment of x becomes 0 / 0. Only kFail reports
// this; kUseVelocity puts the velocity in place of the count. Coordinates are numbered from 1 in
// the cause.
TEST(FramePlanner, PlacementThatDoesNotMoveIsZeroByZero) {
  EXPECT_EQ(failureOf({5, 5}, {5, 5}, 10, ZeroSteps::kFail, kLongPathRows),
            "arithmetic failure: 0/0 in the increment of coordinate 1 (the start and end "
            "placements are the same)");
}

// The smallest single above 0, divided by 10, rounds to 0. The placement does move, so the
// increment is that distance divided by 0, which is infinite, and the cause differs from the one
// for 0/0.
TEST(FramePlanner, StepCountThatRoundsToZeroGivesAnInfiniteIncrement) {
  float tiny = std::numeric_limits<float>::denorm_min();
  EXPECT_EQ(failureOf({0, 0}, {tiny, 0}, 10, ZeroSteps::kFail, kLongPathRows),
            "arithmetic failure: the increment of coordinate 1 is beyond single precision");
}

// Both placements fit in a single, but the distance between them, 6e38, is above the largest one,
// about 3.4e38.
TEST(FramePlanner, StepCountBeyondSinglePrecisionFails) {
  EXPECT_EQ(failureOf({-3e38f, 0}, {3e38f, 0}, 1, ZeroSteps::kFail, kLongPathRows),
            "arithmetic failure: the step count of the path is beyond single precision");
}

TEST(FramePlanner, VelocityMustBeAboveZero) {
  // NaN compares false with everything, so a test for "0 or below" would let it through; the
  // velocity has to be shown to be above 0.
  for (float velocity : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    EXPECT_EQ(failureOf({0, 0}, {10, 0}, velocity, ZeroSteps::kUseVelocity, kMondoRows),
              "arithmetic failure: a path needs a velocity above 0")
        << velocity;
}

TEST(FramePlanner, PlanLongerThanTheTableAllowsFails) {
  // Step count 1817 gives S = 1819, the most a Mondo Font table holds; 1818 is one too many.
  EXPECT_EQ(planFrames(std::vector<float>{0, 0}, std::vector<float>{1817, 0}, 1,
                       ZeroSteps::kUseVelocity, kMondoRows)
                .lastRow,
            1819);
  // The half step is cut off before the 2 is added: 1817.5 gives 1817 + 2 = 1819, which still
  // fits.
  EXPECT_EQ(planFrames(std::vector<float>{0, 0}, std::vector<float>{1817.5f, 0}, 1,
                       ZeroSteps::kUseVelocity, kMondoRows)
                .lastRow,
            1819);
  EXPECT_EQ(failureOf({0, 0}, {1818, 0}, 1, ZeroSteps::kUseVelocity, kMondoRows),
            "the path needs more than 1819 frames, more than the position table can hold");
  // Nothing moves here, so the velocity of 1e30 becomes the step count and the limit has to catch
  // it on this way too.
  EXPECT_EQ(failureOf({5, 5}, {5, 5}, 1e30f, ZeroSteps::kUseVelocity, kMondoRows),
            "the path needs more than 1819 frames, more than the position table can hold");
  // A step count far beyond every whole number type is refused before S is worked out.
  EXPECT_EQ(failureOf({0, 0}, {3e38f, 0}, 1, ZeroSteps::kFail, kLongPathRows),
            "the path needs more than 10000000 frames, more than the position table can hold");
  // 9999998 + 2 meets the limit exactly. The distance is below 2 to the 24th, so a single holds it
  // without rounding.
  EXPECT_EQ(planFrames(std::vector<float>{0, 0}, std::vector<float>{9999998, 0}, 1,
                       ZeroSteps::kFail, kLongPathRows)
                .lastRow,
            10'000'000);
}

}  // namespace
}  // namespace keldrim

namespace keldrim {
namespace {

using testing::tableCellText;

struct PlacementCase {
  const char* what;
  std::vector<float> start;
  std::vector<float> end;
  float velocity;
  std::vector<std::string> cells;  // "x y" a row; "*" for the end marker
};

// to_string gives six decimals, "110.000000", and the cut at the point leaves "110". This drops
// the fraction and does not floor it, which is enough for the whole values of these cases.
std::string cellOf(TableCell cell) {
  if (cell.endMarker) return "*";
  std::string text = std::to_string(cell.value);
  return text.substr(0, text.find('.'));
}

// The rows of the placement point, as the frames of two coordinates take them: the marker
// after the interpolation, the marked x of the last six rows, the fixed y unmarked.
TEST(PositionTable, PlacementRowsCarryTheCellsOfBothCoordinates) {
  // In the last case 70 / 10 gives 7 steps and S = 9, so x keeps its value for 9 - 6 = 3 rows
  // before the marker takes over. In the second, S = 4 is less than six and x is marked from the
  // first row.
  const std::vector<PlacementCase> cases = {
      {"x moves, y stays",
       {100, 50},
       {130, 50},
       10,
       {"100 50", "110 50", "120 50", "130 50", "* 50"}},
      {"x stays and is marked, y moves", {7, 0}, {7, 20}, 10, {"* 0", "* 10", "* 20", "* *"}},
      {"both move towards smaller values",
       {100, 100},
       {70, 130},
       10,
       {"100 100", "90 110", "80 120", "70 130", "* *"}},
      {"x stays for more than the marked rows",
       {7, 0},
       {7, 70},
       10,
       {"7 0", "7 10", "7 20", "* 30", "* 40", "* 50", "* 60", "* 70", "* *"}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.what);
    const FramePlan plan = planFrames(c.start, c.end, c.velocity, ZeroSteps::kFail, 1000);
    PositionTable table(plan, c.start, c.end, 6);
    std::vector<std::string> cells;
    std::vector<TableCell> row(2);
    while (table.nextRow(row)) cells.push_back(cellOf(row[0]) + " " + cellOf(row[1]));
    // Comparing the whole list also checks the number of rows, so a row too many or too few fails
    // here.
    EXPECT_EQ(cells, c.cells);
    EXPECT_FALSE(table.nextRow(row));
  }
}

}  // namespace
}  // namespace keldrim
