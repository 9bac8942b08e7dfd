/*
 * Holds the lines found by walking back from a drawing's end against the lines a forward copy of
 * the same bytes holds back. Both go through one helper that writes the bytes to a fresh folder,
 * opens the file and returns either the lines or the cause of the failure. A table covers short
 * drawings. The tests after it take a drawing that ends on a line that went out, runs of thousands
 * of tagged lines, and an end handed in by the caller.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "drawing/held_back_copy.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

// A line starting with STY goes out at once unless the line before it did, in which case it is
// held like ordinary text. Empty lines are not dropped, so they take up places among the held
// ones.
constexpr HeldBackRules kStyle{
    .emptyLineWhileFilling = true, .dropEmptyLines = false, .passAtOnceTag = "STY"};

struct Found {
  std::vector<std::string> lines;
  std::string failure;
};

template <class Find>
Found find(const std::string& drawing, Find&& findLines) {
  // Declared first so that it is destroyed last, after the open file and the file system that use
  // the folder.
  TempFolder folder;
  folder.write("IN.TFX", drawing);
  FileSystem files(folder.path());
  InputFile input = files.openForReading("IN.TFX");
  Found found;
  // Opening the file stays outside the try, so a failure there ends the test instead of passing
  // for an expected one. When the search throws, the lines stay empty.
  try {
    found.lines = findLines(input);
  } catch (const Failure& failure) {
    found.failure = failure.cause();
  }
  return found;
}

Found walkedBack(const std::string& drawing, std::size_t held) {
  return find(drawing, [&](InputFile& input) { return lastHeldLines(input, held, kStyle); });
}

Found readForward(const std::string& drawing, std::size_t held) {
  // The copy starts at byte 0 and gets no output, as just its held lines or its failure are
  // compared.
  return find(drawing,
              [&](InputFile& input) { return copyAllButLast(input, 0, nullptr, held, kStyle); });
}

struct BackCase {
  const char* what;
  std::string drawing;
  std::size_t held;
  std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BackCase. A failing case is then shown by its description.
void PrintTo(const BackCase& c, std::ostream* out) {
  *out << c.what;
}

class WalkedBack : public ::testing::TestWithParam<BackCase> {};

TEST_P(WalkedBack, FindsTheLinesTheCopyHoldsBack) {
  const BackCase& c = GetParam();
  const Found found = walkedBack(c.drawing, c.held);
  // A failure also leaves the lines empty, so without this check it would pass for the right
  // answer on the empty drawing.
  EXPECT_EQ(found.failure, "");
  EXPECT_EQ(found.lines, c.lines);
  // The same lines as the forward copy holds back.
  EXPECT_EQ(readForward(c.drawing, c.held).lines, c.lines);
}

// Whether a tagged line is held depends on its place in its run, counted from the run's start.
// With four of them, the first and third go out, the second and fourth are held.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalkedBack,
    ::testing::Values(
        BackCase{"plain lines", "A\r\nB\r\nC\r\nD\r\n", 2, {"C", "D"}},
        BackCase{"a style line is left out", "A\r\nB\r\nSTY\r\nC\r\n", 2, {"B", "C"}},
        BackCase{"the line after a style line is held, whatever its tag",
                 "A\r\nB\r\nSTY1\r\nSTY2\r\nC\r\n", 3, {"B", "STY2", "C"}},
        BackCase{"three style lines: the first and third go out", "A\r\nSTY1\rSTY2\rSTY3\rC", 3,
                 {"A", "STY2", "C"}},
        BackCase{"four style lines end the drawing: the second and fourth are held",
                 "A\r\nSTY1\r\nSTY2\r\nSTY3\r\nSTY4\r\n", 3, {"A", "STY2", "STY4"}},
        BackCase{"a run at the very start", "STY1\r\nSTY2\r\nSTY3\r\nB\r\n", 2, {"STY2", "B"}},
        BackCase{"a line shorter than the tag, and a lower-case tag, are held",
                 "ST\r\nsty\r\nB\r\n", 3, {"ST", "sty", "B"}},
        BackCase{"fewer lines than held", "STY\r\nA\r\n", 6, {"A"}},
        BackCase{"an empty drawing", "", 6, {}},
        BackCase{"empty lines are held", "A\r\n\r\n\r\n", 2, {"", ""}},
        BackCase{"the first Ctrl-Z ends the drawing", "A\r\nB\r\nC\x1aSTY\r\n", 2, {"B", "C"}},
        BackCase{"lone CRs and a last line without a line end", "A\rB\nX\rSTY\rC", 2,
                 {"B\nX", "C"}}));

// In the run of three, STY1 goes out, STY2 is held and STY3 goes out, so the drawing ends on a
// line that was not held. A run of even length would end on a held line and not fail.
TEST(WalkedBackFailure, ALastLineThatGoesOutAtOnceIsInputPastTheEnd) {
  for (const std::string& drawing :
       {std::string("A\r\nSTY\r\n"), std::string("A\r\nSTY1\r\nSTY2\r\nSTY3"),
        std::string("STY")}) {
    EXPECT_EQ(walkedBack(drawing, 6).failure, "Input past end of file in IN.TFX");
    EXPECT_EQ(readForward(drawing, 6).failure, "Input past end of file in IN.TFX");
  }
}

// A run far longer than is walked back is read forward, with the same result. From its first
// line on, every other line of the run goes out at once.
std::string longRun(std::size_t runLength, const std::string& after) {
  std::string drawing = "A\r\nB\r\n";
  // B is held, so STY0 goes out, and from there even numbers go out and odd ones are held.
  for (std::size_t k = 0; k < runLength; ++k) drawing += "STY" + std::to_string(k) + "\r\n";
  return drawing + after;
}

TEST(WalkedBackLongRun, ARunOfThousandsOfStyleLines) {
  struct Case {
    std::size_t runLength;
    std::string after;
    std::vector<std::string> lines;
    std::string failure;
  };
  // With 9000 lines the last is STY8999, which is odd and held. With 9001 it is STY9000, which
  // goes out: followed by C the drawing is fine, but as the last line it is a failure.
  const std::vector<Case> cases = {
      {9000, "", {"STY8995", "STY8997", "STY8999"}, ""},
      {9001, "C\r\n", {"STY8997", "STY8999", "C"}, ""},
      {9001, "", {}, "Input past end of file in IN.TFX"},
  };
  for (const Case& c : cases) {
    const std::string drawing = longRun(c.runLength, c.after);
    const Found found = walkedBack(drawing, 3);
    EXPECT_EQ(found.failure, c.failure) << c.runLength;
    EXPECT_EQ(found.lines, c.lines) << c.runLength;
  }
}

// A logical end handed in is where the walk back starts; the bytes after it are never looked at.
TEST(WalkedBackFromAGivenEnd, StartsThereAndReadsNoFurther) {
  const std::string drawing = "A\r\nSTY,1\r\nB\r\nC\r\nD\r\nZZZ\r\nSTY,2\r\n";
  // This is byte 19, just after D's line end. Reading on to the end of the file would meet STY,2
  // as the last line and fail.
  const std::size_t end = drawing.find("ZZZ");
  const Found found = find(drawing, [&](InputFile& input) {
    return lastHeldLines(input, std::uint64_t{end}, 3, kStyle);
  });
  EXPECT_EQ(found.failure, "");
  EXPECT_EQ(found.lines, (std::vector<std::string>{"B", "C", "D"}));
  // Ending on the style line: the same failure as when that end is found.
  const Found atStyle = find(drawing, [&](InputFile& input) {
    return lastHeldLines(input, std::uint64_t{drawing.size()}, 3, kStyle);
  });
  EXPECT_EQ(atStyle.failure, "Input past end of file in IN.TFX");
}

// An end past what the file holds (a drawing that shrank since) is a failure, not a guess.
TEST(WalkedBackFromAGivenEnd, AnEndPastTheFileFails) {
  // The drawing is 6 bytes long, so an end of 40 lies well past it.
  const Found found = find("A\r\nB\r\n", [](InputFile& input) {
    return lastHeldLines(input, std::uint64_t{40}, 2, kStyle);
  });
  EXPECT_EQ(found.failure, "cannot read IN.TFX: it changed while being read");
}

}  // namespace
}  // namespace keldrim::testing
