#include "animators/bit_text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "drawing/cell_text.h"
#include "drawing/field_splitter.h"
#include "drawing/frame_buffer.h"
#include "drawing/frame_layout.h"
#include "drawing/frame_planner.h"
#include "drawing/held_back_copy.h"
#include "drawing/line_window.h"
#include "drawing/number_text.h"
#include "drawing/record_piece.h"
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
  const HeldLines lines = textOf(reader, back.held);
  LineWindow window(kBitWindowDepth);
  for (std::size_t k = 0; k < lines.size(); ++k) window.take(lines[k], back.held[k].number);
  output.close();
  return window;
}

// The tag and the two coordinates with the comma between them.
constexpr std::size_t kLongestPlacement = 4 + 2 * kLongestNumberText + 1;

// A frame is four lines: the line before the start record, the record of the row, the line
// before the end record and the record again. The record ends in the end record's two texts.
// Between the two placements all is constant, so a frame is three constant pieces with the
// placement between them.
class BitFrames {
 public:
  BitFrames(std::string_view preStartLine, std::string_view preEndLine, std::string_view tail)
      : lead_(std::string(preStartLine) + "\r\nBIT,"),
        middle_(std::string(tail) + "\r\n" + std::string(preEndLine) + "\r\nBIT,"),
        last_(std::string(tail) + "\r\n"),
        bound_(lead_.size() + middle_.size() + last_.size() + 2 * kLongestPlacement + kPieceBlock) {
  }

  // At least the length of a frame, with the room that the block copies take.
  std::size_t bound() const { return bound_; }

  // Every frame is of one kind: its cycle has a single place.
  std::size_t cycleStarts() const { return 1; }

  template <typename Frame>
  std::size_t putAt(Frame& frame, const CellText& x, const CellText& y, std::size_t) const {
    frame.put(lead_);
    putPlacement(frame, x, y);
    frame.put(middle_);
    putPlacement(frame, x, y);
    frame.put(last_);
    return 0;
  }

  // After the frames: the line before the start record and the last frame's record once more.
  template <typename Frame>
  void putClosing(Frame& frame, const CellText& x, const CellText& y) const {
    frame.put(lead_);
    putPlacement(frame, x, y);
    frame.put(last_);
  }

 private:
  RecordPiece lead_;    // the line before the start record, then the tag
  RecordPiece middle_;  // the texts, the line before the end record, the tag
  RecordPiece last_;    // the texts
  std::size_t bound_;
};

// Plans the path and appends four lines per frame, then the line before the start record and
// the last frame's record once more.
std::uint64_t writeBitFrames(const Job& job, const LineWindow& window, const BitRecord& startRecord,
                             const BitRecord& endRecord) {
  const std::array<float, 2> start{startRecord.x, startRecord.y};
  const std::array<float, 2> end{endRecord.x, endRecord.y};
  const FramePlan plan =
      planFrames(start, end, job.settings.velocity, ZeroSteps::kFail, kMaxBitFrames);
  PositionTable table(plan, start, end, kBitMarkedRows);

  const BitFrames frames(window.slot(kPreStartSlot), window.slot(kPreEndSlot),
                         "," + recordField(endRecord.text1) + "," + recordField(endRecord.text2));
  OutputFile file = openOutputForAppending(job);
  FrameBuffer output(file);
  std::array<CellTextColumn, 2> columns{CellTextColumn(end[0]), CellTextColumn(end[1])};
  PositionTable::Placements rows = table.placements();
  // A plan has at least two rows, so the cells of the last one are there for the closing.
  const RowCells last = putFrameRows(output, rows, columns, frames);
  FramePiecewise closing(output);
  const CellText& x = columns[0].text(last.x);
  frames.putClosing(closing, x, columns[1].text(last.y));
  output.finish();
  file.close();
  return static_cast<std::uint64_t>(plan.lastRow);
}

}  // namespace

std::uint64_t animateBitText(Job& job) {
  const LineWindow window = copyBitDrawing(job);
  const std::string_view name = job.settings.inputName;
  const BitRecord startRecord =
      splitBitRecord(window.slot(kStartSlot), {name, window.number(kStartSlot)});
  const BitRecord endRecord =
      splitBitRecord(window.slot(kEndSlot), {name, window.number(kEndSlot)});
  return writeBitFrames(job, window, startRecord, endRecord);
}

}  // namespace keldrim
