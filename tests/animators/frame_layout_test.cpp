// The frames the animators write against the frame layout their element shapes describe
// (FrameLayout in element_shape.h), which the preview page reads the frames back by: a change
// to how an animator lays out a frame fails here, by the fact of the description it breaks.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "animator_fixture.h"
#include "animators/bit_text.h"
#include "animators/element_shape.h"
#include "animators/icon.h"
#include "animators/mondo_font.h"

namespace keldrim::testing {
namespace {

using Lines = std::vector<std::string>;

// The lines of a drawing as it stores them, CR LF taken off.
Lines linesOf(const std::string& bytes) {
  Lines lines;
  std::size_t from = 0;
  for (std::size_t end = bytes.find("\r\n"); end != std::string::npos;
       from = end + 2, end = bytes.find("\r\n", from)) {
    lines.push_back(bytes.substr(from, end - from));
  }
  return lines;
}

// Where the lines with `tag` stand in the output, in order.
std::vector<std::size_t> placesOf(const Lines& lines, std::string_view tag) {
  std::vector<std::size_t> places;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].substr(0, 3) == tag) places.push_back(k);
  }
  return places;
}

// What lineOn gives past the output's last line.
const std::string kPastTheEnd = "(past the end)";

// The line `on` lines after `place`.
std::string lineOn(const Lines& lines, std::size_t place, int on) {
  const std::size_t at = place + static_cast<std::size_t>(on);
  return at < lines.size() ? lines[at] : kPastTheEnd;
}

// Fields 2 and 3 of a record, its placement.
std::string placementOf(const std::string& record) {
  const std::size_t first = record.find(',');
  const std::size_t third = record.find(',', record.find(',', first + 1) + 1);
  return record.substr(first + 1, third - first - 1);
}

// Every path here runs 20 along x at velocity 10: two steps, four frames.
constexpr std::uint64_t kFrames = 4;

TEST(FrameLayoutOfTheShapes, ABitTextFrameHasItsRecordAgainCopyOnLinesOn) {
  AnimatorRun run;
  run.drawing({"HEAD", "P", "BIT,0,0,a,b", "Q", "BIT,20,0,t,u"});
  ASSERT_EQ(run.animate(animateBitText), kFrames);
  const Lines lines = linesOf(run.output());
  // Two records a frame, and the closing record.
  const std::vector<std::size_t> records = placesOf(lines, "BIT");
  ASSERT_EQ(records.size(), 2 * kFrames + 1);
  for (std::size_t frame = 0; frame < kFrames; ++frame) {
    SCOPED_TRACE(frame);
    const std::size_t record = records[2 * frame];
    EXPECT_EQ(records[2 * frame + 1], record + kBitTextShape.frame.copyOn);
    EXPECT_EQ(lineOn(lines, record, kBitTextShape.frame.copyOn), lines[record]);
  }
  EXPECT_EQ(lineOn(lines, records.back(), kBitTextShape.frame.copyOn), kPastTheEnd);
}

TEST(FrameLayoutOfTheShapes, AnIconFrameHasItsPartnerAtItsPlacementPartnerOnLinesOn) {
  AnimatorRun run;
  run.job.settings.iconCount = 2;
  run.drawing({"HEAD", "ICO,0,0,one,1", "ICO,0,0,two,2", "ICO,20,0,end,3"});
  ASSERT_EQ(run.animate(animateIcons), kFrames);
  const Lines lines = linesOf(run.output());
  // Two icons a frame, and the end record.
  const std::vector<std::size_t> icons = placesOf(lines, "ICO");
  ASSERT_EQ(icons.size(), 2 * kFrames + 1);
  for (std::size_t frame = 0; frame < kFrames; ++frame) {
    SCOPED_TRACE(frame);
    const std::size_t icon = icons[2 * frame];
    EXPECT_EQ(icons[2 * frame + 1], icon + kIconShape.frame.partnerOn);
    EXPECT_EQ(placementOf(lineOn(lines, icon, kIconShape.frame.partnerOn)),
              placementOf(lines[icon]));
    EXPECT_NE(lineOn(lines, icon, kIconShape.frame.partnerOn), lines[icon]);
  }
  EXPECT_EQ(lineOn(lines, icons.back(), kIconShape.frame.partnerOn), kPastTheEnd);
}

// The output of a Mondo Font element whose first middle line is `middle1` (a record makes it of
// the four-line shape), at velocity 10 over 20 along x.
Lines animatedMondoFont(const std::string& middle1) {
  AnimatorRun run;
  run.drawing({"HEAD", "LEAD1", "LEAD2", "MON,0,0,40,0,40,10,0,10,a,b", middle1, "MID2",
               "MON,20,0,60,0,60,10,20,10,t,u"});
  EXPECT_EQ(run.animate(animateMondoFont), kFrames);
  return linesOf(run.output());
}

TEST(FrameLayoutOfTheShapes, ASixLineMondoFontFrameHasItsOutlineOutlineOnLinesOn) {
  const Lines lines = animatedMondoFont("MID1");
  // A record a frame, and the closing record.
  const std::vector<std::size_t> records = placesOf(lines, "MON");
  ASSERT_EQ(records.size(), kFrames + 1);
  for (std::size_t frame = 0; frame < kFrames; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(lineOn(lines, records[frame], kMondoFontShape.frame.outlineOn), "POL");
  }
  EXPECT_EQ(lineOn(lines, records.back(), kMondoFontShape.frame.outlineOn), kPastTheEnd);
}

TEST(FrameLayoutOfTheShapes, AFourLineMondoFontFrameHasTheNextRecordNextRecordOnLinesOn) {
  const Lines lines = animatedMondoFont("MON,middle");
  // The middle record is not written again: a record a frame, and the closing record.
  const std::vector<std::size_t> records = placesOf(lines, "MON");
  ASSERT_EQ(records.size(), kFrames + 1);
  for (std::size_t frame = 0; frame < kFrames; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(records[frame + 1], records[frame] + kMondoFontShape.frame.nextRecordOn);
  }
  EXPECT_EQ(lineOn(lines, records.back(), kMondoFontShape.frame.nextRecordOn), kPastTheEnd);
}

}  // namespace
}  // namespace keldrim::testing
