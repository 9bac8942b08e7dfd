#include "animators/bit_text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

// The element's four lines in the window, oldest first (element_shape.h).
enum BitSlot : std::size_t { kPreStartSlot = 1, kStartSlot, kPreEndSlot, kEndSlot };

// Writes the first line and, for a single animation, every further non-empty line but the last
// four; gives the window that holds those four.
LineWindow copyBitDrawing(const Job& job, OutputFile& output) {
  InputFile input = openInput(job);
  LineReader reader(input);
  if (!reader.next()) fail("Input past end of file in " + input.name());
  reader.copyLine(reader.place(), output);
  // In a batch the driver keeps the rest of the drawing itself: only the first line goes out.
  // Empty lines of the copied part are left out.
  const HeldBack back = copyAllButLast(reader, job.insideBatch ? nullptr : &output,
                                       kBitTextShape.lines, {.dropEmptyLines = true});
  return windowOfHeld(reader, back.held, kBitTextShape.lines);
}

std::array<float, 2> placementOf(const BitRecord& record) {
  return {record.x, record.y};
}

// Plans the path and appends four lines per frame: the line before the start record, the
// record of the row, the line before the end record and the record again; then the line before
// the start record and the last frame's record once more. Between the two placements of a
// frame all is constant, so a frame is three constant pieces with the placement between them.
// `texts` closes each record. The window's lines are given up as the pieces are made of them,
// so that a long line is held about twice at most.
std::uint64_t writeBitFrames(const Job& job, LineWindow& window, const std::array<float, 2>& start,
                             const std::array<float, 2>& end, const std::string& texts,
                             OutputFile& output) {
  const FramePlan plan =
      planFrames(start, end, job.settings.velocity, ZeroSteps::kFail, kBitTextShape.mostFrames);
  PositionTable table(plan, start, end, kBitTextShape.markedRows);

  const std::string lead = framePiece({window.release(kPreStartSlot), "\r\nBIT,"});
  const std::string middle = framePiece({texts, window.release(kPreEndSlot), "\r\nBIT,"});
  FrameWriter frames(output, table, end);
  while (frames.nextRow()) {
    frames.add(lead);
    frames.addPoint(0);
    frames.add(middle);
    frames.addPoint(0);
    frames.add(texts);
  }
  // A plan has at least two rows, so the texts of the last one are there for the closing.
  frames.add(lead);
  frames.addPoint(0);
  frames.add(texts);
  return static_cast<std::uint64_t>(plan.lastRow);
}

}  // namespace

std::uint64_t animateBitText(const Job& job, OutputFile& output) {
  LineWindow window = copyBitDrawing(job, output);
  // Each record's line is given up once split; of the start record only the placement is kept,
  // of the end record its placement and its texts, once they are in `texts`.
  const RecordOrigin startOrigin = recordOrigin(job, window.number(kStartSlot));
  const std::array<float, 2> start =
      placementOf(splitBitRecord(window.release(kStartSlot), startOrigin));
  const RecordOrigin endOrigin = recordOrigin(job, window.number(kEndSlot));
  std::array<float, 2> end{};
  std::string texts;
  {
    const BitRecord endRecord = splitBitRecord(window.release(kEndSlot), endOrigin);
    end = placementOf(endRecord);
    texts = recordTexts(endRecord.text1, endRecord.text2);
  }
  return writeBitFrames(job, window, start, end, texts, output);
}

}  // namespace keldrim
