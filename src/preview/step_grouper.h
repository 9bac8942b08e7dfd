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

}  // namespace keldrim
