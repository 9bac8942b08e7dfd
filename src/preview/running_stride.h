#pragma once

#include <cstdint>

namespace keldrim {

// The same choice over items whose number is not known beforehand, offered one at a time: the
// stride doubles whenever the items taken at it would be more than `limit`. What it takes holds
// the choice StrideSample makes of all the items once they are known, for that limit or a
// smaller one; after a doubling, the items taken before that are off the new stride leave it.
class RunningStride {
 public:
  explicit RunningStride(std::uint64_t limit = 1) : limit_(limit < 1 ? 1 : limit) {}

  // Whether the next item is taken; doubled() tells whether taking it doubled the stride.
  bool take() {
    const bool taken = seen_ % stride_ == 0;
    doubled_ = taken && seen_ / stride_ + 1 > limit_;
    if (doubled_) stride_ *= 2;
    ++seen_;
    return taken;
  }
  bool doubled() const { return doubled_; }
  std::uint64_t seen() const { return seen_; }
  std::uint64_t stride() const { return stride_; }

 private:
  std::uint64_t limit_;
  std::uint64_t stride_ = 1;
  std::uint64_t seen_ = 0;
  bool doubled_ = false;
};

}  // namespace keldrim
