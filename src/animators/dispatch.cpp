#include "animators/dispatch.h"

#include <algorithm>
#include <string>

#include "animators/bit_text.h"
#include "animators/element_shape.h"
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

// The kind of the drawing's last line.
struct Detection {
  ElementKind kind = ElementKind::kNone;
  // The drawing is one line with line feeds in it and no CR at all.
  bool lineFeedsOnly = false;
};

// Line feeds are looked for in the first bytes of the one line only: that is where they stand
// in a drawing whose line ends lost their CR.
constexpr std::uint64_t kLineFeedSearch = 64 * 1024;

Detection readDrawing(Job& job) {
  InputFile drawing = openInput(job);
  const std::uint64_t end = findLogicalEnd(drawing);
  const std::uint64_t tailStart = lastLinesStart(drawing, end, kMondoFontShape.lines, kMondoRules);
  LineReader reader(drawing, tailStart, end);
  const HeldBack back = copyAllButLast(reader, nullptr, kMondoFontShape.lines, kMondoRules);
  std::string tag;
  // Only the first three characters of a last line tell its kind.
  if (back.lastLine)
    reader.append(back.lastLine->start, std::min(back.lastLine->textEnd, back.lastLine->start + 3),
                  tag);
  const ElementKind kind = kindOfLastLine(tag);
  bool lineFeedsOnly = false;
  // Before a start above 0 there is a line end, so a CR.
  if (back.lastLine && tailStart == 0 && !reader.sawCarriageReturn()) {
    std::string start;
    reader.append(back.lastLine->start,
                  std::min(back.lastLine->textEnd, back.lastLine->start + kLineFeedSearch), start);
    lineFeedsOnly = start.find('\n') != std::string::npos;
  }
  return {kind, lineFeedsOnly};
}

Detection detect(Job& job) {
  const Detection detection = readDrawing(job);
  settleIconCount(job, detection.kind);
  return detection;
}

// A drawing with line feeds alone reads as a single line: the likeliest mistake, so the cause
// says so.
std::string notEndedCause(const Job& job, bool lineFeedsOnly) {
  std::string cause = job.settings.inputName + std::string(kNotEndedWithAnElement);
  if (lineFeedsOnly)
    cause += ": it has no CR line ends, so it reads as one line (the drawing program writes CR LF)";
  return cause;
}

}  // namespace

ElementKind announceElement(Job& job) {
  const Detection detection = detect(job);
  job.console.blankLines(2);
  if (detection.kind == ElementKind::kNone) {
    job.console.writeLine("Your Drawing has not ended with an ICON, MONDO FONT, or BIT TEXT");
    fail(notEndedCause(job, detection.lineFeedsOnly));
  }
  job.console.writeLine("Animation type: " + std::string(kindName(detection.kind)));
  return detection.kind;
}

ElementResult animateElement(const Job& job, ElementKind kind, OutputFile& output) {
  switch (kind) {
    case ElementKind::kMondoFont:
      return {kind, animateMondoFont(job, output)};
    case ElementKind::kBitText:
      return {kind, animateBitText(job, output)};
    case ElementKind::kIcon:
      return {kind, animateIcons(job, output)};
    case ElementKind::kNone:
      break;
  }
  fail(notEndedCause(job, false));
}

ElementResult dispatchElement(Job& job, OutputFile& output) {
  const ElementKind kind = announceElement(job);
  return animateElement(job, kind, output);
}

}  // namespace keldrim
