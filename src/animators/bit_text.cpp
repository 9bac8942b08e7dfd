#include "animators/bit_text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "drawing/field_splitter.h"
#include "drawing/frame_planner.h"
#include "drawing/frame_writer.h"
#include "drawing/held_back_copy.h"
#include "drawing/line_window.h"
#include "drawing/number_text.h"
#include "platform/failure.h"
#include "platform/file_system.h"

namespace keldrim {
namespace {

// The element is the last four lines: the line before the start record, the start record, the
// line before the end record and the end record.
constexpr std::size_t kBitWindowDepth = 4;
constexpr std::size_t kPreStartSlot = 1;
constexpr std::size_t kStartSlot = 2;
constexpr std::size_t kPreEndSlot = 3;
constexpr std::size_t kEndSlot = 4;

// The x of the last six frames carries the end value wherever the path does not reach them.
constexpr int kBitMarkedRows = 6;
// A longer path would only fill the disk: it fails before any frame is written.
constexpr std::int64_t kMaxBitFrames = 10'000'000;

// Writes the first line and, for a single animation, every further non-empty line but the last
// four; gives the window that holds those four. The input stays open while the output is
// opened, so an output that names the input drawing is refused before anything is written.
LineWindow copyBitDrawing(const Job& job) {
  InputFile input = openInput(job);
  OutputFile output = openOutputForWriting(job);
  LineReader reader(input);
  if (!reader.next()) fail("Input past end of file in " + input.name());
  reader.copyLine(reader.place(), output);
  // In a batch the driver keeps the rest of the drawing itself: only the first line goes out.
  // Empty lines of the copied part are left out.
  const HeldBack back = copyAllButLast(reader, job.insideBatch ? nullptr : &output, kBitWindowDepth,
                                       {.dropEmptyLines = true});
  LineWindow window = windowOfHeld(reader, back.held, kBitWindowDepth);
  output.close();
  return window;
}

// Plans the path and appends four lines per frame: the line before the start record, the
// record of the row, the line before the end record and the record again; then the line before
// the start record and the last frame's record once more. Between the two placements of a
// frame all is constant, so a frame is three constant pieces with the placement between them.
std::uint64_t writeBitFrames(const Job& job, const LineWindow& window, const BitRecord& startRecord,
                             const BitRecord& endRecord) {
  const std::array<float, 2> start{startRecord.x, startRecord.y};
  const std::array<float, 2> end{endRecord.x, endRecord.y};
  const FramePlan plan =
      planFrames(start, end, job.settings.velocity, ZeroSteps::kFail, kMaxBitFrames);
  PositionTable table(plan, start, end, kBitMarkedRows);

  const std::string texts =
      "," + recordField(endRecord.text1) + "," + recordField(endRecord.text2) + "\r\n";
  const std::string lead = window.slot(kPreStartSlot) + "\r\nBIT,";
  const std::string middle = texts + window.slot(kPreEndSlot) + "\r\nBIT,";
  OutputFile output = openOutputForAppending(job);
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
  output.close();
  return static_cast<std::uint64_t>(plan.lastRow);
}

}  // namespace

std::uint64_t animateBitText(Job& job) {
  const LineWindow window = copyBitDrawing(job);
  const BitRecord startRecord =
      splitBitRecord(window.slot(kStartSlot), recordOrigin(job, window.number(kStartSlot)));
  const BitRecord endRecord =
      splitBitRecord(window.slot(kEndSlot), recordOrigin(job, window.number(kEndSlot)));
  return writeBitFrames(job, window, startRecord, endRecord);
}

}  // namespace keldrim
