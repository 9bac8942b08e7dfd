#include "drawing/line_window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace keldrim::testing {
namespace {

// Slot k's text, number and start, for k from 1 to the depth.
struct Slots {
  std::vector<std::string> texts;
  std::vector<std::uint64_t> numbers;
  std::vector<std::uint64_t> starts;
  bool operator==(const Slots&) const = default;
};

Slots slotsOf(const LineWindow& window) {
  Slots slots;
  for (std::size_t k = 1; k <= window.depth(); ++k) {
    slots.texts.push_back(window.slot(k));
    slots.numbers.push_back(window.number(k));
    slots.starts.push_back(window.start(k));
  }
  return slots;
}

// Lines "L1", "L2", ... each three bytes after the one before.
LineWindow windowAfter(std::size_t depth, int lines) {
  LineWindow window(depth);
  for (int n = 1; n <= lines; ++n)
    window.take("L" + std::to_string(n), static_cast<std::uint64_t>(n),
                static_cast<std::uint64_t>(3 * (n - 1)));
  return window;
}

TEST(LineWindow, TheSlotsNoLineReachedComeFirstAndStayEmpty) {
  const LineWindow window = windowAfter(4, 2);
  EXPECT_EQ(window.size(), 2u);
  EXPECT_EQ(slotsOf(window), (Slots{{"", "", "L1", "L2"}, {0, 0, 1, 2}, {0, 0, 0, 3}}));
}

TEST(LineWindow, EachLineTakenInDropsTheOldest) {
  const LineWindow window = windowAfter(3, 7);
  EXPECT_EQ(window.size(), 3u);
  EXPECT_EQ(slotsOf(window), (Slots{{"L5", "L6", "L7"}, {5, 6, 7}, {12, 15, 18}}));
}

// The cutting of a batch asks for a window as deep as the lines it may need, which can be far
// more than the drawing has: it holds only what was taken in.
TEST(LineWindow, AWindowDeeperThanTheDrawingHoldsOnlyItsLines) {
  LineWindow window(std::size_t{1} << 40);
  window.take("ICO", 1, 0);
  EXPECT_EQ(window.size(), 1u);
  EXPECT_EQ(window.slot(window.depth()), "ICO");
  EXPECT_EQ(window.slot(1), "");
}

TEST(LineWindow, AWindowOfNoSlotsKeepsNothing) {
  LineWindow window(0);
  window.take("L1", 1, 0);
  EXPECT_EQ(window.size(), 0u);
}

}  // namespace
}  // namespace keldrim::testing
