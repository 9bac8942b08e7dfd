
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "preview/even_sample.h"
#include "preview/preview_record.h"
#include "preview/step_grouper.h"

namespace keldrim::testing {
namespace {

// One letter for each record's place: n not drawn, b background, S new step, s same step.
std::string placesOf(const std::vector<std::string>& lines) {
  StepGrouper grouper;
  PreviewRecord record;
  std::string places;
  for (const std::string& text : lines) {
    readPreviewRecord(PreviewLine{text, false}, record);
    switch (grouper.place(record)) {
      case RecordPlace::kNotDrawn:
        places += 'n';
        break;
      case RecordPlace::kBackground:
        places += 'b';
        break;
      case RecordPlace::kNewStep:
        places += 'S';
        break;
      case RecordPlace::kSameStep:
        places += 's';
        break;
    }
  }
  return places;
}

struct GroupingCase {
  const char* what;
  std::vector<std::string> lines;
  const char* places;
};

class Grouping : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(Grouping, MakesTheSteps) {
  EXPECT_EQ(placesOf(GetParam().lines), GetParam().places) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Grouping,
    ::testing::Values(
        GroupingCase{"a Bit Text frame's two records make one step",
                     {"P", "BIT,100,50,t,u", "Q", "BIT,100,50,t,u", "P", "BIT,110,50,t,u"},
                     "nSnsnS"},
        GroupingCase{
            "placements compare as the field reader gives them",
            {"BIT,130,50,t,u", "BIT, 130,50 ,x,y", "BIT,\"130\",50,t,u", "BIT,130.0,50,t,u"},
            "SssS"},
        GroupingCase{
            "an Icon frame's icons make one step",
            {"ICO,40,60,BIRD,1", "ICO,40,60,BIRD,2", "ICO,50,60,BIRD,3", "ICO,50,60,BIRD,1"},
            "SsSs"},
        GroupingCase{"another tag at the same placement begins a step",
                     {"BIT,1,2,a,b", "ICO,1,2,a,b", "BIT,1,2,a,b"},
                     "SSS"},
        GroupingCase{"a Mondo Font frame takes its outline; all eight coordinates count",
                     {"LIN,0,0,9,9", "MON,1,2,3,4,5,6,7,8,T,1", "STY,1", "POL", "LIN,1,2,3,4",
                      "END", "MON,1,2,3,4,5,6,7,9,T,1", "MON,1,2,3,4,5,6,7,9,U,1"},
                     "bSnnsnSs"},
        GroupingCase{"lines before the first element are the background",
                     {"LIN,0,0,1,1", "STY,1", "LIN,1,1,2,2", "BIT,5,5,a,b", "LIN,1,1,2,2"},
                     "bnbSs"},
        GroupingCase{"records the page cannot draw",
                     {"bit,1,2,a,b", "BIT,1,2", "LIN,1,2,3", "MON,1,2,3,4,5,6,7,8",
                      "BIT,1E39,2,a,b", "", "BI"},
                     "nnnnnnn"},
        GroupingCase{"an unreadable record does not end a step",
                     {"BIT,1,2,a,b", "BIT,9", "BIT,1,2,a,b"},
                     "Sns"}));

TEST(PreviewRecord, TakesTheFieldsTheDrawingNeeds) {
  PreviewRecord record;
  readPreviewRecord(PreviewLine{"MON, 1 ,2,3,4,5,6,7.5,-8,\"A, B\",1", false}, record);
  ASSERT_EQ(record.kind, RecordKind::kMondo);
  EXPECT_EQ(record.pointCount, 4);
  EXPECT_FLOAT_EQ(record.x[3], 7.5f);
  EXPECT_FLOAT_EQ(record.y[3], -8.0f);
  EXPECT_EQ(record.text, "A, B");
  EXPECT_FALSE(record.textCut);

  readPreviewRecord(PreviewLine{"ICO,&H10,2E1,label", false}, record);
  ASSERT_EQ(record.kind, RecordKind::kIcon);
  EXPECT_FLOAT_EQ(record.x[0], 16.0f);
  EXPECT_FLOAT_EQ(record.y[0], 20.0f);
  EXPECT_EQ(record.text, "label");

  readPreviewRecord(PreviewLine{"LIN,1,2,3,4", false}, record);
  ASSERT_EQ(record.kind, RecordKind::kLine);
  EXPECT_FLOAT_EQ(record.x[1], 3.0f);
  EXPECT_FLOAT_EQ(record.y[1], 4.0f);
}

TEST(PreviewRecord, ATextThatRunsToTheEndOfACutLineIsMarkedCut) {
  PreviewRecord record;
  readPreviewRecord(PreviewLine{"BIT,1,2,abcdef", true}, record);
  EXPECT_EQ(record.text, "abcdef");
  EXPECT_TRUE(record.textCut);
  readPreviewRecord(PreviewLine{"BIT,1,2,abc,def", true}, record);
  EXPECT_EQ(record.text, "abc");
  EXPECT_FALSE(record.textCut);
}

std::vector<std::uint64_t> keptOf(std::uint64_t total, std::uint64_t limit) {
  EvenSample sample(total, limit);
  std::vector<std::uint64_t> kept;
  for (std::uint64_t k = 0; k < total; ++k)
    if (sample.keeps(k)) kept.push_back(k);
  EXPECT_EQ(kept.size(), sample.keptCount());
  return kept;
}

TEST(EvenSample, KeepsEverythingUpToTheLimit) {
  EXPECT_EQ(keptOf(5, 5), (std::vector<std::uint64_t>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(EvenSample(5, 5).sampled());
  EXPECT_EQ(keptOf(0, 5), std::vector<std::uint64_t>{});
}

TEST(EvenSample, SpreadsTheLimitEvenlyWithTheFirstAndTheLast) {
  EXPECT_EQ(keptOf(10, 4), (std::vector<std::uint64_t>{0, 3, 6, 9}));
  EXPECT_EQ(keptOf(7, 3), (std::vector<std::uint64_t>{0, 3, 6}));
  EXPECT_EQ(keptOf(11, 4), (std::vector<std::uint64_t>{0, 3, 6, 10}));
  for (const std::uint64_t total : {10001ull, 12345ull, 1000000ull, 2000003ull}) {
    const std::vector<std::uint64_t> kept = keptOf(total, 10000);
    ASSERT_EQ(kept.size(), 10000u);
    EXPECT_EQ(kept.front(), 0u);
    EXPECT_EQ(kept.back(), total - 1);
    const std::uint64_t even = (total - 1) / 9999;
    for (std::size_t k = 1; k < kept.size(); ++k) {
      const std::uint64_t gap = kept[k] - kept[k - 1];
      ASSERT_TRUE(gap == even || gap == even + 1) << total << " at " << k << ": " << gap;
    }
  }
}

}  // namespace
}  // namespace keldrim::testing
