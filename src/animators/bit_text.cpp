#include "animators/bit_text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "drawing/cell_text.h"
#include "drawing/field_splitter.h"
#include "drawing/frame_planner.h"
#include "drawing/held_back_copy.h"
#include "drawing/line_window.h"
#include "drawing/number_text.h"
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
  output.writeLine(input.readLine());
  // In a batch the driver keeps the rest of the drawing itself: only the first line goes out.
  const bool single = job.settings.animationCount == 1;
  LineWindow window(kBitWindowDepth);
  if (single) {
    // Empty lines of the copied part are left out.
    for (const std::string& line : copyAllButLast(
             input, input.offset(), &output, kBitWindowDepth,
             {.emptyLineWhileFilling = false, .dropEmptyLines = true, .passAtOnceTag = {}}))
      window.take(line);
  } else {
    std::string_view line;
    while (input.nextLine(line)) window.take(line);
  }
  output.close();
  return window;
}

// "BIT", the two coordinates and the end record's two texts, which `tail` already holds; built
// into `record`, whose room is kept from frame to frame.
void buildBitFrameRecord(std::string& record, std::array<CellTextColumn, 2>& columns,
                         const std::array<TableCell, 2>& row, std::string_view tail) {
  record.assign("BIT,");
  columns[0].append(record, row[0]);
  record += ',';
  columns[1].append(record, row[1]);
  record += tail;
}

// Plans the path and appends four lines per frame, then the line before the start record and
// the last frame's record once more.
void writeBitFrames(const Job& job, const LineWindow& window, const BitRecord& startRecord,
                    const BitRecord& endRecord) {
  const std::array<float, 2> start{startRecord.x, startRecord.y};
  const std::array<float, 2> end{endRecord.x, endRecord.y};
  const FramePlan plan =
      planFrames(start, end, job.settings.velocity, ZeroSteps::kFail, kMaxBitFrames);
  PositionTable table(plan, start, end, kBitMarkedRows);

  const std::string tail = "," + recordField(endRecord.text1) + "," + recordField(endRecord.text2);
  const std::string& preStartLine = window.slot(kPreStartSlot);
  const std::string& preEndLine = window.slot(kPreEndSlot);
  OutputFile output = openOutputForAppending(job);
  std::array<CellTextColumn, 2> columns{CellTextColumn(end[0]), CellTextColumn(end[1])};
  std::array<TableCell, 2> row;
  std::string record;
  while (table.nextRow(row)) {
    buildBitFrameRecord(record, columns, row, tail);
    output.writeLine(preStartLine);
    output.writeLine(record);
    output.writeLine(preEndLine);
    output.writeLine(record);
  }
  output.writeLine(preStartLine);
  output.writeLine(record);
  output.close();
}

}  // namespace

void animateBitText(Job& job) {
  const LineWindow window = copyBitDrawing(job);
  const BitRecord startRecord = splitBitRecord(window.slot(kStartSlot));
  const BitRecord endRecord = splitBitRecord(window.slot(kEndSlot));
  writeBitFrames(job, window, startRecord, endRecord);
}

}  // namespace keldrim
