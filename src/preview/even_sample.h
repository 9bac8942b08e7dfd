#pragma once

#include <cstdint>

namespace keldrim {

// An even choice of at most `limit` (2 or more) of `total` items, taken in order: all of them
// when there are no more than `limit`, otherwise `limit` items evenly spread, the first and the
// last among them.
class EvenSample {
 public:
  EvenSample(std::uint64_t total, std::uint64_t limit);

  bool sampled() const { return total_ > limit_; }
  std::uint64_t keptCount() const { return sampled() ? limit_ : total_; }
  // Whether the item at `index` is kept; asked for every index from 0 up, in order.
  bool keeps(std::uint64_t index);

 private:
  // The index of the k-th kept item: floor(k (total - 1) / (limit - 1)), without overflow.
  std::uint64_t keptIndex(std::uint64_t k) const;

  std::uint64_t total_;
  std::uint64_t limit_;
  std::uint64_t nextKept_ = 0;  // k of the next kept item
};

}  // namespace keldrim
