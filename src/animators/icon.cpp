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

#include "animators/element_shape.h"
#include "drawing/field_splitter.h"
#include "drawing/frame_planner.h"
#include "drawing/frame_writer.h"
#include "drawing/held_back_copy.h"
#include "drawing/number_text.h"
#include "drawing/text_to_number.h"
#include "platform/failure.h"

namespace keldrim {
namespace {

constexpr int kIconFields = 5;

// What the frames need of an Icon element of n icons and its end record.
struct IconCapture {
  // For icon k (0 is the first): a comma, its field 4, a comma, its field 5 (each written back
  // as a record field) and the line end.
  IconTails tails;
  // "ICO" and fields 2 to 5 of the last line, as a record.
  std::string endRecord;
  float x1 = 0;
  float y1 = 0;
  float x2 = 0;
  float y2 = 0;
};

// How many lines the element takes: the icons and their end record (element_shape.h).
std::size_t elementLines(float iconCount) {
  if (!(iconCount >= 1) || iconCount != std::floor(iconCount))
    fail("the icon count must be a whole number of at least 1, not " +
         standardNumberText(iconCount));
  // No drawing has this many lines; the window only has to know that it never fills.
  constexpr float kBeyondAnyDrawing = 1e18f;
  if (iconCount >= kBeyondAnyDrawing) return std::numeric_limits<std::size_t>::max();
  return static_cast<std::size_t>(linesTaken(kIconShape, iconCount));
}

std::string tooFewLines(const JobSettings& settings, std::size_t lines) {
  return settings.inputName + " has " + std::to_string(lines) +
         " lines, too few for an icon count of " + numberText(settings.iconCount) +
         " and the end record";
}

float coordinate(const std::string& field, std::string_view what) {
  return toSingle(textToNumber(field), what);
}

// A record's fields written back after the placement, or after the tag: a comma before each.
std::string fieldsOf(const std::vector<std::string>& fields, int first, int last) {
  std::string text;
  for (int field = first; field <= last; ++field) text += "," + recordField(fields[field - 1]);
  return text;
}

// The most that a tail adds to the bytes of its line: two commas, the quotes of two fields and
// the line end.
constexpr std::size_t kMostTailOverLine = 8;

// Each record is read from the drawing and split on its own, and only what the frames write is
// kept of it: the tail of every icon, and the end record whole. So a group costs the bytes of
// its tails and an offset each, and its lines are never held all at once. The end record keeps
// the last line's own field texts, so its placement keeps the digits that the frames lose to
// the whole-number rule. Every record is split before a placement is read as a number, so a
// record with too few fields is the failure whatever the numbers hold.
IconCapture splitElement(LineReader& reader, const std::vector<LinePlace>& lines, const Job& job) {
  IconCapture capture;
  const std::size_t icons = lines.size() - 1;
  std::size_t bytes = 0;
  for (std::size_t k = 0; k < icons; ++k) bytes += lines[k].length() + kMostTailOverLine;
  capture.tails.reserve(bytes, icons);
  std::string line;
  std::vector<std::string> first;
  for (std::size_t k = 0; k < icons; ++k) {
    line.clear();
    reader.append(lines[k].start, lines[k].textEnd, line);
    std::vector<std::string> fields =
        splitFields(line, kIconFields, ElementKind::kIcon, recordOrigin(job, lines[k].number));
    capture.tails.add(fieldsOf(fields, 4, 5) + "\r\n");
    if (k == 0) first = std::move(fields);
  }
  line.clear();
  reader.append(lines[icons].start, lines[icons].textEnd, line);
  const std::vector<std::string> last =
      splitFields(line, kIconFields, ElementKind::kIcon, recordOrigin(job, lines[icons].number));
  capture.endRecord = "ICO" + fieldsOf(last, 2, 5);
  capture.x1 = coordinate(first[1], "the x of the first icon");
  capture.y1 = coordinate(first[2], "the y of the first icon");
  capture.x2 = coordinate(last[1], "the x of the end record");
  capture.y2 = coordinate(last[2], "the y of the end record");
  return capture;
}

// Each frame puts two consecutive icons of the cycle at the row's placement (one when there is
// a single icon); the cycle runs on from frame to frame.
void writeFrames(OutputFile& output, PositionTable& table, const IconTails& tails,
                 const std::array<float, 2>& end) {
  const std::size_t icons = tails.size();
  const int perFrame = icons == 1 ? 1 : 2;
  FrameWriter frames(output, table, end);
  constexpr std::string_view kTag = "ICO,";
  std::size_t icon = 0;
  while (frames.nextRow()) {
    const std::size_t next = icon + 1 == icons ? 0 : icon + 1;
    frames.add(kTag);
    frames.addPoint(0);
    frames.add(tails[icon]);
    if (perFrame == 2) {
      frames.add(kTag);
      frames.addPoint(0);
      frames.add(tails[next]);
    }
    icon = perFrame == 1 ? next : (next + 1 == icons ? 0 : next + 1);
  }
}

// In a single animation every line read pushes the oldest held line to the output, so the
// output gets an empty line for each of the first n + 1 lines and then every line but the last
// n + 1, bytes unchanged.
IconCapture captureIcons(const Job& job, OutputFile& output) {
  const JobSettings& settings = job.settings;
  const std::size_t depth = elementLines(settings.iconCount);
  InputFile input = openInput(job);
  LineReader reader(input);
  const HeldBack back = copyAllButLast(reader, job.insideBatch ? nullptr : &output, depth,
                                       {.emptyLineWhileFilling = true});
  if (back.held.size() < depth) fail(tooFewLines(settings, back.held.size()));
  IconCapture capture = splitElement(reader, back.held, job);
  input.close();
  return capture;
}

// Appends the frames and the end record. The whole plan is checked before the first frame, so
// a path that is too long or does not move writes nothing after the copied part.
std::uint64_t writeIconFrames(const Job& job, const IconCapture& capture, OutputFile& output) {
  if (capture.tails.size() == 0) fail("an Icon element needs an icon and its end record");
  const std::array<float, 2> start{capture.x1, capture.y1};
  const std::array<float, 2> end{capture.x2, capture.y2};
  const FramePlan plan =
      planFrames(start, end, job.settings.velocity, ZeroSteps::kFail, kIconShape.mostFrames);
  PositionTable table(plan, start, end, kIconShape.markedRows);
  writeFrames(output, table, capture.tails, end);
  output.writeLine(capture.endRecord);
  return static_cast<std::uint64_t>(plan.lastRow);
}

}  // namespace

std::uint64_t animateIcons(const Job& job, OutputFile& output) {
  return writeIconFrames(job, captureIcons(job, output), output);
}

}  // namespace keldrim
