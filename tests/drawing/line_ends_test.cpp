// The copy with a tag that passes at once splits its window into lines 64 bytes at a time. Each
// way of finding the line ends is held against the lines found one by one, at the places where a
// block split goes wrong: a CR LF across a mask or a read, a bare CR, a lone LF, style lines in
// runs, a style line at the start of a mask, a Ctrl-Z.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/held_back_copy.h"
#include "drawing/line_ends.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "support/copy_run.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

constexpr HeldBackRules kStyle{
    .emptyLineWhileFilling = true, .dropEmptyLines = false, .passAtOnceTag = "STY"};
constexpr std::size_t kHeld = 6;
constexpr std::size_t kRead = std::size_t{1} << 20;

LineEndMasks masksOneByOne(std::string_view bytes) {
  LineEndMasks masks;
  for (std::size_t k = 0; k < 64; ++k) {
    if (bytes[k] == '\r') masks.returns |= std::uint64_t{1} << k;
    if (bytes[k] == '\x1a') masks.ctrlZs |= std::uint64_t{1} << k;
  }
  return masks;
}

TEST(LineEndMasks, BothWaysMarkEveryCrAndCtrlZ) {
  std::vector<std::string> blocks = {
      std::string(64, 'a'), std::string(64, '\r'), std::string(64, '\x1a'),
      "\r" + std::string(62, 'x') + "\r", std::string(63, 'x') + "\x1a",
      // Bytes with the high bit set differ from CR and Ctrl-Z only there.
      std::string(32, '\x8d') + std::string(32, '\x9a')};
  std::string mixed;
  for (int k = 0; k < 64; ++k) mixed += "\r\n\x1a\0b"[k % 5];
  blocks.push_back(mixed);
  for (const std::string& block : blocks) {
    const LineEndMasks expected = masksOneByOne(block);
    for (auto masksOf : {lineEndMasksPlain, lineEndMasksWide}) {
      const LineEndMasks masks = masksOf(block.data());
      EXPECT_EQ(masks.returns, expected.returns);
      EXPECT_EQ(masks.ctrlZs, expected.ctrlZs);
    }
  }
  EXPECT_EQ(lineEndMasksWide(blocks[3].data()).returns, (std::uint64_t{1} << 63) | 1);
}

using Copy = CopyRun;

Copy runCopy(const std::string& drawing, LineEndSearch search) {
  return runCopyInFolder(drawing, [&](InputFile& input, OutputFile& output) {
    return copyAllButLast(input, 0, &output, kHeld, kStyle, search);
  });
}

// The rule one line at a time, up to the first Ctrl-Z: a style line goes out when read unless
// the line before went out that way; other lines are held, each one beyond six pushing the
// oldest out; each of the first six writes an empty line. A style line last is a failure.
Copy linesOneByOne(const std::string& whole) {
  const std::string drawing = whole.substr(0, whole.find('\x1a'));
  Copy copy;
  std::deque<std::string> kept;
  bool afterTagged = false;
  for (std::size_t at = 0; at < drawing.size();) {
    const std::size_t end = std::min(drawing.find('\r', at), drawing.size());
    const std::string line = drawing.substr(at, end - at);
    at = end + 1;
    if (at < drawing.size() && drawing[at] == '\n') ++at;
    if (!afterTagged && line.compare(0, 3, "STY") == 0) {
      copy.copied += line + "\r\n";
      afterTagged = true;
      continue;
    }
    afterTagged = false;
    kept.push_back(line);
    if (kept.size() <= kHeld) {
      copy.copied += "\r\n";
      continue;
    }
    copy.copied += kept.front() + "\r\n";
    kept.pop_front();
  }
  if (afterTagged) {
    copy.failure = "Input past end of file in IN.TFX";
    kept.clear();
  }
  copy.heldLines.assign(kept.begin(), kept.end());
  return copy;
}

// Lines of ordinary text, a style line in every `every`, each closed by CR LF.
std::string filler(std::size_t lines, std::size_t every) {
  std::string text;
  for (std::size_t k = 0; k < lines; ++k)
    text += (k % every == 0 ? "STY," : "TXT,") + std::to_string(k) + "\r\n";
  return text;
}

// A line of `size` bytes with its CR LF, so that what follows starts `size` + 2 bytes on.
std::string padding(std::size_t size) { return std::string(size, 'p') + "\r\n"; }

struct Case {
  const char* name;
  std::string drawing;
};

std::vector<Case> cases() {
  return {
      {"crlf split across a mask", padding(61) + "A\r\nB\r\n" + filler(20, 3)},
      {"cr last in a mask, lf first", padding(61) + "\r\n" + filler(10, 4)},
      {"bare cr", filler(8, 3) + "bare\rSTY,1\rnext\r" + filler(8, 2)},
      {"bare cr at a mask's end", padding(60) + "x\r" + "STY\r" + filler(9, 5)},
      {"lone lf", filler(7, 3) + "one\ntwo\r\n\nSTY\n\r\n" + filler(7, 3)},
      {"style runs of 1, 2 and 3",
       filler(8, 9) + "STY,a\r\nx\r\nSTY,b\r\nSTY,c\r\ny\r\nSTY,d\r\nSTY,e\r\nSTY,f\r\n" +
           filler(8, 9)},
      {"style line at a mask's start", padding(62) + "STY,at64\r\n" + filler(12, 4)},
      {"style line after a style line at a mask's start",
       padding(52) + "STY,a\r\n" + "STY,b\r\nc\r\n" + filler(12, 4)},
      {"ctrl-z inside a mask", filler(30, 4) + "cut\x1a" + filler(30, 2)},
      {"ctrl-z right after a cr", filler(30, 4) + "cut\r\x1a\n" + filler(3, 2)},
      {"ctrl-z at a mask's start", padding(62) + "\x1a" + filler(5, 2)},
      {"ctrl-z in the last bytes", filler(3, 2) + "ab\x1a"},
      {"no line end at the end", filler(40, 5) + "last"},
      {"ends in a style line", filler(20, 5) + "STY,last\r\n"},
      {"shorter than the held lines", "STY\r\nA\r\nB"},
      {"empty", ""},
  };
}

TEST(LineEndSearchTable, EachWayGivesTheLinesOneByOne) {
  for (const Case& c : cases()) {
    const Copy expected = linesOneByOne(c.drawing);
    for (LineEndSearch search : {LineEndSearch::kWide, LineEndSearch::kPlain}) {
      const Copy copy = runCopy(c.drawing, search);
      const char* way = search == LineEndSearch::kWide ? "wide" : "plain";
      EXPECT_EQ(copy.failure, expected.failure) << c.name << ", " << way;
      EXPECT_EQ(copy.copied, expected.copied) << c.name << ", " << way;
      EXPECT_EQ(copy.heldLines, expected.heldLines) << c.name << ", " << way;
    }
  }
}

TEST(LineEndSearchTable, WorkedExample) {
  // Six held lines write six empty lines; STY,1 goes out at once; STY,2 after it is held.
  const std::string drawing = "a\r\nSTY,1\r\nSTY,2\r\nb\rc\r\nd\r\ne\r\nf\r\ng";
  for (LineEndSearch search : {LineEndSearch::kWide, LineEndSearch::kPlain}) {
    const Copy copy = runCopy(drawing, search);
    EXPECT_EQ(copy.copied, "\r\nSTY,1\r\n\r\n\r\n\r\n\r\n\r\na\r\nSTY,2\r\n");
    EXPECT_EQ(copy.heldLines, (std::vector<std::string>{"b", "c", "d", "e", "f", "g"}));
  }
}

// The first read ends a megabyte in: a CR LF, a bare CR, a style line or a Ctrl-Z is put at
// each place around that end in turn.
TEST(LineEndSearchTable, LineEndsAroundTheEndOfARead) {
  const std::string head = filler(kRead / 16, 5);
  const std::vector<std::string> tails = {"A\r\nB\r\n", "A\rB\r", "\r\nSTY,x\r\nSTY,y\r\nz\r\n",
                                          "A\r\x1a" "B\r\n"};
  for (const std::string& tail : tails) {
    for (std::size_t at = kRead - 4; at <= kRead + 2; ++at) {
      std::string drawing = head.substr(0, std::min(head.size(), at - 3));
      drawing += std::string(at - drawing.size(), 'q');
      drawing += tail + filler(30, 4);
      const Copy expected = linesOneByOne(drawing);
      for (LineEndSearch search : {LineEndSearch::kWide, LineEndSearch::kPlain}) {
        const Copy copy = runCopy(drawing, search);
        EXPECT_TRUE(copy.copied == expected.copied) << "at " << at << ", tail " << tail.size();
        EXPECT_EQ(copy.heldLines, expected.heldLines) << "at " << at;
        EXPECT_EQ(copy.failure, expected.failure) << "at " << at;
      }
    }
  }
}

}  // namespace
}  // namespace keldrim::testing
