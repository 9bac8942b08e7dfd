
/*
 * Checks how the preview tells frames, end placements and background apart in a list of drawing
 * lines, and how it picks an even sample of them. A line is first read into a PageLine or a
 * PreviewRecord, and a FrameGrouper then places the lines in order, looking ahead where it must.
 * StrideSample decides what to keep when the total is known, while RunningStride decides as the
 * items come. The last test holds the two against each other, since what the running one passes
 * over cannot be had back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "preview/frame_grouper.h"
#include "preview/preview_record.h"
#include "preview/running_stride.h"
#include "preview/stride_sample.h"

namespace keldrim::testing {
namespace {

// One letter for each line's place: n not drawn, b background, F a frame, E an end
// placement, w drawn with the one before, r a frame's record once more. F and E begin an
// element; f and e go on with the one before.
struct Grouped {
  std::string places;
  std::uint64_t frames = 0;
  std::uint64_t elements = 0;
};

Grouped groupLines(const std::vector<std::string>& texts) {
  // The vector gets its full size before any line is placed, so the pointers handed out for
  // looking ahead stay valid throughout.
  std::vector<PageLine> lines(texts.size());
  for (std::size_t k = 0; k < texts.size(); ++k)
    readPageLine(PreviewLine{texts[k], false}, lines[k]);
  FrameGrouper grouper;
  Grouped grouped;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // The grouper may ask for lines past the end and gets a null pointer there. With three lines
    // and k = 1, ahead = 1 gives the last line and ahead = 2 gives null.
    const Placed placed = grouper.place(lines[k], [&](int ahead) -> const PageLine* {
      return k + ahead < lines.size() ? &lines[k + ahead] : nullptr;
    });
    switch (placed.place) {
      case RecordPlace::kNotDrawn:
        grouped.places += 'n';
        break;
      case RecordPlace::kBackground:
        grouped.places += 'b';
        break;
      case RecordPlace::kNewFrame:
        // A capital marks the start of an element, so the number of capitals in the string should
        // agree with the element count checked beside it.
        grouped.places += placed.newElement ? 'F' : 'f';
        break;
      case RecordPlace::kEnd:
        grouped.places += placed.newElement ? 'E' : 'e';
        break;
      case RecordPlace::kWithBefore:
        grouped.places += 'w';
        break;
      case RecordPlace::kRepeat:
        grouped.places += 'r';
        break;
    }
  }
  // The counts are read only after the last line has been placed, since each line may still add a
  // frame or an element.
  grouped.frames = grouper.frameCount();
  grouped.elements = grouper.elementCount();
  return grouped;
}

struct GroupingCase {
  const char* what;
  std::vector<std::string> lines;
  const char* places;
  std::uint64_t frames;
  std::uint64_t elements;
  friend void PrintTo(const GroupingCase& c, std::ostream* os) { *os << c.what; }
};

class Grouping : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(Grouping, TellsTheFramesApartAsTheAnimatorsWriteThem) {
  const GroupingCase& c = GetParam();
  const Grouped grouped = groupLines(c.lines);
  EXPECT_EQ(grouped.places, c.places);
  EXPECT_EQ(grouped.frames, c.frames);
  EXPECT_EQ(grouped.elements, c.elements);
}

// In the last but one case the two ICO records at 1,2 are one frame, F and w, of an element that
// has no end record. The first BIT starts the second element, its twin after Q is r, and the BIT
// after the next P closes it as e. The MON record is a third element with an end only, so there
// are two frames and three elements. In the last case LIN,1,2,3 is still b although a coordinate
// is missing, while 1E39 is too large for a float and BIT,1,2 has no text, so both are n.
INSTANTIATE_TEST_SUITE_P(
    Cases, Grouping,
    ::testing::Values(
        GroupingCase{"Bit Text: identical frames at the end placement, then the closing group",
                     {"P", "BIT,100,50,t,u", "Q", "BIT,100,50,t,u", "P", "BIT, 130,50,t,u", "Q",
                      "BIT, 130,50,t,u", "P", "BIT, 130,50,t,u", "Q", "BIT, 130,50,t,u", "P",
                      "BIT, 130,50,t,u"},
                     "nFnrnfnrnfnrne",
                     3,
                     1},
        GroupingCase{
            "a batch with two Bit Text elements in a row",
            {"P", "BIT,1,2,a,b", "Q", "BIT,1,2,a,b", "P", "BIT, 9,2,a,b", "Q", "BIT, 9,2,a,b", "P",
             "BIT, 9,2,a,b", "R", "BIT,1,2,c,d", "S", "BIT,1,2,c,d", "R", "BIT, 1, 5,c,d"},
            "nFnrnfnrnenFnrne",
            3,
            2},
        GroupingCase{"an Icon group of three: two icons a frame, then the end record",
                     {"ICO,40,60,BIRD,1", "ICO,40,60,BIRD,2", "ICO,50,62,BIRD,3",
                      "ICO,50,62,BIRD,1", "ICO, 60, 64,BIRD,2", "ICO, 60, 64,BIRD,3",
                      "ICO, 60, 64,BIRD,1", "ICO, 60, 64,BIRD,2", "ICO,60,64,BIRD,3"},
                     "Fwfwfwfwe",
                     4,
                     1},
        GroupingCase{"an Icon group of one: one icon a frame, then the end record",
                     {"ICO,40,60,BIRD,1", "ICO,50,62,BIRD,1", "ICO, 60, 64,BIRD,1",
                      "ICO, 60, 64,BIRD,1", "ICO,60,64,BIRD,2"},
                     "Ffffe",
                     4,
                     1},
        GroupingCase{"an Icon group of one whose frames all stand at its end placement",
                     {"ICO, 60, 64,BIRD,1", "ICO, 60, 64,BIRD,1", "ICO, 60, 64,BIRD,1",
                      "ICO,60,64,BIRD,1", "STY,1"},
                     "Fffen",
                     3,
                     1},
        GroupingCase{"Mondo Font, six-line shape: a frame is followed by its outline",
                     {"COL,1",
                      "FNT,2",
                      "MON,1,2,3,4,5,6,7,8,T,1",
                      "TXT",
                      "SIZ",
                      "POL",
                      "LIN,1,2,3,4",
                      "LIN,3,4,5,6",
                      "LIN,5,6,7,8",
                      "LIN,7,8,1,2",
                      "END",
                      "COL,1",
                      "FNT,2",
                      "MON,1,2,3,4,5,6,7,8,T,1",
                      "TXT",
                      "SIZ",
                      "POL",
                      "LIN,1,2,3,4",
                      "END",
                      "COL,1",
                      "FNT,2",
                      "MON,1,2,3,4,5,6,7,8,T,1"},
                     "nnFnnnwwwwnnnfnnnwnnne",
                     2,
                     1},
        GroupingCase{
            "Mondo Font, four-line shape: the closing record repeats the last frame",
            {"L1", "L2", "MON,1,2,3,4,5,6,7,8,T,1", "L1", "L2", "MON,1,2,3,4,5,6,7,8,T,1", "L1",
             "L2", "MON, 1,2,3,4,5,6,7,8,T,1", "L1", "L2", "MON, 1,2,3,4,5,6,7,8,T,1"},
            "nnFnnfnnfnne",
            3,
            1},
        GroupingCase{"a still drawing: its element's two records are ends without frames",
                     {"TFX,640,480", "P", "BIT,40,200,K,b", "Q", "BIT,400,260,K,b"},
                     "nnEnE",
                     0,
                     2},
        GroupingCase{"lines before the first element are the background; later ones go with it",
                     {"LIN,0,0,1,1", "STY,1", "LIN,1,1,2,2", "ICO,5,5,a,1", "LIN,1,1,2,2"},
                     "bnbEw",
                     0,
                     1},
        GroupingCase{"another kind ends an element",
                     {"ICO,1,2,a,1", "ICO,1,2,a,2", "P", "BIT,5,5,t,u", "Q", "BIT,5,5,t,u", "P",
                      "BIT,5,5,t,u", "MON,1,2,3,4,5,6,7,8,T,1"},
                     "FwnFnrneE",
                     2,
                     3},
        GroupingCase{"records the page cannot draw; a LIN record is placed by its tag",
                     {"bit,1,2,a,b", "BIT,1,2", "LIN,1,2,3", "MON,1,2,3,4,5,6,7,8",
                      "BIT,1E39,2,a,b", "", "BI"},
                     "nnbnnnn",
                     0,
                     0}));

TEST(PageLine, ALineRecordIsTakenApartWhenItsPointsAreNeeded) {
  PageLine line;
  readPageLine(PreviewLine{"LIN,1,2,3,4", false}, line);
  EXPECT_EQ(line.record.kind, RecordKind::kLine);
  // readPageLine settles only the kind of a LIN record. Its points stay unread until
  // readLineRecord is called, which spares that work for lines that are never drawn.
  EXPECT_EQ(line.record.pointCount, 0);
  ASSERT_TRUE(readLineRecord(line));
  EXPECT_EQ(line.record.pointCount, 2);
  EXPECT_FLOAT_EQ(line.record.x[1], 3.0f);
  EXPECT_FLOAT_EQ(line.record.y[1], 4.0f);
  // The same PageLine is used again, so this also shows that the two points of the line before are
  // cleared. The record lacks a fourth number: reading its points fails, but it keeps its kind.
  readPageLine(PreviewLine{"LIN,1,2,3", false}, line);
  EXPECT_FALSE(readLineRecord(line));
  EXPECT_EQ(line.record.kind, RecordKind::kLine);
  EXPECT_EQ(line.record.pointCount, 0);
}

TEST(PreviewRecord, TakesTheFieldsTheDrawingNeeds) {
  PreviewRecord record;
  // Blanks around a number are skipped, and quotes let a text hold a comma without being part of
  // it. The eight numbers are four x,y pairs, so the last pair, 7.5 and -8, lands at index 3.
  readPreviewRecord(PreviewLine{"MON, 1 ,2,3,4,5,6,7.5,-8,\"A, B\",1", false}, record);
  ASSERT_EQ(record.kind, RecordKind::kMondo);
  EXPECT_EQ(record.pointCount, 4);
  EXPECT_FLOAT_EQ(record.x[3], 7.5f);
  EXPECT_FLOAT_EQ(record.y[3], -8.0f);
  EXPECT_EQ(record.text, "A, B");
  EXPECT_FALSE(record.textCut);

  // Numbers may be written as BASIC writes them: &H10 is hexadecimal 16 and 2E1 is 20. The same
  // record object is filled again, so nothing of the MON record may show through.
  readPreviewRecord(PreviewLine{"ICO,&H10,2E1,label", false}, record);
  ASSERT_EQ(record.kind, RecordKind::kIcon);
  EXPECT_FLOAT_EQ(record.x[0], 16.0f);
  EXPECT_FLOAT_EQ(record.y[0], 20.0f);
  EXPECT_EQ(record.text, "label");

  // Unlike readPageLine, readPreviewRecord takes the points of a LIN record at once.
  readPreviewRecord(PreviewLine{"LIN,1,2,3,4", false}, record);
  ASSERT_EQ(record.kind, RecordKind::kLine);
  EXPECT_FLOAT_EQ(record.x[1], 3.0f);
  EXPECT_FLOAT_EQ(record.y[1], 4.0f);
}

TEST(PreviewRecord, ATextThatRunsToTheEndOfACutLineIsMarkedCut) {
  PreviewRecord record;
  // The flag says that the line was longer than what is given here. A text that runs up to that
  // point may have lost its end, but in the second line a comma closes abc first, so abc is known
  // to be whole.
  readPreviewRecord(PreviewLine{"BIT,1,2,abcdef", true}, record);
  EXPECT_EQ(record.text, "abcdef");
  EXPECT_TRUE(record.textCut);
  readPreviewRecord(PreviewLine{"BIT,1,2,abc,def", true}, record);
  EXPECT_EQ(record.text, "abc");
  EXPECT_FALSE(record.textCut);
}

std::vector<std::uint64_t> keptOf(std::uint64_t total, std::uint64_t limit) {
  const StrideSample sample(total, limit);
  std::vector<std::uint64_t> kept;
  for (std::uint64_t k = 0; k < total; ++k)
    if (sample.keeps(k)) kept.push_back(k);
  // Each use of this helper also checks that the count worked out by keptCount matches what keeps
  // lets through one by one.
  EXPECT_EQ(kept.size(), sample.keptCount());
  return kept;
}

TEST(StrideSample, KeepsEverythingUpToTheLimit) {
  EXPECT_EQ(keptOf(5, 5), (std::vector<std::uint64_t>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(StrideSample(5, 5).sampled());
  // No items at all is a valid total and keeps nothing, not even item 0.
  EXPECT_EQ(keptOf(0, 5), std::vector<std::uint64_t>{});
}

TEST(StrideSample, TakesTheShortestPowerOfTwoStrideWithinTheLimit) {
  EXPECT_EQ(keptOf(6, 5), (std::vector<std::uint64_t>{0, 2, 4}));
  // A stride of 2 would keep five of the ten items, over the limit of 4. A stride of 3 would keep
  // four, but only powers of two are used, so it is 4 and three items are kept.
  EXPECT_EQ(keptOf(10, 4), (std::vector<std::uint64_t>{0, 4, 8}));
  EXPECT_EQ(keptOf(9, 3), (std::vector<std::uint64_t>{0, 4, 8}));
  // A stride of 8 would still keep 0 and 8, so it goes on to 16, where only the first item is
  // left.
  EXPECT_EQ(keptOf(9, 1), std::vector<std::uint64_t>{0});
  EXPECT_EQ(StrideSample(25000, 8000).stride(), 4u);
  // A stride of 64 leaves 15,625 items, so 128 is needed. 1,000,000 / 128 is 7812.5, rounded up
  // because item 0 counts.
  EXPECT_EQ(StrideSample(1000000, 8000).keptCount(), 7813u);
}

// The running stride, over every count of items up to 200 and a few limits: what it takes
// holds what StrideSample keeps of them all, for its limit and for smaller ones, and its
// doublings leave as many taken as StrideSample keeps.
TEST(RunningStride, TakesWhatTheSampleOfAllTheItemsKeeps) {
  for (const std::uint64_t limit : {1u, 2u, 3u, 7u, 16u}) {
    for (std::uint64_t total = 0; total <= 200; ++total) {
      RunningStride running(limit);
      std::vector<bool> taken;
      std::uint64_t held = 0;  // taken and still on the stride
      for (std::uint64_t k = 0; k < total; ++k) {
        taken.push_back(running.take());
        if (taken.back()) ++held;
        // A doubling drops every second item held, from the second on, so half of them stay,
        // rounded up: of 0, 1 and 2 the items 0 and 2 are left, (3 + 1) / 2 = 2. It comes after
        // the count of the item just taken, which the doubling may drop again.
        if (running.doubled()) held = (held + 1) / 2;
      }
      EXPECT_EQ(held, StrideSample(total, limit).keptCount()) << total << " of " << limit;
      // Smaller limits hold too because strides are powers of two: a multiple of 8 is also one of
      // 4 and 2, so it was taken under each shorter stride before. The check goes one way only,
      // since early items may be taken and later fall off the stride.
      for (std::uint64_t smaller = 1; smaller <= limit; ++smaller) {
        const StrideSample sample(total, smaller);
        for (std::uint64_t k = 0; k < total; ++k)
          ASSERT_TRUE(!sample.keeps(k) || taken[k]) << k << " of " << total << ", " << smaller;
      }
    }
  }
}

}  // namespace
}  // namespace keldrim::testing
