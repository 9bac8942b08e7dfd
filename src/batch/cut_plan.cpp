#include "batch/cut_plan.h"

#include <cstdio>
#include <string>

#include "animators/dispatch.h"
#include "drawing/element_kind.h"
#include "drawing/line_scan.h"
#include "platform/failure.h"

namespace keldrim {

namespace {

// The lines an element of this kind takes; a line with no known tag keeps the count before.
double elementLineCount(ElementKind kind, float iconCount, double before) {
  switch (kind) {
    case ElementKind::kIcon:
      return static_cast<double>(iconCount) + 1;
    case ElementKind::kBitText:
      return 4;
    case ElementKind::kMondoFont:
      return 6;
    case ElementKind::kNone:
      break;
  }
  return before;
}

std::string linesText(double count) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.0f", count);
  return std::string(digits) + (count == 1 ? " line" : " lines");
}

// Walks back over the drawing pass by pass; only offsets and counts are kept.
class Cutter {
 public:
  Cutter(Job& job, InputFile& drawing)
      : job_(job),
        drawing_(drawing),
        extent_(measureDrawing(drawing)),
        scanner_(drawing, extent_.logicalEnd),
        linesLeft_(extent_.lineCount),
        end_(extent_.logicalEnd) {}

  // One pass: the element at the end of what is left. Gives its line count; end() moves to
  // its start.
  std::uint64_t cutOne(std::uint64_t pass) {
    readLastTag();
    ElementKind kind = kindOfLastLine(lastTag_);
    settleIconCount(job_, kind);
    lines_ = elementLineCount(kind, job_.settings.iconCount, lines_);
    if (lines_ > static_cast<double>(linesLeft_)) {
      fail("Input past end of file: element " + std::to_string(pass) + " from the end of " +
           drawing_.name() + " takes " + linesText(lines_) + ", but " +
           linesText(static_cast<double>(linesLeft_)) + (linesLeft_ == 1 ? " is" : " are") +
           " left");
    }
    auto count = static_cast<std::uint64_t>(lines_);
    for (std::uint64_t k = 0; k < count; ++k) end_ = scanner_.lineStartBefore(end_);
    linesLeft_ -= count;
    return count;
  }

  std::uint64_t linesLeft() const { return linesLeft_; }
  std::uint64_t end() const { return end_; }

 private:
  // The detection keeps the last line it saw when nothing is left to read.
  void readLastTag() {
    if (linesLeft_ == 0) return;
    // Only the first three characters of a last line tell its kind.
    lastTag_ = scanner_.lineHead(scanner_.lineStartBefore(end_), end_, 3);
  }

  Job& job_;
  InputFile& drawing_;
  DrawingExtent extent_;
  LineScanner scanner_;
  std::uint64_t linesLeft_;
  std::uint64_t end_;
  std::string lastTag_;
  double lines_ = 0;
};

}  // namespace

CutPlan planCuts(Job& job, InputFile& drawing, std::uint64_t passes) {
  Cutter cutter(job, drawing);
  CutPlan plan;
  for (std::uint64_t pass = 1; pass <= passes; ++pass) {
    const std::uint64_t end = cutter.end();
    std::uint64_t count = cutter.cutOne(pass);
    plan.elementLines.push_back(count);
    plan.elementBytes.push_back(end - cutter.end());
    // An element of no lines leaves the drawing as it was, so every later pass would cut the
    // same empty block; that block is animated first and ends the run, so one is enough.
    if (count == 0) break;
  }
  plan.restLines = cutter.linesLeft();
  plan.elementsStart = cutter.end();
  return plan;
}

}  // namespace keldrim
