// The copy-through with a tag that passes at once puts lines in a new order; its output is
// gathered and handed over a megabyte at a time. These cases run it over drawings larger than
// that, with lines longer than it.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/held_back_copy.h"
#include "drawing/piece_copy.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "support/copy_run.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

constexpr HeldBackRules kStyle{
    .emptyLineWhileFilling = true, .dropEmptyLines = false, .passAtOnceTag = "STY"};

using Copy = CopyRun;

Copy runCopy(const std::string& drawing, std::size_t held) {
  return runCopyInFolder(drawing, [&](InputFile& input, OutputFile& output) {
    return copyAllButLast(input, 0, &output, held, kStyle);
  });
}

// The rules line by line: a line with the tag goes out when read, unless the line before it
// went out that way; every other line is held, and each line held beyond `held` pushes the
// oldest held one out; an empty line goes out for each of the first `held` held lines.
Copy linesByTheRules(const std::string& drawing, std::size_t held) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < drawing.size();) {
    const std::size_t end = std::min(drawing.find('\r', at), drawing.size());
    lines.push_back(drawing.substr(at, end - at));
    at = end + 1;
    if (at < drawing.size() && drawing[at] == '\n') ++at;
  }
  Copy copy;
  std::deque<std::string> kept;
  bool afterTagged = false;
  for (const std::string& line : lines) {
    if (!afterTagged && std::string_view(line).substr(0, 3) == "STY") {
      copy.copied += line + "\r\n";
      afterTagged = true;
      continue;
    }
    afterTagged = false;
    kept.push_back(line);
    if (kept.size() <= held) {
      copy.copied += "\r\n";
      continue;
    }
    copy.copied += kept.front() + "\r\n";
    kept.pop_front();
  }
  copy.heldLines.assign(kept.begin(), kept.end());
  return copy;
}

std::string mixedDrawing(std::size_t size, std::uint32_t seed) {
  std::string drawing;
  while (drawing.size() < size) {
    seed = seed * 1103515245u + 12345u;
    const unsigned kind = (seed >> 8) % 7;
    if (kind < 2)
      drawing += "STY," + std::to_string(seed % 97);
    else
      drawing += std::string(1 + (seed >> 16) % 50, static_cast<char>('a' + seed % 26));
    drawing += kind == 6 ? "\r" : "\r\n";
  }
  return drawing;
}

TEST(TaggedCopyLarge, LinesInTheirNewOrderAcrossManyHandOvers) {
  std::string drawing = mixedDrawing(std::size_t{3} << 20, 17);
  // A style line and a held line, each longer than the gathered output.
  drawing += "STY" + std::string(std::size_t{3} << 19, 's') + "\r\n";
  drawing += std::string(std::size_t{3} << 19, 'h') + "\r\n";
  drawing += mixedDrawing(std::size_t{1} << 20, 18) + "last";
  for (std::size_t held : {std::size_t{1}, std::size_t{6}}) {
    const Copy copy = runCopy(drawing, held);
    const Copy expected = linesByTheRules(drawing, held);
    EXPECT_EQ(copy.failure, "");
    EXPECT_TRUE(copy.copied == expected.copied)
        << "held " << held << ": " << copy.copied.size() << " bytes, " << expected.copied.size()
        << " expected";
    EXPECT_EQ(copy.heldLines, expected.heldLines) << "held " << held;
  }
}

// A drawing large enough to be split into pieces on several threads (where the machine has more
// than one processor), with lines that cross the pieces' nominal places and a Ctrl-Z well past
// the first megabytes; and one whose long line leaves a piece without a cut, so that it goes
// line by line.
TEST(TaggedCopyLarge, ALargeDrawingGivesTheLinesInTheirNewOrderInPiecesOrNot) {
  std::string inPieces = mixedDrawing(std::size_t{9} << 20, 23);
  inPieces += "STY" + std::string(std::size_t{40} << 10, 's') + "\r\n";
  inPieces += std::string(std::size_t{50} << 10, 'h') + "\r\nlast\r\n\x1a" + "STY\r\nafter";
  std::string lineByLine = mixedDrawing(std::size_t{5} << 20, 29);
  lineByLine += std::string(std::size_t{3} << 20, 'h') + "\r\n" + mixedDrawing(1000, 31) + "last";
  for (const std::string* drawing : {&inPieces, &lineByLine}) {
    const std::string logical = drawing->substr(0, drawing->find('\x1a'));
    const Copy expected = linesByTheRules(logical, 6);
    for (bool endKnown : {false, true}) {
      const Copy copy = runCopyInFolder(*drawing, [&](InputFile& input, OutputFile& output) {
        return copyDrawingAllButLast(input, endKnown ? std::optional(logical.size()) : std::nullopt,
                                     output, 6, kStyle);
      });
      EXPECT_EQ(copy.failure, "");
      EXPECT_TRUE(copy.copied == expected.copied)
          << copy.copied.size() << " bytes, " << expected.copied.size() << " expected";
      EXPECT_EQ(copy.heldLines, expected.heldLines);
    }
  }
}

TEST(TaggedCopyFailure, WhatWentOutBeforeATaggedLastLineIsStillWritten) {
  const Copy copy = runCopy("A\r\nB\r\nSTY\r\n", 1);
  EXPECT_EQ(copy.failure, "Input past end of file in IN.TFX");
  EXPECT_EQ(copy.copied, "\r\nA\r\nSTY\r\n");
}

}  // namespace
}  // namespace keldrim::testing
