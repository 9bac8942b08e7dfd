// The path of an element from its start to its end placement: the plan, and the position
// table handed out row by row.

#include "drawing/frame_planner.h"

#include <algorithm>
#include <cmath>

#include "drawing/number_text.h"
#include "platform/failure.h"

namespace keldrim {
namespace {

// numerator / denominator rounded to single precision. The quotient of a double by a float,
// rounded to double, can never land exactly halfway between two floats unless it is exact, so
// rounding it again to float gives the correctly rounded quotient.
float singleQuotient(double numerator, float denominator) {
  return static_cast<float>(numerator / static_cast<double>(denominator));
}

// The difference of two floats in double: exact unless one is more than 2^29 times the other.
double difference(float from, float to) {
  return static_cast<double>(to) - static_cast<double>(from);
}

float stepCountOf(std::span<const float> start, std::span<const float> end, float velocity,
                  ZeroSteps zeroSteps) {
  if (!(velocity > 0) || !std::isfinite(velocity))
    fail("arithmetic failure: a path needs a velocity above 0");
  double distance =
      std::max(std::fabs(difference(start[0], end[0])), std::fabs(difference(start[1], end[1])));
  float stepCount = singleQuotient(distance, velocity);
  if (!std::isfinite(stepCount))
    fail("arithmetic failure: the step count of the path is beyond single precision");
  if (stepCount == 0 && zeroSteps == ZeroSteps::kUseVelocity) stepCount = velocity;
  return stepCount;
}

float incrementOf(float start, float end, float stepCount, std::size_t coordinate) {
  double change = difference(start, end);
  std::string which = "coordinate " + std::to_string(coordinate + 1);
  if (change == 0 && stepCount == 0)
    fail("arithmetic failure: 0/0 in the increment of " + which +
         " (the start and end placements are the same)");
  float increment = singleQuotient(change, stepCount);
  if (!std::isfinite(increment))
    fail("arithmetic failure: the increment of " + which + " is beyond single precision");
  return increment;
}

// S = floor(stepCount) + 2, checked against the limit before it is worked out, so that a step
// count far beyond any whole number type cannot overflow.
std::int64_t lastRowOf(float stepCount, std::int64_t maxRows) {
  if (!(static_cast<double>(stepCount) < static_cast<double>(maxRows - 1)))
    fail("the path needs more than " + std::to_string(maxRows) +
         " frames, more than the position table can hold");
  return static_cast<std::int64_t>(std::floor(stepCount)) + 2;
}

}  // namespace

FramePlan planFrames(std::span<const float> start, std::span<const float> end, float velocity,
                     ZeroSteps zeroSteps, std::int64_t maxRows) {
  std::size_t coordinates = std::min(start.size(), end.size());
  if (coordinates < 2) fail("a frame plan needs the x and y of the placement point");
  FramePlan plan;
  plan.stepCount = stepCountOf(start, end, velocity, zeroSteps);
  for (std::size_t c = 0; c < coordinates; ++c)
    plan.increments.push_back(incrementOf(start[c], end[c], plan.stepCount, c));
  plan.lastRow = lastRowOf(plan.stepCount, maxRows);
  return plan;
}

PositionTable::PositionTable(const FramePlan& plan, std::span<const float> start,
                             std::span<const float> end, int markedRows)
    : lastRow_(plan.lastRow),
      markedFrom_(std::max<std::int64_t>(1, plan.lastRow - markedRows + 1)) {
  std::size_t coordinates = std::min({plan.increments.size(), start.size(), end.size()});
  for (std::size_t c = 0; c < coordinates; ++c) {
    bool moving = end[c] != start[c];
    columns_.push_back({start[c], end[c], plan.increments[c], moving, moving, start[c]});
  }
}

}  // namespace keldrim
