#include "drawing/held_back_copy.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "drawing/block_copy.h"
#include "drawing/file_window.h"
#include "drawing/line_ends.h"
#include "drawing/line_span.h"
#include "drawing/staged_output.h"
#include "platform/failure.h"
#include "platform/line_bytes.h"

namespace keldrim {
namespace {

// The 64 bytes that one pair of masks covers.
constexpr std::size_t kMaskBytes = kLineEndMaskBytes;

// Where the split of the window into lines stands. The walk over a window works on a copy of
// its own: the bytes it writes out could otherwise be taken for this state by the compiler,
// which would read it back from memory after every line.
struct Walk {
  const char* bytes = nullptr;
  std::size_t length = 0;
  std::size_t lineStart = 0;  // start of the next line in the window
  std::size_t cursor = 0;     // the bytes before it are split into lines
  bool afterTagged = false;   // the last line went out at once
  bool ringFull = false;      // as many lines are held as the ring holds
  std::size_t oldest = 0;     // the oldest held line in the ring, once it is full
  std::size_t runStart = 0;   // the lines passed on that go out in one block
  std::size_t runEnd = 0;
};

// Splits the window into lines a mask of 64 bytes at a time, walking its set bits: a call per
// line into a search costs more than the lines of a drawing are long.
template <LineEndMasks (*kMasks)(const char*)>
class HeldBackCopier {
 public:
  HeldBackCopier(InputFile& input, std::uint64_t start, OutputFile* output, std::size_t held,
                 HeldBackRules rules)
      : input_(input),
        window_(input, start, FileWindow::CtrlZ::kLeftToReader),
        output_(output),
        staged_(output),
        held_(held),
        emptyLineWhileFilling_(rules.emptyLineWhileFilling && output != nullptr),
        dropEmptyLines_(rules.dropEmptyLines),
        tag_(rules.passAtOnceTag) {
    ring_.reserve(held);
    walk_.ringFull = held == 0;
  }

  // What was gathered before a failure still goes to the output, as it would unstaged.
  std::vector<std::string> run() {
    try {
      return copy();
    } catch (const Failure&) {
      staged_.flush();
      throw;
    }
  }

 private:
  std::vector<std::string> copy() {
    for (;;) {
      Walk walk = walk_;
      walk.bytes = window_.bytes();
      walk.length = window_.length();
      scanWindow(walk);
      // Bytes after the last line end make one more line.
      if (window_.ended() && walk.lineStart < walk.length)
        takeLine(walk, {walk.lineStart, walk.length, walk.length});
      flushRun(walk);
      walk_ = walk;
      if (window_.ended()) break;
      readMore();
    }
    staged_.flush();
    if (walk_.afterTagged) fail("Input past end of file in " + input_.name());
    std::vector<std::string> lines;
    lines.reserve(ring_.size());
    for (std::size_t k = 0; k < ring_.size(); ++k) {
      const LineSpan& kept = ring_[(walk_.oldest + k) % ring_.size()];
      lines.emplace_back(window_.bytes() + kept.text, kept.textEnd - kept.text);
    }
    return lines;
  }

  // Takes every line whose end is settled in the window. Until the file's end is read, a CR in
  // the last byte waits: the LF that may belong to it is not read yet. The first Ctrl-Z ends the
  // drawing. The masks stop short of the last byte, so the byte after each CR they find is in
  // the window.
  void scanWindow(Walk& walk) {
    for (;;) {
      const std::size_t last = std::max<std::size_t>(walk.length, 1) - 1;
      if (walk.cursor + kMaskBytes > last)
        return scanTail(walk, window_.ended() ? walk.length : last);
      const LineEndMasks masks = kMasks(walk.bytes + walk.cursor);
      if (masks.ctrlZs != 0) {
        const int ctrlZ = std::countr_zero(masks.ctrlZs);
        endAt(walk, walk.cursor + static_cast<std::size_t>(ctrlZ));
        endLinesAt(walk, masks.returns & ((std::uint64_t{1} << ctrlZ) - 1));
        walk.cursor = walk.length;
        return;
      }
      endLinesAt(walk, masks.returns);
      walk.cursor += kMaskBytes;
    }
  }

  // The few bytes short of a whole mask, one at a time.
  void scanTail(Walk& walk, std::size_t limit) {
    for (; walk.cursor < limit; ++walk.cursor) {
      if (walk.bytes[walk.cursor] == kCtrlZ) return endAt(walk, walk.cursor);
      if (walk.bytes[walk.cursor] != kCarriageReturn) continue;
      const std::size_t next = walk.cursor + 1;
      endLine(walk, walk.cursor,
              next < walk.length && walk.bytes[next] == kLineFeed ? next + 1 : next);
    }
  }

  void endAt(Walk& walk, std::size_t index) {
    window_.endAt(index);
    walk.length = index;
  }

  // Each set bit is a CR at that distance from the cursor, and the byte after it is in the
  // window.
  void endLinesAt(Walk& walk, std::uint64_t returns) {
    while (returns != 0) {
      const std::size_t at = walk.cursor + static_cast<std::size_t>(std::countr_zero(returns));
      returns &= returns - 1;
      endLine(walk, at, at + 1 + (walk.bytes[at + 1] == kLineFeed ? 1 : 0));
    }
  }

  // The line from the line start ends at the CR at `at`; the next one starts at `next`.
  void endLine(Walk& walk, std::size_t at, std::size_t next) {
    const LineSpan line{walk.lineStart, at, next};
    walk.lineStart = next;
    takeLine(walk, line);
  }

  void takeLine(Walk& walk, const LineSpan& line) {
    if (!walk.afterTagged && passesAtOnce(walk, line)) {
      writeAtOnce(walk, line);
      walk.afterTagged = true;
      return;
    }
    walk.afterTagged = false;
    take(walk, line);
  }

  // Keeps the lines still held and the unfinished line, moved to the front, and reads on.
  void readMore() {
    const std::size_t keep = ring_.empty() ? walk_.lineStart : ring_[walk_.oldest].text;
    window_.readMore(keep);
    walk_.lineStart -= keep;
    walk_.cursor -= keep;
    for (LineSpan& kept : ring_) {
      kept.text -= keep;
      kept.textEnd -= keep;
      kept.next -= keep;
    }
  }

  bool passesAtOnce(const Walk& walk, const LineSpan& line) const {
    return startsWithTag(walk.bytes + line.text, line.textEnd - line.text, tag_);
  }

  // The lines passed on so far go out first, so the tagged line follows them.
  void writeAtOnce(Walk& walk, const LineSpan& line) {
    flushRun(walk);
    if (!output_) return;
    if (line.endsInReturnFeed())
      staged_.write(std::string_view(walk.bytes + line.text, line.next - line.text));
    else
      staged_.writeLine(std::string_view(walk.bytes + line.text, line.textEnd - line.text));
  }

  void take(Walk& walk, const LineSpan& line) {
    if (!walk.ringFull) {
      ring_.push_back(line);
      walk.ringFull = ring_.size() == held_;
      if (emptyLineWhileFilling_) staged_.write("\r\n");
      return;
    }
    if (held_ == 0) return passOn(walk, line);
    LineSpan& oldest = ring_[walk.oldest];
    passOn(walk, oldest);
    oldest = line;
    if (++walk.oldest == held_) walk.oldest = 0;
  }

  // Adds the line to the run that goes out in one block, or writes it on its own when its line
  // end is not CR LF.
  void passOn(Walk& walk, const LineSpan& line) {
    if (!output_) return;
    if (dropEmptyLines_ && line.textEnd == line.text) return flushRun(walk);
    if (line.endsInReturnFeed()) {
      if (walk.runEnd != line.text) {
        flushRun(walk);
        walk.runStart = line.text;
      }
      walk.runEnd = line.next;
      return;
    }
    flushRun(walk);
    staged_.writeLine(std::string_view(walk.bytes + line.text, line.textEnd - line.text));
  }

  void flushRun(Walk& walk) {
    if (walk.runEnd > walk.runStart && output_)
      staged_.write(std::string_view(walk.bytes + walk.runStart, walk.runEnd - walk.runStart));
    walk.runStart = walk.runEnd = 0;
  }

  InputFile& input_;
  FileWindow window_;
  OutputFile* output_;  // none when only the held lines are wanted
  StagedOutput staged_;
  std::size_t held_;
  bool emptyLineWhileFilling_;
  bool dropEmptyLines_;
  std::string_view tag_;
  Walk walk_;                   // between windows
  std::vector<LineSpan> ring_;  // the lines held back, the oldest at walk_.oldest once full
};

}  // namespace

std::vector<std::string> copyAllButLast(InputFile& input, std::uint64_t start, OutputFile* output,
                                        std::size_t held, HeldBackRules rules) {
  return copyAllButLast(input, start, output, held, rules, LineEndSearch::kWide);
}

std::vector<std::string> copyAllButLast(InputFile& input, std::uint64_t start, OutputFile* output,
                                        std::size_t held, HeldBackRules rules,
                                        LineEndSearch search) {
  if (rules.passAtOnceTag.empty()) return copyAllButLastInBlocks(input, start, output, held, rules);
  if (search == LineEndSearch::kPlain)
    return HeldBackCopier<lineEndMasksPlain>(input, start, output, held, rules).run();
  return HeldBackCopier<lineEndMasksWide>(input, start, output, held, rules).run();
}

}  // namespace keldrim
