/*
 * Places each record by those before it, so calls must follow file order.
 */
#include "preview/step_grouper.h"

namespace keldrim {

RecordPlace StepGrouper::place(const PreviewRecord& record) {
  if (record.kind == RecordKind::kLine) {
    // Leaves lastKind_ alone, so a matching element after a line continues the step.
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

}  // namespace keldrim
