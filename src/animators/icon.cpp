#include "animators/icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing/cell_text.h"
#include "drawing/field_splitter.h"
#include "drawing/frame_buffer.h"
#include "drawing/frame_layout.h"
#include "drawing/frame_planner.h"
#include "drawing/held_back_copy.h"
#include "drawing/number_text.h"
#include "drawing/record_piece.h"
#include "drawing/text_to_number.h"
#include "platform/failure.h"

namespace keldrim {
namespace {

constexpr int kIconFields = 5;
constexpr int kMarkedRows = 6;
constexpr std::int64_t kMostFrames = 10'000'000;

// How many lines the element takes: the icons and their end record.
std::size_t elementLines(float iconCount) {
  if (!(iconCount >= 1) || iconCount != std::floor(iconCount))
    fail("the icon count must be a whole number of at least 1, not " +
         standardNumberText(iconCount));
  // No drawing has this many lines; the window only has to know that it never fills.
  constexpr float kBeyondAnyDrawing = 1e18f;
  if (iconCount >= kBeyondAnyDrawing) return std::numeric_limits<std::size_t>::max();
  return static_cast<std::size_t>(iconCount) + 1;
}

// The element's lines, one after another in the drawing from line `firstNumber` on.
struct ElementLines {
  HeldLines text;
  std::uint64_t firstNumber = 0;
};

// Reads the whole drawing and gives its last `depth` lines. In a single animation every line
// read pushes the oldest held line to the output, so the output gets an empty line for each of
// the first n + 1 lines and then every line but the last n + 1, bytes unchanged.
ElementLines readElement(InputFile& input, OutputFile& output, std::size_t depth, bool copy) {
  LineReader reader(input);
  const HeldBack back =
      copyAllButLast(reader, copy ? &output : nullptr, depth, {.emptyLineWhileFilling = true});
  return {textOf(reader, back.held), back.held.empty() ? 0 : back.held.front().number};
}

std::string tooFewLines(const JobSettings& settings, std::size_t lines) {
  return settings.inputName + " has " + std::to_string(lines) +
         " lines, too few for an icon count of " + numberText(settings.iconCount) +
         " and the end record";
}

float coordinate(const std::string& field, std::string_view what) {
  return toSingle(textToNumber(field), what);
}

IconCapture splitElement(const ElementLines& element, std::string_view name) {
  const HeldLines& lines = element.text;
  IconCapture capture;
  capture.records.reserve(lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k)
    capture.records.push_back(
        splitFields(lines[k], kIconFields, "Icon", {name, element.firstNumber + k}));
  const std::vector<std::string>& first = capture.records.front();
  const std::vector<std::string>& last = capture.records.back();
  capture.x1 = coordinate(first[1], "the x of the first icon");
  capture.y1 = coordinate(first[2], "the y of the first icon");
  capture.x2 = coordinate(last[1], "the x of the end record");
  capture.y2 = coordinate(last[2], "the y of the end record");
  return capture;
}

// What follows the placement in a frame record of one icon: its fields 4 and 5 and the line
// end.
std::vector<RecordPiece> iconTails(const IconCapture& capture) {
  std::vector<RecordPiece> tails;
  const std::size_t icons = capture.records.size() - 1;
  tails.reserve(icons);
  for (std::size_t k = 0; k < icons; ++k) {
    const std::vector<std::string>& record = capture.records[k];
    tails.emplace_back("," + recordField(record[3]) + "," + recordField(record[4]) + "\r\n");
  }
  return tails;
}

// The tag, the two coordinates and the comma between them.
constexpr std::size_t kLongestPlacement = 4 + 2 * kLongestNumberText + 1;

// Each frame puts two consecutive icons of the cycle at the row's placement (one when there
// is a single icon); the cycle runs on from frame to frame. Between the two records of a frame
// stand the first icon's tail and the second one's tag, which are one piece for each icon.
class IconFrames {
 public:
  explicit IconFrames(const std::vector<RecordPiece>& tails) : tails_(tails) {
    std::size_t longestTail = 0;
    for (const RecordPiece& tail : tails) {
      longestTail = std::max(longestTail, tail.size());
      tailsThenTag_.emplace_back(std::string(tail.view()) + "ICO,");
    }
    const std::size_t perFrame = tails.size() == 1 ? 1 : 2;
    bound_ = perFrame * (kLongestPlacement + longestTail) + kPieceBlock;
  }

  // At least the length of a frame, with the room that the block copies take.
  std::size_t bound() const { return bound_; }

  // The frames of a stretch start with every icon when the count is odd, with every other
  // one when it is even.
  std::size_t cycleStarts() const {
    const std::size_t icons = tails_.size();
    return icons == 1 ? 1 : icons % 2 == 0 ? icons / 2 : icons;
  }

  // The cell texts of a row serve every icon of its frame, from `icon` on; gives the icon
  // that the next frame starts with.
  template <typename Frame>
  std::size_t putAt(Frame& frame, const CellText& x, const CellText& y, std::size_t icon) const {
    const std::size_t count = tails_.size();
    frame.put(tag_);
    putPlacement(frame, x, y);
    if (count > 1) {
      frame.put(tailsThenTag_[icon]);
      icon = icon + 1 == count ? 0 : icon + 1;
      putPlacement(frame, x, y);
    }
    frame.put(tails_[icon]);
    return icon + 1 == count ? 0 : icon + 1;
  }

 private:
  const std::vector<RecordPiece>& tails_;
  std::vector<RecordPiece> tailsThenTag_;  // each icon's tail, then the tag of the next record
  const RecordPiece tag_{"ICO,"};
  std::size_t bound_ = 0;
};

void writeFrames(OutputFile& file, PositionTable& table, const std::vector<RecordPiece>& tails,
                 const std::array<float, 2>& end) {
  FrameBuffer output(file);
  const IconFrames frames(tails);
  std::array<CellTextColumn, 2> columns{CellTextColumn(end[0]), CellTextColumn(end[1])};
  PositionTable::Placements rows = table.placements();
  putFrameRows(output, rows, columns, frames);
  output.finish();
}

// The end record is written from the last line's own field texts, so its placement keeps the
// digits that the frames lose to the whole-number rule.
std::string endRecord(const std::vector<std::string>& last) {
  std::string record = "ICO";
  for (int field = 1; field < kIconFields; ++field) record += "," + recordField(last[field]);
  return record;
}

}  // namespace

IconCapture captureIcons(const Job& job) {
  const JobSettings& settings = job.settings;
  const std::size_t depth = elementLines(settings.iconCount);
  InputFile input = openInput(job);
  // The input stays open while the output is opened, so an output that names the input
  // drawing is refused before anything is emptied.
  OutputFile output = openOutputForWriting(job);
  const ElementLines lines = readElement(input, output, depth, !job.insideBatch);
  input.close();
  output.close();
  if (lines.text.size() < depth) fail(tooFewLines(settings, lines.text.size()));
  return splitElement(lines, settings.inputName);
}

std::uint64_t writeIconFrames(const Job& job, const IconCapture& capture) {
  if (capture.records.size() < 2) fail("an Icon element needs an icon and its end record");
  const std::array<float, 2> start{capture.x1, capture.y1};
  const std::array<float, 2> end{capture.x2, capture.y2};
  // The whole plan is checked before the first frame, so a path that is too long or does not
  // move writes nothing after the copied part.
  const FramePlan plan =
      planFrames(start, end, job.settings.velocity, ZeroSteps::kFail, kMostFrames);
  PositionTable table(plan, start, end, kMarkedRows);
  const std::vector<RecordPiece> tails = iconTails(capture);
  OutputFile output = openOutputForAppending(job);
  writeFrames(output, table, tails, end);
  output.writeLine(endRecord(capture.records.back()));
  output.close();
  return static_cast<std::uint64_t>(plan.lastRow);
}

std::uint64_t animateIcons(Job& job) {
  return writeIconFrames(job, captureIcons(job));
}

}  // namespace keldrim
