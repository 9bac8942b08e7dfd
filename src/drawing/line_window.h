#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace keldrim {

// The last k lines read from a drawing, oldest first, each with its number in the drawing and
// the offset where it starts there. Taking a line in drops the oldest; a slot that no line has
// reached yet holds the empty text and the number 0. The slots are made as lines come, so a
// window deeper than the drawing costs only the lines it has; they keep their storage, so
// taking a line in copies its bytes without allocating once the slots have grown.
class LineWindow {
 public:
  explicit LineWindow(std::size_t depth) : depth_(depth) {}

  std::size_t depth() const { return depth_; }
  // How many slots hold a line: the lines taken in, at most depth().
  std::size_t size() const { return lines_.size(); }
  // Slot 1 is the oldest, slot depth() the newest.
  const std::string& slot(std::size_t number) const { return lineIn(number).text; }
  // The number in the drawing of the line in a slot, counted from 1; 0 for an empty slot.
  std::uint64_t number(std::size_t slot) const { return lineIn(slot).number; }
  // Where the line in a slot starts in the drawing; 0 for an empty slot.
  std::uint64_t start(std::size_t slot) const { return lineIn(slot).start; }
  // Drops the oldest line and keeps `line`, the drawing's line `number`, which starts at
  // offset `start`, as the newest.
  void take(std::string_view line, std::uint64_t number, std::uint64_t start = 0) {
    if (Line* oldest = makeRoom()) {
      oldest->text.assign(line.data(), line.size());
      oldest->number = number;
      oldest->start = start;
    }
  }
  // The same for a line whose text is made already: it is kept as it is, not copied.
  void takeMade(std::string&& line, std::uint64_t number, std::uint64_t start = 0) {
    if (Line* oldest = makeRoom()) *oldest = {std::move(line), number, start};
  }
  // Gives the text of a slot away, which then holds the empty text: a long line that has served
  // is not kept beside what is made from it.
  std::string release(std::size_t number) {
    std::string text;
    const std::size_t empty = depth_ - lines_.size();
    if (number > empty) text.swap(lines_[(oldest_ + number - empty - 1) % lines_.size()].text);
    return text;
  }

 private:
  struct Line {
    std::string text;
    std::uint64_t number = 0;
    std::uint64_t start = 0;
  };

  // The line that the newest takes the place of (a new one while the slots are not all
  // filled), now counted as the newest; none in a window of no depth.
  Line* makeRoom() {
    if (depth_ == 0) return nullptr;
    if (lines_.size() < depth_) return &lines_.emplace_back();
    Line& oldest = lines_[oldest_];
    oldest_ = oldest_ + 1 == lines_.size() ? 0 : oldest_ + 1;
    return &oldest;
  }

  // The line in slot `number`; the slots before the first line taken in are empty.
  const Line& lineIn(std::size_t number) const {
    static const Line kEmpty;
    const std::size_t empty = depth_ - lines_.size();
    if (number <= empty) return kEmpty;
    return lines_[(oldest_ + number - empty - 1) % lines_.size()];
  }

  std::size_t depth_;
  std::vector<Line> lines_;
  std::size_t oldest_ = 0;  // the oldest line, once every slot holds one
};

}  // namespace keldrim
