#include "batch/cut_plan.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "animators/dispatch.h"
#include "animators/element_shape.h"
#include "drawing/element_kind.h"
#include "drawing/line_reader.h"
#include "drawing/line_window.h"
#include "platform/failure.h"

namespace keldrim {

namespace {

// The lines the first walk keeps for each pass: as many as an element of a known kind takes,
// an Icon group of ten and its end record at the most. A larger icon count walks again.
constexpr std::uint64_t kLongestElement = 11;

// The lines an element of this kind takes; a line with no known tag keeps the count before.
double elementLineCount(ElementKind kind, float iconCount, double before) {
  const ElementShape* shape = shapeOf(kind);
  return shape ? linesTaken(*shape, iconCount) : before;
}

std::string countOf(std::uint64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// The first bytes of a line, which tell its kind.
constexpr std::size_t kTagBytes = 3;

// The drawing's last lines, as far back as the cutting can reach, and its line count: one walk
// forward through the drawing that keeps the first bytes and the start of the last `reach`
// lines in a window.
class LastLines {
 public:
  LastLines(InputFile& drawing, std::uint64_t reach) : window_(reach) {
    LineReader reader(drawing, 0, LineReader::kNoEnd, kTagBytes);
    while (reader.next()) window_.take(reader.head(), ++lineCount_, reader.place().start);
    end_ = reader.offset();
  }

  std::uint64_t lineCount() const { return lineCount_; }
  // The logical end of the drawing.
  std::uint64_t end() const { return end_; }
  // True when line `number` (from 1) is among those kept.
  bool holds(std::uint64_t number) const {
    return number >= 1 && number <= lineCount_ && lineCount_ - number < window_.size();
  }
  // The first bytes and the start of line `number` (from 1), which holds() says is kept.
  std::string_view tag(std::uint64_t number) const { return window_.slot(slotOf(number)); }
  std::uint64_t start(std::uint64_t number) const { return window_.start(slotOf(number)); }

 private:
  // The newest line is in the window's last slot.
  std::size_t slotOf(std::uint64_t number) const {
    return window_.depth() - static_cast<std::size_t>(lineCount_ - number);
  }

  LineWindow window_;
  std::uint64_t lineCount_ = 0;
  std::uint64_t end_ = 0;
};

// Walks back over the drawing pass by pass; only places and counts are kept.
class Cutter {
 public:
  Cutter(Job& job, InputFile& drawing, std::uint64_t passes)
      : job_(job),
        drawing_(drawing),
        passes_(passes),
        lines_(std::make_unique<LastLines>(drawing, reachOf(passes))),
        linesLeft_(lines_->lineCount()),
        end_(lines_->end()) {}

  // One pass: the element at the end of what is left. Gives its line count; end() moves to
  // its start.
  std::uint64_t cutOne(std::uint64_t pass) {
    readLastTag();
    const ElementKind kind = kindOfLastLine(lastTag_);
    settleIconCount(job_, kind);
    count_ = elementLineCount(kind, job_.settings.iconCount, count_);
    if (count_ > static_cast<double>(linesLeft_)) fail(tooFewElements(pass, kind));
    const auto count = static_cast<std::uint64_t>(count_);
    linesLeft_ -= count;
    if (count > 0) end_ = lineStart(linesLeft_ + 1);
    return count;
  }

  std::uint64_t linesLeft() const { return linesLeft_; }
  std::uint64_t end() const { return end_; }

 private:
  static std::uint64_t reachOf(std::uint64_t passes) {
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max() / kLongestElement;
    return std::min(passes, kMost) * kLongestElement;
  }

  // A start of line `number`, read again with a longer reach when an icon count above ten takes
  // the cutting farther back than the first walk kept.
  std::uint64_t lineStart(std::uint64_t number) {
    reach(number);
    return lines_->start(number);
  }
  void reach(std::uint64_t number) {
    if (!lines_->holds(number)) lines_ = std::make_unique<LastLines>(drawing_, lines_->lineCount());
  }

  // The detection keeps the last line it saw when nothing is left to read.
  void readLastTag() {
    if (linesLeft_ == 0) return;
    reach(linesLeft_);
    lastTag_ = lines_->tag(linesLeft_);
  }

  // The count reaches past the drawing's elements: the lines left before the elements cut so
  // far make no whole element.
  std::string tooFewElements(std::uint64_t pass, ElementKind kind) const {
    std::string cause = "the batch asks for " + countOf(passes_, "element", "elements") + ", but " +
                        drawing_.name() +
                        (pass == 1 ? std::string(" holds no whole element")
                                   : " holds only " + countOf(pass - 1, "element", "elements"));
    if (linesLeft_ == 0) return cause;
    const bool one = linesLeft_ == 1;
    cause += ": before them, " + (one ? "line 1" : "lines 1 to " + std::to_string(linesLeft_));
    if (kind == ElementKind::kNone)
      return cause + (one ? " does" : " do") +
             " not end with an Icon, Mondo Font or Bit Text element";
    const std::string_view name = kindName(kind);
    const std::string article = kind == ElementKind::kIcon ? "an " : "a ";
    return cause + (one ? " ends" : " end") + " with " + article + std::string(name) +
           " record but " + (one ? "makes" : "make") + " no whole " + std::string(name) +
           " element (" + countOf(static_cast<std::uint64_t>(count_), "line", "lines") + ")";
  }

  Job& job_;
  InputFile& drawing_;
  std::uint64_t passes_;
  std::unique_ptr<LastLines> lines_;
  std::uint64_t linesLeft_;
  std::uint64_t end_;
  std::string lastTag_;
  double count_ = 0;
};

}  // namespace

CutPlan planCuts(Job& job, InputFile& drawing, std::uint64_t passes) {
  Cutter cutter(job, drawing, passes);
  CutPlan plan;
  for (std::uint64_t pass = 1; pass <= passes; ++pass) {
    const std::uint64_t end = cutter.end();
    std::uint64_t count = cutter.cutOne(pass);
    plan.elementLines.push_back(count);
    plan.elementBytes.push_back(end - cutter.end());
    // An element of no lines leaves the drawing as it was, so every later pass would cut the
    // same empty block; that block is animated first and ends the run, so one is enough.
    if (count == 0) break;
  }
  plan.restLines = cutter.linesLeft();
  plan.elementsStart = cutter.end();
  return plan;
}

}  // namespace keldrim
