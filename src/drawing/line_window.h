#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace keldrim {

// The last k lines read from a drawing, oldest first. Taking a line in drops the oldest; a slot
// that no line has reached yet holds the empty text. Slots keep their storage, so taking a line
// in copies its bytes without allocating once the slots have grown.
class LineWindow {
 public:
  explicit LineWindow(std::size_t depth) : slots_(depth) {}

  std::size_t depth() const { return slots_.size(); }
  // Slot 1 is the oldest, slot depth() the newest.
  const std::string& slot(std::size_t number) const {
    return slots_[(oldest_ + number - 1) % slots_.size()];
  }
  const std::string& oldest() const { return slot(1); }
  // Drops the oldest line and keeps `line` as the newest.
  void take(std::string_view line) {
    slots_[oldest_].assign(line.data(), line.size());
    oldest_ = (oldest_ + 1) % slots_.size();
  }

 private:
  std::vector<std::string> slots_;
  std::size_t oldest_ = 0;
};

}  // namespace keldrim
