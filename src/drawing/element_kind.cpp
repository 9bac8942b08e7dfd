#include "drawing/element_kind.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "drawing/line_scan.h"
#include "platform/answer.h"
#include "platform/failure.h"

namespace keldrim {

ElementKind kindOfLastLine(std::string_view lastLine) {
  // Only the very last line of a drawing may carry its tag in lower case.
  std::string_view tag = lastLine.substr(0, 3);
  if (tag == "BIT" || tag == "bit") return ElementKind::kBitText;
  if (tag == "ICO" || tag == "ico") return ElementKind::kIcon;
  if (tag == "MON" || tag == "mon") return ElementKind::kMondoFont;
  return ElementKind::kNone;
}

bool isSettledCount(float count) {
  return std::isfinite(count) && count >= 1 && std::floor(count) == count;
}

void settleIconCount(Job& job) {
  if (!job.asksQuestions && !isSettledCount(job.settings.iconCount)) {
    fail("the drawing ends with a group of icons: give their number with --icons N");
  }
  // A fraction or a value below 1 would never pass, so it is asked for like a missing count.
  while (!isSettledCount(job.settings.iconCount)) {
    job.console.write("How many icons ");
    job.settings.iconCount = readNumberAnswer(job.console);
  }
}

namespace {

// The first three bytes of the drawing's last line are all that decide its kind: the drawing is
// scanned once in large pieces for its logical end, and its last line is found from there. A
// drawing with any byte before its logical end has at least one line.
std::string lastLineTag(Job& job) {
  InputFile drawing = openInput(job);
  const std::uint64_t logicalEnd = findLogicalEnd(drawing);
  job.inputLogicalEnd = logicalEnd;
  if (logicalEnd == 0) return std::string();
  LineScanner scanner(drawing, logicalEnd);
  const std::uint64_t start = scanner.lineStartBefore(logicalEnd);
  return scanner.lineHead(start, logicalEnd, 3);
}

}  // namespace

ElementKind detectElementKind(Job& job) {
  ElementKind kind = kindOfLastLine(lastLineTag(job));
  // Without questions a last line with no known tag goes straight to the not-ended failure.
  if (kind == ElementKind::kIcon || (kind == ElementKind::kNone && job.asksQuestions)) {
    settleIconCount(job);
  }
  return kind;
}

}  // namespace keldrim
