#include "animators/dispatch.h"

#include "animators/bit_text.h"
#include "animators/icon.h"
#include "animators/mondo_font.h"
#include "platform/answer.h"
#include "platform/failure.h"

namespace keldrim {

void settleIconCount(Job& job, ElementKind kind) {
  if (kind != ElementKind::kIcon && kind != ElementKind::kNone) return;
  if (!job.asksQuestions) {
    if (kind == ElementKind::kIcon && !isSettledCount(job.settings.iconCount))
      fail("the drawing ends with a group of icons: give their number with --icons N");
    return;
  }
  // A fraction or a value below 1 would never pass, so it is asked for like a missing count.
  while (!isSettledCount(job.settings.iconCount)) {
    job.console.write("How many icons ");
    job.settings.iconCount = readNumberAnswer(job.console);
  }
}

ElementKind detectElementKind(Job& job) {
  InputFile drawing = openInput(job);
  std::uint64_t logicalEnd = 0;
  const ElementKind kind = detectElementKind(drawing, logicalEnd);
  job.inputLogicalEnd = logicalEnd;
  settleIconCount(job, kind);
  return kind;
}

ElementResult dispatchElement(Job& job) {
  const ElementKind kind = detectElementKind(job);
  job.console.blankLines(2);
  switch (kind) {
    case ElementKind::kMondoFont:
      job.console.writeLine("Animation type: Mondo Font");
      return {kind, animateMondoFont(job)};
    case ElementKind::kBitText:
      job.console.writeLine("Animation type: Bit Text");
      return {kind, animateBitText(job)};
    case ElementKind::kIcon:
      job.console.writeLine("Animation type: Icon");
      return {kind, animateIcons(job)};
    case ElementKind::kNone:
      break;
  }
  job.console.writeLine("Your Drawing has not ended with an ICON, MONDO FONT, or BIT TEXT");
  fail(job.settings.inputName + " does not end with an Icon, Mondo Font or Bit Text element");
}

}  // namespace keldrim
