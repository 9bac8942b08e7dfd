#include "drawing/held_back_copy.h"

#include <algorithm>

#include "platform/line_bytes.h"

namespace keldrim {
namespace {

// A held line and whether it goes to the output once it passes on.
struct Held {
  LinePlace place;
  bool passes = true;
};

class HeldBackCopier {
 public:
  HeldBackCopier(LineReader& reader, OutputFile* output, std::size_t held,
                 const HeldBackRules& rules)
      : reader_(reader), output_(output), held_(held), rules_(rules) {
    ring_.reserve(std::min<std::size_t>(held, 4096));
  }

  HeldBack run() {
    HeldBack result;
    bool afterAtOnce = false;
    while (reader_.next()) {
      const LinePlace& line = reader_.place();
      result.lastLine = line;
      if (!afterAtOnce && goesOutAtOnce(reader_.head())) {
        passOn(line);
        afterAtOnce = true;
      } else {
        afterAtOnce = false;
        take({line, passes(line, reader_.head())});
      }
      reader_.keepFrom(keepFrom());
    }
    endRun();
    result.lastWentOutAtOnce = afterAtOnce;
    result.held.reserve(ring_.size());
    for (std::size_t k = 0; k < ring_.size(); ++k)
      result.held.push_back(ring_[(oldest_ + k) % ring_.size()].place);
    return result;
  }

 private:
  bool goesOutAtOnce(std::string_view head) const {
    const std::string_view tag = rules_.passAtOnceTag;
    return !tag.empty() && head.substr(0, tag.size()) == tag;
  }

  bool passes(const LinePlace& line, std::string_view head) const {
    if (rules_.dropEmptyLines && line.empty()) return false;
    return rules_.keeps == nullptr || rules_.keeps(head);
  }

  void take(const Held& line) {
    if (ring_.size() < held_) {
      ring_.push_back(line);
      if (rules_.emptyLineWhileFilling && output_ != nullptr) {
        endRun();
        output_->write(kLineEnd);
      }
      return;
    }
    if (held_ == 0) return release(line);
    Held& oldest = ring_[oldest_];
    release(oldest);
    oldest = line;
    if (++oldest_ == held_) oldest_ = 0;
  }

  void release(const Held& line) {
    if (line.passes) return passOn(line.place);
    endRun();
  }

  // Lines that end in CR LF and follow one another go out as one run of bytes.
  void passOn(const LinePlace& line) {
    if (output_ == nullptr) return;
    if (line.endsInReturnFeed()) {
      if (runEnd_ != line.start || runEnd_ == runStart_) {
        endRun();
        runStart_ = line.start;
      }
      runEnd_ = line.next;
      return;
    }
    endRun();
    reader_.copyLine(line, *output_);
  }

  void endRun() {
    if (runEnd_ > runStart_) reader_.copy(runStart_, runEnd_, *output_);
    runStart_ = runEnd_ = 0;
  }

  // The bytes still to be written: the run and the held lines.
  std::uint64_t keepFrom() const {
    std::uint64_t from = LineReader::kNoEnd;
    if (runEnd_ > runStart_) from = runStart_;
    if (!ring_.empty()) from = std::min(from, ring_[oldest_].place.start);
    return from;
  }

  LineReader& reader_;
  OutputFile* output_;
  std::size_t held_;
  const HeldBackRules& rules_;
  std::vector<Held> ring_;  // the held lines, the oldest at oldest_ once it is full
  std::size_t oldest_ = 0;
  std::uint64_t runStart_ = 0;
  std::uint64_t runEnd_ = 0;
};

}  // namespace

HeldBack copyAllButLast(LineReader& reader, OutputFile* output, std::size_t held,
                        const HeldBackRules& rules) {
  return HeldBackCopier(reader, output, held, rules).run();
}

HeldLines textOf(LineReader& reader, const std::vector<LinePlace>& lines) {
  HeldLines text;
  for (const LinePlace& line : lines) text.add(reader, line);
  return text;
}

}  // namespace keldrim
