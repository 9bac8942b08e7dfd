#include "drawing/held_back_copy.h"

#include <algorithm>

#include "platform/line_bytes.h"

namespace keldrim {
namespace {

// Byte by byte: a tag is a few bytes, and this is asked of every line. No tag is given when
// the rule does not apply.
bool beginsWith(std::string_view head, std::string_view tag) {
  if (tag.empty() || head.size() < tag.size()) return false;
  for (std::size_t k = 0; k < tag.size(); ++k)
    if (head[k] != tag[k]) return false;
  return true;
}

class HeldBackCopier {
 public:
  HeldBackCopier(LineReader& reader, OutputFile* output, std::size_t held,
                 const HeldBackRules& rules)
      : reader_(reader), output_(output), held_(held), rules_(rules) {
    ring_.reserve(std::min<std::size_t>(held, 4096));
    passes_.reserve(ring_.capacity());
  }

  HeldBack run() {
    HeldBack result;
    bool afterAtOnce = false;
    LinePlace atOnce;
    for (;;) {
      if (!reader_.nextInBuffer()) {
        // The run goes out while its bytes are in the buffer, and only the held lines are kept
        // there while the reader reads on: no byte is read twice.
        endRun();
        reader_.keepFrom(keepFrom());
        if (!reader_.nextAcrossBlocks()) break;
      }
      const LinePlace& line = reader_.place();
      if (!afterAtOnce && goesOutAtOnce(reader_.head())) {
        passOn(line);
        atOnce = line;
        afterAtOnce = true;
      } else {
        afterAtOnce = false;
        take(line, passes(line, reader_.head()));
      }
    }
    endRun();
    result.lastWentOutAtOnce = afterAtOnce;
    if (afterAtOnce) {
      result.lastLine = atOnce;
    } else if (held_ == 0) {
      if (lastTaken_.next > 0) result.lastLine = lastTaken_;
    } else if (!ring_.empty()) {
      result.lastLine = ring_[(oldest_ + ring_.size() - 1) % ring_.size()];
    }
    // The ring itself becomes the held lines, oldest first: a group of a million icons is not
    // held twice.
    std::rotate(ring_.begin(), ring_.begin() + static_cast<std::ptrdiff_t>(oldest_), ring_.end());
    result.held = std::move(ring_);
    return result;
  }

 private:
  bool goesOutAtOnce(std::string_view head) const { return beginsWith(head, rules_.passAtOnceTag); }

  bool passes(const LinePlace& line, std::string_view head) const {
    if (rules_.dropEmptyLines && line.empty()) return false;
    if (beginsWith(head, rules_.dropTag)) return false;
    return rules_.keeps == nullptr || rules_.keeps(head);
  }

  // The line read is held; once the ring is full it pushes the oldest held line on.
  void take(const LinePlace& line, bool linePasses) {
    if (held_ == 0) {
      lastTaken_ = line;
      return linePasses ? passOn(line) : endRun();
    }
    if (ring_.size() < held_) {
      ring_.push_back(line);
      passes_.push_back(linePasses);
      if (rules_.emptyLineWhileFilling && output_ != nullptr) {
        endRun();
        output_->write(kLineEnd);
      }
      return;
    }
    if (passes_[oldest_]) {
      passOn(ring_[oldest_]);
    } else {
      endRun();
    }
    ring_[oldest_] = line;
    passes_[oldest_] = linePasses;
    if (++oldest_ == held_) oldest_ = 0;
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
    if (!ring_.empty()) from = std::min(from, ring_[oldest_].start);
    return from;
  }

  LineReader& reader_;
  OutputFile* output_;
  std::size_t held_;
  const HeldBackRules& rules_;
  std::vector<LinePlace> ring_;  // the held lines, the oldest at oldest_ once it is full
  std::vector<bool> passes_;     // whether each held line goes to the output once it passes on
  std::size_t oldest_ = 0;
  std::uint64_t runStart_ = 0;
  std::uint64_t runEnd_ = 0;
  LinePlace lastTaken_;  // the last line, when none is held
};

}  // namespace

HeldBack copyAllButLast(LineReader& reader, OutputFile* output, std::size_t held,
                        const HeldBackRules& rules) {
  return HeldBackCopier(reader, output, held, rules).run();
}

namespace {

// The bytes walked at first, before the end; each try that finds too few lines walks four times
// as many.
constexpr std::uint64_t kFirstTailBytes = 64 * 1024;

// The first line start after `from` (a place inside a line, above 0) that follows a line which
// does not go out at once, or `end` when there is none.
std::uint64_t freshLineStartAfter(InputFile& input, std::uint64_t from, std::uint64_t end,
                                  std::string_view atOnceTag) {
  // Reading from the byte before, the first "line" ends at the first CR from there: what follows
  // that end is a line start, whatever came before.
  LineReader reader(input, from - 1, end, atOnceTag.size());
  if (!reader.next()) return end;
  while (reader.next()) {
    if (!beginsWith(reader.head(), atOnceTag)) return reader.offset();
  }
  return end;
}

}  // namespace

std::uint64_t lastLinesStart(InputFile& input, std::uint64_t end, std::size_t held,
                             const HeldBackRules& rules) {
  for (std::uint64_t tail = kFirstTailBytes; tail < end; tail *= 4) {
    const std::uint64_t start = freshLineStartAfter(input, end - tail, end, rules.passAtOnceTag);
    LineReader reader(input, start, end);
    const HeldBack back = copyAllButLast(reader, nullptr, held, rules);
    if (back.held.size() == held && back.lastLine) return start;
  }
  return 0;
}

std::string textOfLine(LineReader& reader, const LinePlace& line) {
  std::string text;
  text.reserve(static_cast<std::size_t>(line.length()));
  reader.append(line.start, line.textEnd, text);
  return text;
}

HeldLines textOf(LineReader& reader, const std::vector<LinePlace>& lines) {
  HeldLines text;
  std::uint64_t bytes = 0;
  for (const LinePlace& line : lines) bytes += line.length();
  // Room for all of them at once: a long line grows no copy of itself.
  text.reserve(static_cast<std::size_t>(bytes), lines.size());
  for (const LinePlace& line : lines) text.add(reader, line);
  return text;
}

LineWindow windowOfHeld(LineReader& reader, const std::vector<LinePlace>& lines,
                        std::size_t depth) {
  LineWindow window(depth);
  for (const LinePlace& line : lines) window.takeMade(textOfLine(reader, line), line.number);
  return window;
}

}  // namespace keldrim
