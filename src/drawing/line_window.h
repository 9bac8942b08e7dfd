#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keldrim {

// The last k lines read from a drawing, oldest first, each with its number in the drawing.
// Taking a line in drops the oldest; a slot that no line has reached yet holds the empty text
// and the number 0. Slots keep their storage, so taking a line
// in copies its bytes without allocating once the slots have grown.
class LineWindow {
 public:
  explicit LineWindow(std::size_t depth) : slots_(depth), numbers_(depth, 0) {}

  // Slot 1 is the oldest, the slot of the window's depth the newest.
  const std::string& slot(std::size_t number) const {
    return slots_[(oldest_ + number - 1) % slots_.size()];
  }
  // The number in the drawing of the line in a slot, counted from 1; 0 for an empty slot.
  std::uint64_t number(std::size_t slot) const {
    return numbers_[(oldest_ + slot - 1) % slots_.size()];
  }
  // Drops the oldest line and keeps `line`, the drawing's line `number`, as the newest.
  void take(std::string_view line, std::uint64_t number) {
    slots_[oldest_].assign(line.data(), line.size());
    numbers_[oldest_] = number;
    oldest_ = (oldest_ + 1) % slots_.size();
  }

 private:
  std::vector<std::string> slots_;
  std::vector<std::uint64_t> numbers_;
  std::size_t oldest_ = 0;
};

}  // namespace keldrim
