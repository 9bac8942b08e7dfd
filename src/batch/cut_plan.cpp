#include "batch/cut_plan.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "animators/dispatch.h"
#include "animators/element_shape.h"
#include "drawing/element_kind.h"
#include "drawing/line_reader.h"
#include "drawing/line_window.h"
#include "drawing/number_text.h"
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

// The count the batch asks for, as the user wrote it where that is known; else its whole
// number, or its number text when it lies beyond what the cutting counts to, whose limit the
// user never asked for.
std::string askedCount(const JobSettings& settings, std::uint64_t passes) {
  if (!settings.animationCountText.empty()) return settings.animationCountText;
  if (passes == std::numeric_limits<std::uint64_t>::max())
    return numberText(settings.animationCount);
  return std::to_string(passes);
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

  // One pass: the element at the end of what is left. Gives its line count and the kind its
  // last line names; end() moves to its start.
  std::pair<std::uint64_t, ElementKind> cutOne(std::uint64_t pass) {
    readLastTag();
    const ElementKind kind = kindOfLastLine(lastTag_);
    settleIconCount(job_, kind);
    if (kind == ElementKind::kNone && shortOfElements_.empty())
      shortOfElements_ = heldAndAsked(pass - 1) + blockEnd(pass - 1);
    count_ = elementLineCount(kind, job_.settings.iconCount, count_);
    if (count_ > static_cast<double>(linesLeft_)) fail(tooFewElements(pass, kind));
    const auto count = static_cast<std::uint64_t>(count_);
    linesLeft_ -= count;
    if (count > 0) end_ = lineStart(linesLeft_ + 1);
    return {count, kind};
  }

  std::uint64_t linesLeft() const { return linesLeft_; }
  std::uint64_t end() const { return end_; }
  const std::string& shortOfElements() const { return shortOfElements_; }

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

  // How a cause names the drawing when it holds `held` elements at its end, fewer than the
  // batch asks for.
  std::string heldAndAsked(std::uint64_t held) const {
    return drawing_.name() + " holds " +
           (held == 0 ? "no element" : countOf(held, "element", "elements")) +
           " at its end, the batch asks for " + askedCount(job_.settings, passes_) + ": ";
  }

  // The last line left, where the block that stops the elements ends, and where it stands.
  std::string blockEnd(std::uint64_t held) const {
    if (linesLeft_ == 0) return "it holds no line and";
    const std::string where = held == 0 ? "its last line" : held == 1 ? "before it" : "before them";
    return "line " + std::to_string(linesLeft_) + ", " + where + ",";
  }

  // The count reaches past the drawing's elements. The first block from the end that does not
  // end with an element stops them; else this pass's element is longer than the lines left.
  std::string tooFewElements(std::uint64_t pass, ElementKind kind) const {
    if (!shortOfElements_.empty()) return shortOfElements_ + std::string(kNotEndedWithAnElement);
    const std::uint64_t held = pass - 1;
    if (linesLeft_ == 0)
      return heldAndAsked(held) + "no line stands before " + (held == 1 ? "it" : "them");
    const std::string name(kindName(kind));
    const std::string article = kind == ElementKind::kIcon ? "an " : "a ";
    return heldAndAsked(held) + blockEnd(held) + " is " + article + name + " record, but " +
           (linesLeft_ == 1 ? "it is the first line"
                            : "lines 1 to " + std::to_string(linesLeft_) + " are") +
           " too few for " + article + name + " element (" +
           countOf(static_cast<std::uint64_t>(count_), "line", "lines") + ")";
  }

  Job& job_;
  InputFile& drawing_;
  std::uint64_t passes_;
  std::unique_ptr<LastLines> lines_;
  std::uint64_t linesLeft_;
  std::uint64_t end_;
  std::string lastTag_;
  double count_ = 0;
  std::string shortOfElements_;
};

}  // namespace

CutPlan planCuts(Job& job, InputFile& drawing, std::uint64_t passes) {
  Cutter cutter(job, drawing, passes);
  CutPlan plan;
  for (std::uint64_t pass = 1; pass <= passes; ++pass) {
    const std::uint64_t end = cutter.end();
    const auto [count, kind] = cutter.cutOne(pass);
    plan.elementLines.push_back(count);
    plan.elementBytes.push_back(end - cutter.end());
    plan.endsWithElement.push_back(kind != ElementKind::kNone);
    // An element of no lines leaves the drawing as it was, so every later pass would cut the
    // same empty block; that block is animated first and ends the run, so one is enough.
    if (count == 0) break;
  }
  plan.restLines = cutter.linesLeft();
  plan.elementsStart = cutter.end();
  plan.shortOfElements = cutter.shortOfElements();
  return plan;
}

}  // namespace keldrim
