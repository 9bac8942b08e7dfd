/*
 * Decides each record's place from the element before it, and which items a crowded page keeps.
 * Both classes carry state from call to call, so each serves one pass, in file order.
 */
#include "preview/step_grouping.h"

namespace keldrim {

RecordPlace StepGrouper::place(const PreviewRecord& record) {
  if (record.kind == RecordKind::kLine) {
    return stepCount_ == 0 ? RecordPlace::kBackground : RecordPlace::kSameStep;
  }
  if (!record.isElement()) return RecordPlace::kNotDrawn;
  if (stepCount_ != 0 && record.kind == lastKind_ && record.placement == lastPlacement_) {
    return RecordPlace::kSameStep;
  }
  ++stepCount_;
  lastKind_ = record.kind;
  lastPlacement_ = record.placement;
  return RecordPlace::kNewStep;
}

EvenSample::EvenSample(std::uint64_t total, std::uint64_t limit) : total_(total), limit_(limit) {}

std::uint64_t EvenSample::keptIndex(std::uint64_t k) const {
  const std::uint64_t span = total_ - 1;
  const std::uint64_t parts = limit_ - 1;
  // For 11 items and a limit of 4, k from 0 to 3 gives 0, 3, 6 and 10.
  return k * (span / parts) + k * (span % parts) / parts;
}

bool EvenSample::keeps(std::uint64_t index) {
  if (!sampled()) return true;
  if (nextKept_ >= limit_ || keptIndex(nextKept_) != index) return false;
  ++nextKept_;
  return true;
}

}  // namespace keldrim
