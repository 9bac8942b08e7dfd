#include "animators/mondo_font.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "animators/element_shape.h"
#include "drawing/field_splitter.h"
#include "drawing/frame_planner.h"
#include "drawing/frame_writer.h"
#include "drawing/held_back_copy.h"
#include "drawing/line_window.h"
#include "drawing/number_text.h"
#include "platform/failure.h"

namespace keldrim {
namespace {

// The element's six lines, oldest first: two lead-in lines, the start record, two middle lines
// and the end record.
constexpr std::size_t kLeadIn1Slot = 1;
constexpr std::size_t kLeadIn2Slot = 2;
constexpr std::size_t kStartSlot = 3;
constexpr std::size_t kMidLine1Slot = 4;
constexpr std::size_t kMidLine2Slot = 5;
constexpr std::size_t kEndSlot = 6;

constexpr std::size_t kCoordinates = 8;

// What the capture keeps of a Mondo Font element for its frames.
struct MondoCapture {
  std::array<float, 8> startValues{};
  std::array<float, 8> endValues{};
  std::string trailingText1;
  std::string trailingText2;
  std::string leadIn1;
  std::string leadIn2;
  std::string midLine1;
  std::string midLine2;
};

bool hasTag(std::string_view line, std::string_view tag) {
  return line.substr(0, 3) == tag;
}

// A middle line that is itself a Mondo Font record (upper case only) makes a four-line element:
// its lead-in lines stay in the drawing and no outline is drawn.
bool isFourLineElement(const MondoCapture& capture) {
  return hasTag(capture.midLine1, "MON");
}

// In a batch the driver keeps the drawing's lines itself: only the style lines go out.
constexpr HeldBackRules kBatchRules{.passAtOnceTag = kMondoFontShape.passAtOnceTag,
                                    .keeps = [](std::string_view) { return false; }};

// For a single animation every line read pushes the oldest of six slots out, so the first six
// lines read write empty lines and the element's own lines stay held back. A style line goes
// out the moment it is read, the line after it is taken as it stands. Gives the six held
// lines; a copy that ends with a line that went out at once fails, since that line wants the
// one after it, which is not there.
LineWindow copyMondoDrawing(const Job& job, OutputFile& output) {
  InputFile input = openInput(job);
  LineReader reader(input);
  const HeldBack back = copyAllButLast(reader, &output, kMondoFontShape.lines,
                                       job.insideBatch ? kBatchRules : kMondoRules);
  if (back.lastWentOutAtOnce) fail("Input past end of file in " + reader.name());
  return windowOfHeld(reader, back.held, kMondoFontShape.lines);
}

// The element's lines, taken out of the six held lines; each record's line is given up once
// split, so that a long line is held about twice at most.
MondoCapture captureMondoElement(const Job& job, LineWindow& window) {
  MondoCapture capture;
  capture.leadIn1 = window.release(kLeadIn1Slot);
  capture.leadIn2 = window.release(kLeadIn2Slot);
  capture.midLine1 = window.release(kMidLine1Slot);
  capture.midLine2 = window.release(kMidLine2Slot);
  const RecordOrigin startOrigin = recordOrigin(job, window.number(kStartSlot));
  capture.startValues = splitMondoRecord(window.release(kStartSlot), startOrigin).values;
  const RecordOrigin endOrigin = recordOrigin(job, window.number(kEndSlot));
  MondoRecord endRecord = splitMondoRecord(window.release(kEndSlot), endOrigin);
  capture.endValues = endRecord.values;
  capture.trailingText1 = std::move(endRecord.text1);
  capture.trailingText2 = std::move(endRecord.text2);
  return capture;
}

// "MON", the eight coordinate texts and the end record's two texts, which `tail` holds with the
// line end.
void addFrameRecord(FrameWriter& frames, std::string_view tail) {
  frames.add("MON");
  for (std::size_t k = 0; k < kCoordinates; ++k) {
    frames.add(",");
    frames.addText(k);
  }
  frames.add(tail);
}

// The outline of one frame after its two middle lines and "POL", which `head` holds: a line
// from P1 to P2, P2 to P3, P3 to P4 and P4 back to P1, then "END".
void addOutline(FrameWriter& frames, std::string_view head) {
  frames.add(head);
  for (std::size_t from = 0; from < kCoordinates; from += 2) {
    frames.add("LIN,");
    frames.addPoint(from);
    frames.add(",");
    frames.addPoint((from + 2) % kCoordinates);
    frames.add("\r\n");
  }
  frames.add("END\r\n");
}

// One plan from P1 for all eight coordinates; per frame the lead-in lines, the record and, for
// a six-line element, its outline; then the lead-in lines and the last record once more.
std::uint64_t writeMondoFrames(const Job& job, const MondoCapture& capture, OutputFile& output) {
  const FramePlan plan = planFrames(capture.startValues, capture.endValues, job.settings.velocity,
                                    ZeroSteps::kUseVelocity, kMondoFontShape.mostFrames);
  PositionTable table(plan, capture.startValues, capture.endValues, kMondoFontShape.markedRows);

  const std::string tail = recordTexts(capture.trailingText1, capture.trailingText2);
  const std::string leadIn = framePiece({capture.leadIn1, "\r\n", capture.leadIn2, "\r\n"});
  const std::string outlineHead =
      framePiece({capture.midLine1, "\r\n", capture.midLine2, "\r\nPOL\r\n"});
  const bool outlined = !isFourLineElement(capture);
  FrameWriter frames(output, table, capture.endValues);
  while (frames.nextRow()) {
    frames.add(leadIn);
    addFrameRecord(frames, tail);
    if (outlined) addOutline(frames, outlineHead);
  }
  frames.add(leadIn);
  addFrameRecord(frames, tail);
  return static_cast<std::uint64_t>(plan.lastRow);
}

}  // namespace

// The copied part, then the capture from the lines it held back: a record too short is a
// failure that names its line. The lead-in lines of a four-line element stay in the drawing, in
// a batch too.
std::uint64_t animateMondoFont(const Job& job, OutputFile& output) {
  LineWindow window = copyMondoDrawing(job, output);
  const MondoCapture capture = captureMondoElement(job, window);
  if (isFourLineElement(capture)) {
    output.writeLine(capture.leadIn1);
    output.writeLine(capture.leadIn2);
  }
  return writeMondoFrames(job, capture, output);
}

}  // namespace keldrim
