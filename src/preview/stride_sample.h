#pragma once

#include <cstdint>

namespace keldrim {

// An evenly spaced choice of at most `limit` (1 or more) of `total` items: every item, or every
// second, every fourth and so on, from the first, with the shortest such stride that keeps no
// more than `limit`.
class StrideSample {
 public:
  StrideSample(std::uint64_t total, std::uint64_t limit);

  bool sampled() const { return stride_ > 1; }
  std::uint64_t stride() const { return stride_; }
  std::uint64_t keptCount() const { return total_ / stride_ + (total_ % stride_ != 0); }
  bool keeps(std::uint64_t index) const { return index % stride_ == 0; }

 private:
  std::uint64_t total_;
  std::uint64_t stride_ = 1;
};

}  // namespace keldrim
