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

// Copies the drawing without its Icon element into `output` (a single animation; a batch
// copies nothing), captures the element's records, and writes the frames, two records each
// (one when n = 1), and the end record. Gives the number of frames.
std::uint64_t animateIcons(const Job& job, OutputFile& output);

}  // namespace keldrim
