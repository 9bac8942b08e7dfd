// The copy with a tag that passes at once, split into pieces on several threads, must give the
// bytes of the line-by-line copy whatever the pieces' size, the search for their cuts and the
// number of threads. Small pieces put a cut between nearly every pair of lines.
#include "drawing/piece_copy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "drawing/held_back_copy.h"
#include "drawing/line_scan.h"
#include "platform/file_system.h"
#include "support/copy_run.h"

namespace keldrim::testing {
namespace {

constexpr HeldBackRules kStyle{
    .emptyLineWhileFilling = true, .dropEmptyLines = false, .passAtOnceTag = "STY"};

struct PieceRun {
  CopyRun copy;
  bool inPieces = false;
};

// copyAllButLastInPieces over `drawing`, up to `logicalEnd` or, without one, the logical end
// that the drawing has.
PieceRun runPieces(const std::string& drawing, std::size_t held, PieceWork work,
                   std::optional<std::uint64_t> logicalEnd = std::nullopt) {
  PieceRun run;
  run.copy = runCopyInFolder(drawing, [&](InputFile& input, OutputFile& output) {
    const std::uint64_t end = logicalEnd ? *logicalEnd : findLogicalEnd(input);
    std::optional<std::vector<std::string>> lines =
        copyAllButLastInPieces(input, end, output, held, kStyle, work);
    run.inPieces = lines.has_value();
    return lines.value_or(std::vector<std::string>{});
  });
  // Only the copy of the pieces fails when the logical end is right.
  if (!run.copy.failure.empty() && !logicalEnd) run.inPieces = true;
  return run;
}

// Lines of the kinds that matter to the cuts: tagged ones alone and in runs, lines that only
// begin like the tag, empty lines, lone CRs and LFs, and now and then a Ctrl-Z.
std::string randomDrawing(std::mt19937& random) {
  static const std::vector<std::string> texts{"STY",         "STY,1,0,0", "ST",   "S",     "",
                                              "LIN,1,2,3,4", "MON,1,2",   "a\nb", "STYLE", "\n"};
  std::string drawing;
  const int lines = static_cast<int>(random() % 60);
  for (int k = 0; k < lines; ++k) {
    const unsigned pick = random() % 12;
    if (pick == 10) {
      for (unsigned run = 2 + random() % 4; run > 0; --run) drawing += "STY\r\n";
      continue;
    }
    if (pick == 11 && random() % 8 == 0) {
      drawing += "\x1a";
      continue;
    }
    drawing += texts[pick % texts.size()];
    const unsigned end = random() % 5;
    drawing += end == 0 ? "\r" : "\r\n";
  }
  // Sometimes a last line without a line end.
  if (random() % 3 == 0) drawing += random() % 2 ? "STY" : "END";
  return drawing;
}

TEST(PieceCopy, GivesTheBytesOfTheLineByLineCopy) {
  const std::size_t pieceBytes[] = {1, 2, 3, 5, 8, 13, 32, 100};
  const std::size_t cutSearches[] = {4, 16, 64, 4096, 4096};
  const unsigned workers[] = {0, 1, 2, 3};
  const std::size_t helds[] = {0, 1, 2, 3, 6};
  std::mt19937 random(20261222);
  int inPieces = 0;
  constexpr int kRuns = 800;
  for (int k = 0; k < kRuns; ++k) {
    const std::string drawing = randomDrawing(random);
    PieceWork work;
    work.pieceBytes = pieceBytes[random() % std::size(pieceBytes)];
    work.cutSearch = cutSearches[random() % std::size(cutSearches)];
    work.workers = workers[random() % std::size(workers)];
    const std::size_t held = helds[random() % std::size(helds)];
    SCOPED_TRACE(::testing::Message()
                 << "run " << k << ", pieces of " << work.pieceBytes << ", search "
                 << work.cutSearch << ", " << work.workers << " workers, " << held << " held");

    const PieceRun pieces = runPieces(drawing, held, work);
    // A search longer than the drawing always finds its cut or the drawing's end.
    if (work.cutSearch >= drawing.size()) {
      EXPECT_TRUE(pieces.inPieces);
    }
    if (!pieces.inPieces) {
      EXPECT_EQ(pieces.copy.copied, "");
      EXPECT_EQ(pieces.copy.failure, "");
      continue;
    }
    ++inPieces;
    const CopyRun lineByLine = runCopyAllButLast(drawing, 0, held, kStyle);
    EXPECT_EQ(pieces.copy.copied, lineByLine.copied);
    EXPECT_EQ(pieces.copy.heldLines, lineByLine.heldLines);
    EXPECT_EQ(pieces.copy.failure, lineByLine.failure);
    if (HasFailure()) break;
  }
  EXPECT_GT(inPieces, kRuns / 2) << "too few runs went in pieces to show anything";
}

// Worked out by hand: a piece of one byte cuts after every line that lacks the tag, so each
// piece's first lines push out lines of the piece before.
TEST(PieceCopy, TaggedLinesGoAheadOfLinesOfThePieceBefore) {
  const std::string drawing = "A\r\nSTY1\r\nB\rC\r\nSTY2\r\nSTY3\r\nD\r\nE";
  for (unsigned workers : {0u, 1u, 3u}) {
    const PieceRun run =
        runPieces(drawing, 2, PieceWork{.pieceBytes = 1, .cutSearch = 4096, .workers = workers});
    ASSERT_TRUE(run.inPieces);
    EXPECT_EQ(run.copy.copied,
              "\r\n"
              "STY1\r\n"
              "\r\n"
              "A\r\n"
              "STY2\r\n"
              "B\r\n"
              "C\r\n"
              "STY3\r\n");
    EXPECT_EQ(run.copy.heldLines, (std::vector<std::string>{"D", "E"}));
    EXPECT_EQ(run.copy.failure, "");
  }
}

// With nothing held the drawing's last line goes out from its piece, and without a line end it
// is longer there than in the drawing: a piece of one such byte gives three.
TEST(PieceCopy, ALastLineWithoutALineEndGoesOutWithOne) {
  for (const char* drawing : {"B", "\x1a", "B\x1a\r\n"}) {
    const PieceRun run =
        runPieces(drawing, 0, PieceWork{.pieceBytes = 1, .cutSearch = 4096, .workers = 1});
    ASSERT_TRUE(run.inPieces);
    EXPECT_EQ(run.copy.copied, drawing[0] == 'B' ? "B\r\n" : "") << drawing;
    EXPECT_EQ(run.copy.heldLines, std::vector<std::string>{});
  }
}

TEST(PieceCopy, WritesNothingWhenACutIsFurtherThanTheSearch) {
  std::string drawing = "A\r\n";
  for (int k = 0; k < 40; ++k) drawing += "STY\r\n";
  drawing += "B\r\nC\r\n";
  const PieceRun run =
      runPieces(drawing, 6, PieceWork{.pieceBytes = 8, .cutSearch = 16, .workers = 2});
  EXPECT_FALSE(run.inPieces);
  EXPECT_EQ(run.copy.copied, "");
  EXPECT_EQ(run.copy.failure, "");
}

// A drawing that grew shorter after its logical end was found: the pieces before the short one
// are written, then the copy fails and every thread is stopped.
TEST(PieceCopy, ADrawingShorterThanItsLogicalEndIsInputPastTheEnd) {
  std::string drawing;
  for (int k = 0; k < 100; ++k) drawing += "ABCD\r\n";
  std::string firstPiece;
  for (int k = 0; k < 6; ++k) firstPiece += "\r\n";
  for (int k = 0; k < 92; ++k) firstPiece += "ABCD\r\n";
  struct Case {
    const char* what;
    std::size_t pieceBytes;
    std::size_t cutSearch;
    std::string copied;
  };
  const Case cases[] = {
      // The first piece ends at 588, and the one from there reads short.
      {"in a piece", 580, 20, firstPiece},
      // The search for the cut after 600 reads short, before anything is written.
      {"in the search for a cut", 100, 4096, ""},
  };
  for (const Case& c : cases) {
    for (unsigned workers : {0u, 3u}) {
      const PieceRun run = runPieces(
          drawing, 6,
          PieceWork{.pieceBytes = c.pieceBytes, .cutSearch = c.cutSearch, .workers = workers},
          drawing.size() + 10);
      EXPECT_EQ(run.copy.failure, "Input past end of file in IN.TFX") << c.what;
      EXPECT_EQ(run.copy.copied, c.copied) << c.what;
    }
  }
}

}  // namespace
}  // namespace keldrim::testing
