#pragma once

#include <cstdint>
#include <string>

#include "preview/preview_record.h"

namespace keldrim {

// Where a record of the drawing goes on the page.
enum class RecordPlace {
  kNotDrawn,    // a record the page does not draw
  kBackground,  // a line before the first element record: shown at every step
  kNewStep,     // an element record that begins a step
  kSameStep,    // an element record or a line that belongs to the step before it
};

// Groups a drawing's records, in file order, into the steps of its animation: consecutive
// element records of one tag whose placement fields have the same texts make one step (a Bit
// Text frame's two records, an Icon frame's icons), and a line after the first element record
// belongs to the step of the element record before it (a Mondo Font frame's outline).
class StepGrouper {
 public:
  RecordPlace place(const PreviewRecord& record);

  // The steps begun so far.
  std::uint64_t stepCount() const { return stepCount_; }

 private:
  std::uint64_t stepCount_ = 0;
  RecordKind lastKind_ = RecordKind::kOther;
  std::string lastPlacement_;
};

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
