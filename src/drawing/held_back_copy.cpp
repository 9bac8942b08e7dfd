#include "drawing/held_back_copy.h"

#include <algorithm>

#include "platform/line_bytes.h"

namespace keldrim {
namespace {

// Byte by byte: a tag is a few bytes, and this is asked of every line.
bool beginsWith(std::string_view head, std::string_view tag) {
  if (tag.empty() || head.size() < tag.size()) return false;
  for (std::size_t k = 0; k < tag.size(); ++k)
    if (head[k] != tag[k]) return false;
  return true;
}

// The end of the first stretch of whole lines in `bytes` (which begin at a line start) that
// reach the output exactly as they stand: each ends in CR LF, none is empty when empty lines are
// left out, none begins with the tag that passes at once or the tag that is left out. The end is
// a line start. A line whose end or tag the bytes cut short ends the stretch too: it is left to
// the line-by-line walk.
std::size_t unchangedStretch(std::string_view bytes, const HeldBackRules& rules) {
  const bool dropEmpty = rules.dropEmptyLines;
  const std::string_view tag = rules.passAtOnceTag;
  const std::string_view dropTag = rules.dropTag;
  const auto* u = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  const auto lineStart = [u](std::size_t j) {
    return j == 0 || (j >= 2 && u[j - 1] == kLineFeed && u[j - 2] == kCarriageReturn);
  };
  // A line at `j` that begins with `lead`, or may: the bytes end before they tell.
  const auto beginsAt = [&](std::size_t j, std::string_view lead) {
    if (lead.empty()) return false;
    for (std::size_t t = 0; t < lead.size(); ++t) {
      if (j + t == n) return true;
      if (u[j + t] != static_cast<unsigned char>(lead[t])) return false;
    }
    return true;
  };
  const auto changes = [&](std::size_t j) {
    if (u[j] == kCarriageReturn && (j + 1 == n || u[j + 1] != kLineFeed)) return true;
    if (!lineStart(j)) return false;
    if (dropEmpty && u[j] == kCarriageReturn) return true;
    return beginsAt(j, tag) || beginsAt(j, dropTag);
  };
  const auto startBefore = [&](std::size_t j) {
    while (!lineStart(j)) --j;
    return j;
  };
  // A stretch of bytes is first looked at in one plain pass that may see a change where there is
  // none (a line beginning with the tag's first byte); only then byte by byte.
  constexpr std::size_t kPiece = 64;
  const bool checkEmpty = dropEmpty;
  const bool checkTag = !tag.empty();
  const unsigned char tagByte = checkTag ? static_cast<unsigned char>(tag[0]) : 0;
  const bool checkDrop = !dropTag.empty();
  const unsigned char dropByte = checkDrop ? static_cast<unsigned char>(dropTag[0]) : 0;
  std::size_t j = 0;
  while (j < n) {
    if (j >= 2 && j + kPiece < n) {
      unsigned char seen = 0;
      for (std::size_t i = j; i < j + kPiece; ++i) {
        const bool ret = u[i] == kCarriageReturn;
        const bool bare = ret & (u[i + 1] != kLineFeed);
        const bool start = (u[i - 1] == kLineFeed) & (u[i - 2] == kCarriageReturn);
        const bool marked =
            (ret & checkEmpty) | ((u[i] == tagByte) & checkTag) | ((u[i] == dropByte) & checkDrop);
        seen |= static_cast<unsigned char>(bare | (start & marked));
      }
      if (seen == 0) {
        j += kPiece;
        continue;
      }
    }
    for (const std::size_t stop = std::min(n, j + kPiece); j < stop; ++j)
      if (changes(j)) return startBefore(j);
  }
  return startBefore(n);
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
      if (unchangedRuns_ && reader_.offset() >= nextLook_ && ring_.size() == held_ &&
          copyUnchanged())
        afterAtOnce = false;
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

  // Once the ring is full, the lines from the reader's place on that reach the output as they
  // stand go out as one run, and the last of them are held: the output and the ring are what
  // taking them one by one would leave. False when too few such lines follow.
  bool copyUnchanged() {
    const std::uint64_t from = reader_.offset();
    const std::string_view bytes = reader_.unsplit();
    const std::size_t end = unchangedStretch(bytes, rules_);
    // Where the stretch is short, as where every few lines have a tag, the next look waits
    // longer each time: the walk line by line is then the faster.
    if (end < kLongStretch) {
      wait_ = std::min<std::uint64_t>(2 * wait_ + kLongStretch, kLongestWait);
    } else {
      wait_ = 0;
    }
    nextLook_ = from + end + 1 + wait_;
    // The starts of the stretch's last lines, the newest first. Each line ends in CR LF.
    const std::size_t wanted = held_ == 0 ? 1 : held_;
    lastStarts_.clear();
    for (std::size_t next = end; lastStarts_.size() < wanted && next > 0;) {
      const std::size_t returnBefore = bytes.substr(0, next - 2).rfind(kCarriageReturn);
      next = returnBefore == std::string_view::npos ? 0 : returnBefore + 2;
      lastStarts_.push_back(next);
    }
    if (lastStarts_.size() < wanted || (held_ > 0 && lastStarts_.back() == 0)) return false;
    // Every line of the stretch ends in CR LF: its lines are its CRs, counted a byte wide in
    // pieces too short to overflow it.
    std::uint64_t lines = 0;
    for (std::size_t k = 0; k < end;) {
      unsigned char returns = 0;
      for (const std::size_t stop = std::min(end, k + 255); k < stop; ++k)
        returns = static_cast<unsigned char>(returns + (bytes[k] == kCarriageReturn));
      lines += returns;
    }
    const std::uint64_t lastNumber = reader_.place().number + lines;
    const auto placeAt = [&](std::size_t k) {
      const std::uint64_t next = from + (k == 0 ? end : lastStarts_[k - 1]);
      return LinePlace{from + lastStarts_[k], next - 2, next, lastNumber - k};
    };
    if (held_ == 0) {
      passOnBytes(from, from + end);
      lastTaken_ = placeAt(0);
    } else {
      for (std::size_t k = 0; k < held_; ++k) {
        const std::size_t passing = (oldest_ + k) % held_;
        if (passes_[passing]) {
          passOn(ring_[passing]);
        } else {
          endRun();
        }
      }
      passOnBytes(from, from + lastStarts_.back());
      for (std::size_t k = 0; k < held_; ++k) {
        ring_[k] = placeAt(held_ - 1 - k);
        passes_[k] = true;
      }
      oldest_ = 0;
    }
    reader_.skipTo(from + end, lines);
    return true;
  }

  // The line's fields are read one by one: the reader has just stored them so, and a copy of
  // the whole place at once would wait for those stores on every line.
  void take(const LinePlace& line, bool linePasses) {
    const std::uint64_t start = line.start;
    const std::uint64_t textEnd = line.textEnd;
    const std::uint64_t next = line.next;
    const std::uint64_t number = line.number;
    if (held_ == 0) {
      lastTaken_ = LinePlace{start, textEnd, next, number};
      if (linePasses) return passOn(start, textEnd, next);
      return endRun();
    }
    if (ring_.size() < held_) {
      ring_.push_back(LinePlace{start, textEnd, next, number});
      passes_.push_back(linePasses);
      if (rules_.emptyLineWhileFilling && output_ != nullptr) {
        endRun();
        output_->write(kLineEnd);
      }
      return;
    }
    LinePlace& oldest = ring_[oldest_];
    if (passes_[oldest_]) {
      passOn(oldest.start, oldest.textEnd, oldest.next);
    } else {
      endRun();
    }
    oldest.start = start;
    oldest.textEnd = textEnd;
    oldest.next = next;
    oldest.number = number;
    passes_[oldest_] = linePasses;
    if (++oldest_ == held_) oldest_ = 0;
  }

  // Lines that end in CR LF and follow one another go out as one run of bytes.
  void passOn(const LinePlace& line) { passOn(line.start, line.textEnd, line.next); }
  void passOn(std::uint64_t start, std::uint64_t textEnd, std::uint64_t next) {
    if (output_ == nullptr) return;
    if (next == textEnd + 2) {
      if (runEnd_ != start || runEnd_ == runStart_) {
        endRun();
        runStart_ = start;
      }
      runEnd_ = next;
      return;
    }
    endRun();
    reader_.copyLine(LinePlace{start, textEnd, next}, *output_);
  }
  // Whole lines that end in CR LF, from `start` to `next`.
  void passOnBytes(std::uint64_t start, std::uint64_t next) {
    if (output_ == nullptr || next == start) return;
    if (runEnd_ != start || runEnd_ == runStart_) {
      endRun();
      runStart_ = start;
    }
    runEnd_ = next;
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
  // Whether each held line goes to the output once it passes on (one byte a line).
  std::vector<unsigned char> passes_;
  std::size_t oldest_ = 0;
  std::uint64_t runStart_ = 0;
  std::uint64_t runEnd_ = 0;
  LinePlace lastTaken_;  // the last line, when none is held
  // A filter of kept lines cannot be seen in the bytes: those lines go one by one.
  const bool unchangedRuns_ = rules_.keeps == nullptr;
  std::uint64_t nextLook_ = 0;  // the next look for unchanged lines, not before this offset
  std::uint64_t wait_ = 0;
  std::vector<std::size_t> lastStarts_;
  // A look that finds a stretch of this many bytes has paid for itself: a drawing with a style
  // line every hundred lines goes out in stretches of some 2 KB.
  static constexpr std::size_t kLongStretch = 256;
  static constexpr std::uint64_t kLongestWait = 64 * 1024;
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
  for (const LinePlace& line : lines) window.take(textOfLine(reader, line), line.number);
  return window;
}

}  // namespace keldrim
