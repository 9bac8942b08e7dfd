#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing/held_back_copy.h"
#include "drawing/line_scan.h"
#include "platform/failure.h"

namespace keldrim {
namespace {

// A run of tagged lines longer than this is rare enough to be read forward instead: each line
// walked back costs a read of its own.
constexpr std::size_t kLongestRunWalkedBack = 4096;

struct LineAt {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
};

class BackwardTaker {
 public:
  BackwardTaker(InputFile& input, std::uint64_t logicalEnd, std::size_t held,
                std::string_view tag)
      : input_(input), scanner_(input, logicalEnd), end_(logicalEnd), held_(held), tag_(tag) {}

  // The held lines, or none when a run of tagged lines is too long to walk back.
  std::optional<std::vector<std::string>> run() {
    bool last = true;
    while (lines_.size() < held_ && end_ > 0) {
      const std::vector<LineAt> run = taggedRunEndingAt(end_);
      if (run.size() > kLongestRunWalkedBack) return std::nullopt;
      if (run.empty()) {
        takeLine(lineBefore(end_));
      } else {
        takeRun(run, last);
      }
      last = false;
    }
    std::reverse(lines_.begin(), lines_.end());
    return std::move(lines_);
  }

 private:
  LineAt lineBefore(std::uint64_t end) { return {scanner_.lineStartBefore(end), end}; }

  bool hasTag(const LineAt& line) {
    return !tag_.empty() && scanner_.lineHead(line.start, line.end, tag_.size()) == tag_;
  }

  // The tagged lines in a row that end at `end`, the last first; none when the line before
  // `end` has no tag. Stops one line past the longest run that is walked back.
  std::vector<LineAt> taggedRunEndingAt(std::uint64_t end) {
    std::vector<LineAt> run;
    while (end > 0 && run.size() <= kLongestRunWalkedBack) {
      const LineAt line = lineBefore(end);
      if (!hasTag(line)) break;
      run.push_back(line);
      end = line.start;
    }
    return run;
  }

  // The first line of a run goes out at once, the next is taken as it stands, and so on.
  void takeRun(const std::vector<LineAt>& run, bool endsTheDrawing) {
    for (std::size_t k = 0; k < run.size(); ++k) {
      const bool goesOut = (run.size() - 1 - k) % 2 == 0;
      if (goesOut && k == 0 && endsTheDrawing)
        fail("Input past end of file in " + input_.name());
      if (!goesOut && lines_.size() < held_) takeLine(run[k]);
    }
    end_ = run.back().start;
  }

  void takeLine(const LineAt& line) {
    lines_.push_back(
        scanner_.lineHead(line.start, line.end, std::numeric_limits<std::size_t>::max()));
    end_ = line.start;
  }

  InputFile& input_;
  LineScanner scanner_;
  std::uint64_t end_;  // the lines from here on are done
  std::size_t held_;
  std::string_view tag_;
  std::vector<std::string> lines_;  // the last first
};

}  // namespace

std::vector<std::string> lastHeldLines(InputFile& input, std::size_t held, HeldBackRules rules) {
  return lastHeldLines(input, findLogicalEnd(input), held, rules);
}

std::vector<std::string> lastHeldLines(InputFile& input, std::uint64_t logicalEnd,
                                       std::size_t held, HeldBackRules rules) {
  std::optional<std::vector<std::string>> lines =
      BackwardTaker(input, logicalEnd, held, rules.passAtOnceTag).run();
  if (lines) return std::move(*lines);
  return copyAllButLast(input, 0, nullptr, held, rules);
}

}  // namespace keldrim
