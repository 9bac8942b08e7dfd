#include "drawing/held_back_copy.h"

#include <algorithm>
#include <cstring>

#include "drawing/block_copy.h"
#include "drawing/file_window.h"
#include "drawing/staged_output.h"
#include "platform/failure.h"

namespace keldrim {
namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

// A line in the buffer: its text and the first byte after its line end.
struct LineSpan {
  std::size_t text = 0;
  std::size_t textEnd = 0;
  std::size_t next = 0;
  // The line end is CR LF, so the line goes out exactly as it stands.
  bool endsInReturnFeed(const char* bytes) const {
    return next == textEnd + 2 && bytes[textEnd] == kCarriageReturn;
  }
};

class HeldBackCopier {
 public:
  HeldBackCopier(InputFile& input, std::uint64_t start, OutputFile* output, std::size_t held,
                 HeldBackRules rules)
      : input_(input),
        window_(input, start),
        output_(output),
        staged_(output),
        held_(held),
        rules_(rules) {}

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
    LineSpan line;
    bool afterTagged = false;
    while (nextLine(line)) {
      if (!afterTagged && passesAtOnce(line)) {
        writeAtOnce(line);
        afterTagged = true;
        continue;
      }
      afterTagged = false;
      take(line);
    }
    flushRun();
    staged_.flush();
    if (afterTagged) fail("Input past end of file in " + input_.name());
    std::vector<std::string> lines;
    lines.reserve(ring_.size());
    for (std::size_t k = 0; k < ring_.size(); ++k) {
      const LineSpan& kept = ring_[(oldest_ + k) % ring_.size()];
      lines.emplace_back(bytes() + kept.text, kept.textEnd - kept.text);
    }
    return lines;
  }

  const char* bytes() const { return window_.bytes(); }
  std::size_t length() const { return window_.length(); }

  // Finds the next line, reading more of the file when its end is not in the buffer yet.
  bool nextLine(LineSpan& line) {
    for (;;) {
      const void* found = scan_ < length()
                              ? std::memchr(bytes() + scan_, kCarriageReturn, length() - scan_)
                              : nullptr;
      if (found != nullptr) {
        std::size_t at = static_cast<std::size_t>(static_cast<const char*>(found) - bytes());
        // The byte after the CR decides whether a LF belongs to this line end.
        if (at + 1 < length() || window_.ended()) {
          std::size_t next = at + 1;
          if (next < length() && bytes()[next] == kLineFeed) ++next;
          line = {scan_, at, next};
          scan_ = next;
          return true;
        }
      } else if (window_.ended()) {
        if (scan_ == length()) return false;
        line = {scan_, length(), length()};
        scan_ = length();
        return true;
      }
      readMore();
    }
  }

  // Keeps the lines still held and the unfinished line, moved to the front, and reads on.
  void readMore() {
    flushRun();
    const std::size_t keep = ring_.empty() ? scan_ : ring_[oldest_].text;
    window_.readMore(keep);
    scan_ -= keep;
    for (LineSpan& kept : ring_) {
      kept.text -= keep;
      kept.textEnd -= keep;
      kept.next -= keep;
    }
  }

  // Byte by byte: most lines differ in their first byte, and a library call per line costs
  // more than the compare.
  bool passesAtOnce(const LineSpan& line) const {
    const std::string_view tag = rules_.passAtOnceTag;
    if (tag.empty() || line.textEnd - line.text < tag.size()) return false;
    for (std::size_t k = 0; k < tag.size(); ++k)
      if (bytes()[line.text + k] != tag[k]) return false;
    return true;
  }

  // The lines passed on so far go out first, so the tagged line follows them.
  void writeAtOnce(const LineSpan& line) {
    flushRun();
    if (output_) staged_.writeLine(std::string_view(bytes() + line.text, line.textEnd - line.text));
  }

  void take(const LineSpan& line) {
    if (ring_.size() < held_) {
      ring_.push_back(line);
      if (rules_.emptyLineWhileFilling && output_) staged_.write("\r\n");
      return;
    }
    if (held_ == 0) return passOn(line);
    passOn(ring_[oldest_]);
    ring_[oldest_] = line;
    if (++oldest_ == held_) oldest_ = 0;
  }

  // Adds the line to the run that goes out in one block, or writes it on its own when its line
  // end is not CR LF.
  void passOn(const LineSpan& line) {
    if (!output_) return;
    if (rules_.dropEmptyLines && line.textEnd == line.text) {
      flushRun();
      return;
    }
    if (line.endsInReturnFeed(bytes())) {
      if (runEnd_ != line.text) {
        flushRun();
        runStart_ = line.text;
      }
      runEnd_ = line.next;
      return;
    }
    flushRun();
    staged_.writeLine(std::string_view(bytes() + line.text, line.textEnd - line.text));
  }

  void flushRun() {
    if (runEnd_ > runStart_ && output_)
      staged_.write(std::string_view(bytes() + runStart_, runEnd_ - runStart_));
    runStart_ = runEnd_ = 0;
  }

  InputFile& input_;
  FileWindow window_;
  OutputFile* output_;  // none when only the held lines are wanted
  StagedOutput staged_;
  std::size_t held_;
  HeldBackRules rules_;
  std::size_t scan_ = 0;  // start of the next line in the window
  std::vector<LineSpan> ring_;  // the lines held back, the oldest at oldest_ once it is full
  std::size_t oldest_ = 0;
  std::size_t runStart_ = 0;
  std::size_t runEnd_ = 0;
};

}  // namespace

std::vector<std::string> copyAllButLast(InputFile& input, std::uint64_t start, OutputFile* output,
                                        std::size_t held, HeldBackRules rules) {
  if (rules.passAtOnceTag.empty())
    return copyAllButLastInBlocks(input, start, output, held, rules);
  return HeldBackCopier(input, start, output, held, rules).run();
}

}  // namespace keldrim
