#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "animators/job.h"

namespace keldrim {

// What follows the placement in each icon's frame record, kept end to end in one string: a
// group of a million icons costs the bytes of their tails and an offset each.
class IconTails {
 public:
  std::size_t size() const { return starts_.size() - 1; }
  std::string_view operator[](std::size_t k) const {
    return {bytes_.data() + starts_[k], starts_[k + 1] - starts_[k]};
  }
  // Room for tails of `bytes` bytes in all and `count` of them, asked for ahead so that the
  // tails are not copied as they grow.
  void reserve(std::size_t bytes, std::size_t count) {
    bytes_.reserve(bytes);
    starts_.reserve(count + 1);
  }
  void add(std::string_view tail) {
    bytes_ += tail;
    starts_.push_back(bytes_.size());
  }

 private:
  std::string bytes_;
  // Where each tail starts, and after them the end of the last one.
  std::vector<std::size_t> starts_{0};
};

// What the frames need of an Icon element of n icons and its end record.
struct IconCapture {
  // For icon k (0 is the first): a comma, its field 4, a comma, its field 5 (each written back
  // as a record field) and the line end.
  IconTails tails;
  // "ICO" and fields 2 to 5 of the last line, as a record.
  std::string endRecord;
  float x1 = 0;
  float y1 = 0;
  float x2 = 0;
  float y2 = 0;
};

// Copies the drawing without its Icon element to the output drawing (a single animation) or
// leaves the output empty (a batch), and captures the element's records.
IconCapture captureIcons(const Job& job);
// Appends the frames, two records each (one when n = 1), and the end record; gives the number
// of frames.
std::uint64_t writeIconFrames(const Job& job, const IconCapture& capture);
std::uint64_t animateIcons(Job& job);

}  // namespace keldrim
