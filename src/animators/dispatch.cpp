#include "animators/dispatch.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "animators/bit_text.h"
#include "animators/icon.h"
#include "animators/mondo_font.h"
#include "drawing/held_back_copy.h"
#include "drawing/line_reader.h"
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

namespace {

// The kind of the drawing's last line. The one reading of the whole drawing also finds the
// last lines of a Mondo Font element, which is the only kind whose lines are needed before the
// copy begins.
ElementKind readDrawing(Job& job) {
  InputFile drawing = openInput(job);
  LineReader reader(drawing);
  const HeldBack back = copyAllButLast(reader, nullptr, kMondoHeldLines, kMondoRules);
  std::string tag;
  // Only the first three characters of a last line tell its kind.
  if (back.lastLine)
    reader.append(back.lastLine->start, std::min(back.lastLine->textEnd, back.lastLine->start + 3),
                  tag);
  const ElementKind kind = kindOfLastLine(tag);
  job.detectedMondoLines.reset();
  if (kind == ElementKind::kMondoFont && !back.lastWentOutAtOnce) {
    const HeldLines lines = textOf(reader, back.held);
    std::vector<std::string> texts;
    for (std::size_t k = 0; k < lines.size(); ++k) texts.emplace_back(lines[k]);
    job.detectedMondoLines = std::move(texts);
  }
  return kind;
}

}  // namespace

ElementKind detectElementKind(Job& job) {
  const ElementKind kind = readDrawing(job);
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
