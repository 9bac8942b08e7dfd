#include "drawing/block_copy.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "drawing/file_window.h"
#include "platform/line_bytes.h"

namespace keldrim {
namespace {

// Bytes compared at a time for a byte that changes on the way out.
constexpr std::size_t kBlock = 512;

// 0xff when the CR at `at` ends a line that changes on the way out: a CR without a LF after it
// gets one, and with empty lines left out, a CR right after a LF may end an empty line. Masks,
// not flags, and no branch: the compiler then compares many bytes at once.
template <bool kDropEmpty>
unsigned char changesAt(const unsigned char* bytes, std::size_t at) {
  const unsigned char isReturn = bytes[at] == kCarriageReturn ? 0xff : 0;
  const unsigned char feedAfter = bytes[at + 1] == kLineFeed ? 0xff : 0;
  if constexpr (kDropEmpty) {
    const unsigned char feedBefore = bytes[at - 1] == kLineFeed ? 0xff : 0;
    return isReturn & static_cast<unsigned char>(~(feedAfter & ~feedBefore));
  }
  return isReturn & static_cast<unsigned char>(~feedAfter);
}

// The same, or 0xff for the first Ctrl-Z, which ends the drawing.
template <bool kDropEmpty>
unsigned char changesOrEndsAt(const unsigned char* bytes, std::size_t at) {
  const unsigned char isCtrlZ = bytes[at] == kCtrlZ ? 0xff : 0;
  return changesAt<kDropEmpty>(bytes, at) | isCtrlZ;
}

template <bool kDropEmpty, bool kWithCtrlZ>
unsigned char changesOrEndsIfAsked(const unsigned char* bytes, std::size_t at) {
  if constexpr (kWithCtrlZ) return changesOrEndsAt<kDropEmpty>(bytes, at);
  return changesAt<kDropEmpty>(bytes, at);
}

template <bool kDropEmpty, bool kWithCtrlZ>
bool blockIsClean(const unsigned char* bytes, std::size_t from) {
  unsigned char changes = 0;
  for (std::size_t at = from; at < from + kBlock; ++at)
    changes |= changesOrEndsIfAsked<kDropEmpty, kWithCtrlZ>(bytes, at);
  return changes == 0;
}

// The first CR from `from` on (before `to`) that ends a line that changes, or with kWithCtrlZ
// the first Ctrl-Z if it comes first; `to` when there is none. Reads the byte at `to` and, with
// empty lines left out, the one before `from`.
template <bool kDropEmpty, bool kWithCtrlZ = false>
std::size_t firstChange(const unsigned char* bytes, std::size_t from, std::size_t to) {
  std::size_t at = from;
  while (at + kBlock <= to && blockIsClean<kDropEmpty, kWithCtrlZ>(bytes, at)) at += kBlock;
  for (; at < to; ++at)
    if (changesOrEndsIfAsked<kDropEmpty, kWithCtrlZ>(bytes, at) != 0) return at;
  return to;
}

class BlockCopier {
 public:
  BlockCopier(InputFile& input, std::uint64_t start, OutputFile* output, std::size_t held,
              HeldBackRules rules)
      : window_(input, start, FileWindow::CtrlZ::kLeftToReader),
        output_(output),
        held_(held),
        rules_(rules),
        written_(output ? output->size() : start) {}

  std::vector<std::string> run() {
    for (;;) {
      window_.readMore(unpassed_, written_ - (window_.offset() + unpassed_));
      // Nothing passes before the first lines are counted, so counting never lies behind.
      if (counted_ < held_) filled_ -= unpassed_;
      unpassed_ = 0;
      findEndAndFirstChange();
      countFilling();
      passSettledLines();
      if (window_.ended()) return finish();
    }
  }

 private:
  const char* bytes() const { return window_.bytes(); }
  std::size_t length() const { return window_.length(); }

  // One compare over the new bytes finds both the first byte that changes on the way out and a
  // Ctrl-Z before it; only past a change is the rest searched for a Ctrl-Z on its own.
  void findEndAndFirstChange() {
    const auto* unsignedBytes = reinterpret_cast<const unsigned char*>(bytes());
    std::size_t from = unpassed_;
    cleanUntil_ = from;
    // With empty lines dropped the compare reads the byte before, so the first byte is alone.
    if (rules_.dropEmptyLines && from < length()) {
      if (bytes()[from] == kCtrlZ) return window_.endAt(from);
      ++from;
    }
    const std::size_t last = length() > from ? length() - 1 : from;
    cleanUntil_ = rules_.dropEmptyLines ? firstChange<true, true>(unsignedBytes, from, last)
                                        : firstChange<false, true>(unsignedBytes, from, last);
    const std::size_t rest = std::min(cleanUntil_, length());
    if (const void* ctrlZ = std::memchr(bytes() + rest, kCtrlZ, length() - rest))
      window_.endAt(static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - bytes()));
  }

  // While the first `held` lines are read, each one writes an empty line; they are counted by
  // their CRs.
  void countFilling() {
    if (!rules_.emptyLineWhileFilling || !output_) return;
    while (counted_ < held_) {
      const void* end = std::memchr(bytes() + filled_, kCarriageReturn, length() - filled_);
      if (end == nullptr) return;
      filled_ = static_cast<std::size_t>(static_cast<const char*>(end) - bytes()) + 1;
      ++counted_;
      write("\r\n");
    }
  }

  // The lines before the last `held` line ends in the window can never be held lines: they go
  // out now. A CR in the last byte is not counted, since the LF that may follow is not read yet.
  void passSettledLines() {
    const std::size_t settled = settledEnd();
    if (output_) passLines(unpassed_, settled);
    unpassed_ = settled;
  }

  // The start of the line after the (held + 1)-th CR from the end, or the first unpassed line
  // when there are not that many.
  std::size_t settledEnd() const {
    if (length() < 2) return unpassed_;
    const std::string_view window(bytes(), length() - 1);
    std::size_t below = window.size();
    for (std::size_t k = 0; k <= held_; ++k) {
      if (below <= unpassed_) return unpassed_;
      const std::size_t end = window.rfind(kCarriageReturn, below - 1);
      if (end == std::string_view::npos || end < unpassed_) return unpassed_;
      below = end;
    }
    return below + 1 + (bytes()[below + 1] == kLineFeed ? 1 : 0);
  }

  // Writes the lines from `from` to `to` (both line starts; the byte at `to` is in the window).
  void passLines(std::size_t from, std::size_t to) {
    if (rules_.dropEmptyLines)
      passLinesChecked<true>(from, to);
    else
      passLinesChecked<false>(from, to);
  }

  template <bool kDropEmpty>
  void passLinesChecked(std::size_t from, std::size_t to) {
    const auto* unsignedBytes = reinterpret_cast<const unsigned char*>(bytes());
    std::size_t at = from;
    while (at < to) {
      // An empty line at the start; from the next byte on, the byte before is in the window.
      if (kDropEmpty && bytes()[at] == kCarriageReturn) {
        at = passOneLine(at, to);
        continue;
      }
      // Up to the change found with the Ctrl-Z nothing needs a second look.
      const std::size_t change =
          at < cleanUntil_ ? std::min(cleanUntil_, to)
                           : firstChange<kDropEmpty>(unsignedBytes, kDropEmpty ? at + 1 : at, to);
      if (change == to) {
        write(std::string_view(bytes() + at, to - at));
        return;
      }
      // The whole lines before the one that changes go out as they stand; the CR LF of the last
      // one is whole, since a CR without its LF is itself a change.
      const std::size_t lastEnd = std::string_view(bytes() + at, change - at).rfind('\r');
      if (lastEnd != std::string_view::npos) {
        const std::size_t lineStart = at + lastEnd + 2;
        write(std::string_view(bytes() + at, lineStart - at));
        at = lineStart;
        if (at >= to) return;
      }
      at = passOneLine(at, to);
    }
  }

  // Writes the line that starts at `at` by the rules; gives the start of the next one.
  std::size_t passOneLine(std::size_t at, std::size_t to) {
    const char* end = static_cast<const char*>(std::memchr(bytes() + at, kCarriageReturn, to - at));
    const std::size_t textEnd = static_cast<std::size_t>(end - bytes());
    std::size_t next = textEnd + 1;
    if (next < to && bytes()[next] == kLineFeed) ++next;
    writeLine(at, textEnd);
    return next;
  }

  void writeLine(std::size_t text, std::size_t textEnd) {
    if (rules_.dropEmptyLines && textEnd == text) return;
    output_->writeLine(std::string_view(bytes() + text, textEnd - text));
    written_ += textEnd - text + 2;
  }

  void write(std::string_view bytes) {
    output_->write(bytes);
    written_ += bytes.size();
  }

  // The window holds the last lines, at least `held` of them unless the drawing is shorter:
  // all but the last `held` go out one by one, the others are given back.
  std::vector<std::string> finish() {
    struct Span {
      std::size_t text;
      std::size_t textEnd;
    };
    std::vector<Span> lines;
    for (std::size_t at = unpassed_; at < length();) {
      const void* found = std::memchr(bytes() + at, kCarriageReturn, length() - at);
      const std::size_t textEnd =
          found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes()) : length();
      lines.push_back({at, textEnd});
      at = textEnd + 1;
      if (at < length() && bytes()[at] == kLineFeed) ++at;
    }
    // A drawing shorter than `held` has had an empty line written for each CR so far; its last
    // line may have none.
    if (rules_.emptyLineWhileFilling && output_)
      for (; counted_ < std::min(held_, lines.size()); ++counted_) write("\r\n");
    const std::size_t passed = lines.size() > held_ ? lines.size() - held_ : 0;
    std::vector<std::string> held;
    held.reserve(lines.size() - passed);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (k < passed) {
        if (output_) writeLine(lines[k].text, lines[k].textEnd);
      } else {
        held.emplace_back(bytes() + lines[k].text, lines[k].textEnd - lines[k].text);
      }
    }
    return held;
  }

  FileWindow window_;
  OutputFile* output_;
  std::size_t held_;
  HeldBackRules rules_;
  std::size_t unpassed_ = 0;    // start of the first line that has not gone out
  std::size_t cleanUntil_ = 0;  // no byte from unpassed_ to here changes on the way out
  std::size_t filled_ = 0;      // where counting the first lines goes on
  std::size_t counted_ = 0;     // of the first `held` lines, how many wrote their empty line
  // The output's length, which places the window's bytes for the writes.
  std::uint64_t written_;
};

}  // namespace

std::vector<std::string> copyAllButLastInBlocks(InputFile& input, std::uint64_t start,
                                                OutputFile* output, std::size_t held,
                                                HeldBackRules rules) {
  return BlockCopier(input, start, output, held, rules).run();
}

}  // namespace keldrim
