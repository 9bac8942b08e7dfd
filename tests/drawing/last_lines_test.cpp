#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/held_back_copy.h"
#include "drawing/line_reader.h"
#include "platform/disk_file_system.h"
#include "support/line_model.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

using namespace std::string_literals;

// Byte strings whose lines end in every way a drawing allows.
std::vector<std::string> lineEndCases() {
  std::vector<std::string> cases{
      ""s,
      "A"s,
      "A\r\n"s,
      "A\r"s,
      "A\n"s,
      "\n"s,
      "\r\n"s,
      "\r"s,
      "\r\r\n"s,
      "A\r\r\n"s,
      "A\r\n\nB\r\n"s,
      "A\r\n\r\n"s,
      "A\r\n\n"s,
      "\n\n\r\n\n"s,
      "A\rB\nC\r\n\x1a"s + "D\r\n"s,
      "\x1a"s + "A\r\n"s,
      "A\r\x1a\n"s,
      "A\r\nB"s,
      "\r\n\r\n\r"s,
      "\0\r\n\xff\x80\r\0"s,
  };
  // Long lines, and line ends that straddle the pieces the scanner reads.
  std::string longLines;
  for (std::size_t length : {70000u, 1u, 65534u, 0u, 65535u, 131072u, 3u}) {
    longLines += std::string(length, 'x') + "\r\n";
  }
  cases.push_back(longLines);
  std::string mixed;
  for (int k = 0; k < 40000; ++k) mixed += (k % 3 == 0) ? "ab\r" : (k % 3 == 1) ? "\n\r\n" : "c\n";
  cases.push_back(mixed);
  return cases;
}

// The drawing's bytes, as the test wrote them.
std::string bytesOf(InputFile& file) {
  std::string bytes(static_cast<std::size_t>(file.size()), '\0');
  bytes.resize(file.readAt(0, bytes.data(), bytes.size()));
  return bytes;
}

TEST(LogicalEnd, IsTheFirstCtrlZOrTheEndAtEveryBlockSize) {
  for (const std::string& bytes : lineEndCases()) {
    TempFolder folder;
    folder.write("D.TFX", bytes);
    DiskFileSystem files(folder.path());
    InputFile file = files.openForReading("D.TFX");
    for (std::size_t block : {std::size_t{1}, std::size_t{7}, LineReader::kBlockSize})
      EXPECT_EQ(findLogicalEnd(file, block), std::min(bytes.find('\x1a'), bytes.size()))
          << ::testing::PrintToString(bytes.substr(0, 40)) << " block " << block;
  }
}

// The first Ctrl-Z of a drawing of several megabytes counts wherever the blocks lie.
TEST(LogicalEnd, OfALargeDrawingIsItsFirstCtrlZ) {
  constexpr std::uint64_t kSize = (std::uint64_t{9} << 20) + 17;
  constexpr std::uint64_t kBlock = LineReader::kBlockSize;
  struct Case {
    std::vector<std::uint64_t> ctrlZs;
    std::uint64_t logicalEnd;
  };
  const Case cases[] = {
      {{}, kSize},
      {{0}, 0},
      {{1}, 1},
      {{kBlock - 1}, kBlock - 1},
      {{kBlock}, kBlock},
      {{5 * kBlock + 3}, 5 * kBlock + 3},
      {{kSize - 1}, kSize - 1},
      {{8 * kBlock + 9, 2 * kBlock + 1, 7 * kBlock}, 2 * kBlock + 1},
      {{kSize - 1, kSize - 2}, kSize - 2},
  };
  TempFolder folder;
  DiskFileSystem files(folder.path());
  std::string drawing(kSize, 'x');
  for (std::uint64_t at = 80; at < kSize; at += 81) drawing[at] = '\r';
  for (const Case& c : cases) {
    std::string bytes = drawing;
    for (std::uint64_t at : c.ctrlZs) bytes[at] = '\x1a';
    folder.write("BIG.TFX", bytes);
    InputFile input = files.openForReading("BIG.TFX");
    EXPECT_EQ(findLogicalEnd(input), c.logicalEnd);
  }
}

// Drawings whose last lines lie far from their start: a long stretch before them, a run of
// tagged lines across the place where the walk of the last lines begins, lines longer than
// that walk's first try.
std::vector<std::string> longDrawings() {
  std::vector<std::string> drawings;
  std::string filler;
  while (filler.size() < 300000) filler += "LIN,1,2,3,4\r\n";
  drawings.push_back(filler + "A\r\nB\r\nC\r\n");
  std::string tagged = filler;
  for (int k = 0; k < 9000; ++k) tagged += "STY,1\r\n";
  drawings.push_back(tagged + "A\r\nSTY\r\nB\r\n");
  drawings.push_back(tagged.substr(0, tagged.size() - 7) + "A\r\n");
  std::string longLines = filler;
  for (int k = 0; k < 3; ++k) longLines += std::string(200000, 'y') + "\r\n";
  drawings.push_back(longLines + "STY\r\n" + std::string(100000, 'z'));
  drawings.push_back(filler + std::string(70000, '\n'));
  drawings.push_back(std::string(400000, 'x') + "\rA\r\n");
  return drawings;
}

// From where lastLinesStart points, the held lines, the last line and whether it went out at
// once are those of a walk over the whole drawing, which the model gives.
TEST(LastLinesStart, TheWalkFromThereHoldsWhatTheWholeDrawingHolds) {
  std::vector<std::string> drawings = lineEndCases();
  for (const std::string& drawing : longDrawings()) drawings.push_back(drawing);
  const ModelRules plain{};
  const ModelRules tagged{.tag = "STY"};
  for (const std::string& bytes : drawings) {
    TempFolder folder;
    folder.write("D.TFX", bytes);
    DiskFileSystem files(folder.path());
    InputFile file = files.openForReading("D.TFX");
    const std::uint64_t end = findLogicalEnd(file);
    for (const ModelRules* model : {&plain, &tagged}) {
      for (std::size_t held : {std::size_t{1}, std::size_t{2}, std::size_t{6}}) {
        const HeldBackRules rules{.passAtOnceTag = model->tag};
        const std::uint64_t start = lastLinesStart(file, end, held, rules);
        LineReader reader(file, start, end);
        const HeldBack back = copyAllButLast(reader, nullptr, held, rules);
        const HeldLines text = textOf(reader, back.held);
        std::vector<std::string> found;
        for (std::size_t k = 0; k < text.size(); ++k) found.emplace_back(text[k]);
        const ModelCopy expected = modelCopy(bytesOf(file), held, *model);
        const std::string what =
            ::testing::PrintToString(bytes.substr(bytes.size() > 40 ? bytes.size() - 40 : 0)) +
            " held " + std::to_string(held) + " tag " + model->tag;
        EXPECT_EQ(found, expected.held) << what;
        EXPECT_EQ(back.lastWentOutAtOnce, expected.lastWentOutAtOnce) << what;
        EXPECT_EQ(back.lastLine.has_value(), !modelLines(bytes).empty()) << what;
      }
    }
  }
}

}  // namespace
}  // namespace keldrim::testing
