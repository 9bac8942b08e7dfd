#include "animators/mondo_font.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "animator_fixture.h"

namespace keldrim::testing {
namespace {

using Lines = std::vector<std::string>;

// The worked example: P1 from (100, 50) to (130, 50) at velocity 10, the other corners moving
// alongside, so five frames; in the fifth the moving coordinates carry their end values.
const std::string kWorkedStart = "MON,100,50,200,50,200,80,100,80,a,b";
// The closing texts t,u differ from the start record's a,b on purpose: every expected frame
// carries t,u, so a mix-up of the two records would show.
const std::string kWorkedEnd = "MON,130,50,230,50,230,80,130,80,t,u";

TEST(MondoFontAnimation, WorkedExampleOfASixLineElement) {
  AnimatorRun run;
  run.drawing({"HEAD", "A", "LEAD1", "LEAD2", kWorkedStart, "MID1", "MID2", kWorkedEnd});
  run.animate(animateMondoFont);
  const Lines expected = {
      "", "", "", "", "", "", "HEAD", "A",
      // frame 1
      "LEAD1", "LEAD2", "MON,100,50,200,50,200,80,100,80,t,u", "MID1", "MID2", "POL",
      "LIN,100,50,200,50", "LIN,200,50,200,80", "LIN,200,80,100,80", "LIN,100,80,100,50", "END",
      // frame 2
      "LEAD1", "LEAD2", "MON,110,50,210,50,210,80,110,80,t,u", "MID1", "MID2", "POL",
      "LIN,110,50,210,50", "LIN,210,50,210,80", "LIN,210,80,110,80", "LIN,110,80,110,50", "END",
      // frame 3
      "LEAD1", "LEAD2", "MON,120,50,220,50,220,80,120,80,t,u", "MID1", "MID2", "POL",
      "LIN,120,50,220,50", "LIN,220,50,220,80", "LIN,220,80,120,80", "LIN,120,80,120,50", "END",
      // frame 4
      "LEAD1", "LEAD2", "MON,130,50,230,50,230,80,130,80,t,u", "MID1", "MID2", "POL",
      "LIN,130,50,230,50", "LIN,230,50,230,80", "LIN,230,80,130,80", "LIN,130,80,130,50", "END",
      // frame 5: the end values in their standard form, leading blank kept
      "LEAD1", "LEAD2", "MON, 130,50, 230,50, 230,80, 130,80,t,u", "MID1", "MID2", "POL",
      "LIN, 130,50, 230,50", "LIN, 230,50, 230,80", "LIN, 230,80, 130,80", "LIN, 130,80, 130,50",
      "END",
      // closing group
      "LEAD1", "LEAD2", "MON, 130,50, 230,50, 230,80, 130,80,t,u"};
  EXPECT_EQ(run.output(), AnimatorRun::joined(expected));
  EXPECT_EQ(run.folder.names(), (Lines{"DRAW.TFX", "OUT.TFX"}));
}

// A short path: P1 moves 5 along x at velocity 10, so the step count is 0.5 and there are two
// frames, the start placement and the end placement.
const std::string kShortStart = "MON,0,0,40,0,40,10,0,10,a,b";
const std::string kShortEnd = "MON,5,0,45,0,45,10,5,10,t,u";
// The first frame pairs the start record's coordinates with the end record's texts.
const std::string kShortRecord1 = "MON,0,0,40,0,40,10,0,10,t,u";
// In the last frame the moving x values get a leading blank, while the y values, which stay put,
// are written as before.
const std::string kShortRecord2 = "MON, 5,0, 45,0, 45,10, 5,10,t,u";

// The two frames of the short path with their outlines, and the closing group.
Lines shortSixLineFrames(const std::string& lead1, const std::string& lead2,
                         const std::string& mid1, const std::string& mid2) {
  // clang-format off
  return {lead1, lead2, kShortRecord1, mid1, mid2, "POL",
          "LIN,0,0,40,0", "LIN,40,0,40,10", "LIN,40,10,0,10", "LIN,0,10,0,0", "END",
          lead1, lead2, kShortRecord2, mid1, mid2, "POL",
          "LIN, 5,0, 45,0", "LIN, 45,0, 45,10", "LIN, 45,10, 5,10", "LIN, 5,10, 5,0", "END",
          lead1, lead2, kShortRecord2};
  // clang-format on
}

// The same without outlines, as a four-line element gives them.
Lines shortFourLineFrames(const std::string& lead1, const std::string& lead2) {
  // The last three lines equal the second frame because a four-line frame has no middle lines or
  // outline, so the closing group looks just like one more end frame.
  return {lead1, lead2, kShortRecord1, lead1, lead2, kShortRecord2, lead1, lead2, kShortRecord2};
}

// One input drawing and its complete output. An animation count other than 1 makes the run part of
// a batch, which shortens the copied part.
struct ShapeCase {
  const char* what;
  Lines drawing;
  float animationCount;
  Lines expected;
};

TEST(MondoFontShapes, CopiedPartAndFramesFollowTheShapeAndTheStyleLines) {
  const Lines sixWithStyles = {"HEAD",      "STY,1", "A",    "LEAD1", "LEAD2",
                               kShortStart, "STY,2", "MID1", "MID2",  kShortEnd};
  const Lines fourWithStyles = {"HEAD",      "X",          "LEAD1", "STY,1", "LEAD2",
                                kShortStart, "MON,middle", "MID2",  "STY,2", kShortEnd};
  const ShapeCase cases[] = {
      {"a velocity above the distance",
       {"HEAD", "LEAD1", "LEAD2", kShortStart, "MID1", "MID2", kShortEnd},
       1,
       Lines{"", "", "", "", "", "", "HEAD"} +
           shortSixLineFrames("LEAD1", "LEAD2", "MID1", "MID2")},
      {"a six-line element and nothing else",
       {"LEAD1", "LEAD2", kShortStart, "MID1", "MID2", kShortEnd},
       1,
       Lines{"", "", "", "", "", ""} + shortSixLineFrames("LEAD1", "LEAD2", "MID1", "MID2")},
      {"a six-line element with style lines before and inside it", sixWithStyles, 1,
       Lines{"", "STY,1", "", "", "", "", "STY,2", "", "HEAD", "A"} +
           shortSixLineFrames("LEAD1", "LEAD2", "MID1", "MID2")},
      {"a four-line element with style lines before and inside it", fourWithStyles, 1,
       Lines{"", "", "", "STY,1", "", "", "", "HEAD", "STY,2", "X", "LEAD1", "LEAD2"} +
           shortFourLineFrames("LEAD1", "LEAD2")},
      {"two style lines in a row: the second is an ordinary line",
       {"HEAD", "L1", "L2", kShortStart, "STY,a", "STY,b", "M2", kShortEnd},
       1,
       Lines{"", "", "", "", "STY,a", "", "", "HEAD"} +
           shortSixLineFrames("L1", "L2", "STY,b", "M2")},
      {"a middle line beginning with mon makes a six-line element",
       {"HEAD", "L1", "L2", kShortStart, "mon,x", "M2", kShortEnd},
       1,
       Lines{"", "", "", "", "", "", "HEAD"} + shortSixLineFrames("L1", "L2", "mon,x", "M2")},
      {"a four-line element of four lines in all has empty lead-in lines",
       {kShortStart, "MON,middle", "MID2", kShortEnd},
       1,
       Lines{"", "", "", "", "", ""} + shortFourLineFrames("", "")},
      {"a count of 2 copies only the style lines of a six-line element", sixWithStyles, 2,
       Lines{"STY,1", "STY,2"} + shortSixLineFrames("LEAD1", "LEAD2", "MID1", "MID2")},
      {"a count of 2 copies the style lines and lead-in lines of a four-line element",
       fourWithStyles, 2,
       Lines{"STY,1", "STY,2", "LEAD1", "LEAD2"} + shortFourLineFrames("LEAD1", "LEAD2")},
      {"lower-case tags on the records",
       {"HEAD", "L1", "L2", "mon,0,0,40,0,40,10,0,10,a,b", "M1", "M2",
        "mon,5,0,45,0,45,10,5,10,t,u"},
       1,
       Lines{"", "", "", "", "", "", "HEAD"} + shortSixLineFrames("L1", "L2", "M1", "M2")},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    AnimatorRun run;
    run.job.settings.animationCount = c.animationCount;
    run.job.insideBatch = c.animationCount != 1;
    run.drawing(c.drawing);
    run.animate(animateMondoFont);
    EXPECT_EQ(run.output(), AnimatorRun::joined(c.expected));
  }
}

// Style lines go out at once and the element is taken from the six lines left: the line after
// a style line counts as it stands. The frames carry the end record's texts, and its numbers
// as read ("1E3" is 1000, "-1" the x of the closing record).
TEST(MondoFontCapture, TakesTheElementsLinesAndFields) {
  AnimatorRun run;
  run.drawing({"HEAD", "LEAD1", "STY,1", "LEAD2", "MON,1,2,3,4,5,6,7,8,a,b", "STY,2", "STY,3",
               "MID2", "MON,-1,2.5,3,4,5,6,7,1E3,\"x, y\",u,extra"});
  run.animate(animateMondoFont);
  const std::string output = run.output();
  const std::string start =
      AnimatorRun::joined({"", "", "STY,1", "", "", "STY,2", "", "", "HEAD", "LEAD1", "LEAD2",
                           "MON,1,2,3,4,5,6,7,8,\"x, y\",u", "STY,3", "MID2", "POL"});
  EXPECT_EQ(output.substr(0, start.size()), start);
  const std::string closing = "LEAD1\r\nLEAD2\r\nMON,-1,";
  const std::size_t last = output.rfind(closing);
  ASSERT_NE(last, std::string::npos);
  EXPECT_NE(output.find("1000,\"x, y\",u\r\n", last), std::string::npos);
}

// A start and end record with the frame records they should give. The closing group is not listed,
// as the test repeats the last record for it.
struct RecordCase {
  const char* what;
  std::string startRecord;
  std::string endRecord;
  float velocity;
  Lines records;  // the frame record of each frame
};

// Four-line elements (HEAD, LEAD1, LEAD2, start, MON,middle, MID2, end): three lines per frame.
TEST(MondoFontFrameRecords, CarryTheCoordinatesAndTheEndRecordsTexts) {
  const RecordCase cases[] = {
      {"P1 not moving: the step count is the velocity",
       "MON,10,20,40,20,40,30,10,30,a,b",
       "MON,10,20,44,20,44,30,10,30,t,u",
       2,
       {"MON,10,20,40,20,40,30,10,30,t,u", "MON,10,20,42,20,42,30,10,30,t,u",
        "MON,10,20,44,20,44,30,10,30,t,u", "MON, 10,20, 44,20, 44,30,10,30,t,u"}},
      {"all eight coordinates equal",
       "MON,1,2,3,4,5,6,7,8,a,b",
       "MON,1,2,3,4,5,6,7,8,t,u",
       1,
       {"MON,1,2,3,4,5,6,7,8,t,u", "MON,1,2,3,4,5,6,7,8,t,u", "MON, 1,2,3,4,5,6,7,8,t,u"}},
      {"negative coordinates keep their minus sign and a real -1 stays -1",
       "MON,-3,0,-7,-2,0,0,0,0,a,b",
       "MON,3,0,-1,-2,0,0,0,0,t,u",
       2,
       {"MON,-3,0,-7,-2,0,0,0,0,t,u", "MON,-1,0,-5,-2,0,0,0,0,t,u", "MON,1,0,-3,-2,0,0,0,0,t,u",
        "MON,3,0,-1,-2,0,0,0,0,t,u", "MON, 3,0,-1,-2,0,0,0,0,t,u"}},
      {"a moving fraction is floored, a fixed one kept",
       "MON,10.5,0,2.5,7.5,0,0,0,0,a,b",
       "MON,30.5,0,2.5,17.5,0,0,0,0,t,u",
       10,
       {"MON,10,0,2.5,7,0,0,0,0,t,u", "MON,20,0,2.5,12,0,0,0,0,t,u", "MON,30,0,2.5,17,0,0,0,0,t,u",
        "MON, 30.5,0,2.5, 17.5,0,0,0,0,t,u"}},
      {"a quoted text with a comma is quoted again",
       kShortStart,
       "MON,5,0,45,0,45,10,5,10,\"x, y\",\"u\"",
       10,
       {"MON,0,0,40,0,40,10,0,10,\"x, y\",u", "MON, 5,0, 45,0, 45,10, 5,10,\"x, y\",u"}},
      {"fields after the eleventh are ignored",
       "MON,0,0,40,0,40,10,0,10,a,b,c,d",
       "MON,5,0,45,0,45,10,5,10,t,u,extra,\"x,y\"",
       10,
       {kShortRecord1, kShortRecord2}},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.what);
    AnimatorRun run;
    run.job.settings.velocity = c.velocity;
    run.drawing({"HEAD", "LEAD1", "LEAD2", c.startRecord, "MON,middle", "MID2", c.endRecord});
    run.animate(animateMondoFont);
    Lines expected = {"", "", "", "", "", "", "HEAD", "LEAD1", "LEAD2"};
    for (const std::string& record : c.records)
      expected = expected + Lines{"LEAD1", "LEAD2", record};
    expected = expected + Lines{"LEAD1", "LEAD2", c.records.back()};
    EXPECT_EQ(run.output(), AnimatorRun::joined(expected));
  }
}

TEST(MondoFontFrameRecords, APathOf1819FramesIsTheLongestWritten) {
  AnimatorRun run;
  run.job.settings.velocity = 1;
  run.drawing({"HEAD", "LEAD1", "LEAD2", "MON,0,0,0,0,0,0,0,0,a,b", "MON,middle", "MID2",
               "MON,1817,0,0,0,0,0,0,0,t,u"});
  run.animate(animateMondoFont);
  const std::string output = run.output();
  const std::string copied =
      AnimatorRun::joined({"", "", "", "", "", "", "HEAD", "LEAD1", "LEAD2"});
  ASSERT_EQ(output.substr(0, copied.size()), copied);
  // 1819 frames and the closing group, three lines each.
  const std::string frames = output.substr(copied.size());
  std::size_t lines = 0;
  for (std::size_t at = frames.find("\r\n"); at != std::string::npos;
       at = frames.find("\r\n", at + 2))
    ++lines;
  EXPECT_EQ(lines, 3u * 1820u);
  const std::string tail = AnimatorRun::joined({"LEAD1", "LEAD2", "MON,1817,0,0,0,0,0,0,0,t,u",
                                                "LEAD1", "LEAD2", "MON, 1817,0,0,0,0,0,0,0,t,u",
                                                "LEAD1", "LEAD2", "MON, 1817,0,0,0,0,0,0,0,t,u"});
  EXPECT_EQ(frames.substr(frames.size() - tail.size()), tail);
}

struct FailureCase {
  const char* what;
  Lines drawing;
  std::string cause;
};

// A failure of the capture leaves an output drawing that exists as it was.
constexpr const char* kTooFewLines =
    "Input past end of file in DRAW.TFX: the drawing has too few lines to hold the Mondo Font "
    "element";

TEST(MondoFontFailures, TheCaptureLeavesTheOutputAsItWas) {
  const FailureCase cases[] = {
      {"three lines", {"MID1", "MID2", kShortEnd}, kTooFewLines},
      {"four lines of which one is a style line",
       {"STY,1", kShortStart, "MID1", "MID2"},
       kTooFewLines},
      {"a start record with ten fields",
       {"L1", "L2", "MON,0,0,40,0,40,10,0,10,a", "M1", "M2", kShortEnd},
       "Input past end of file in DRAW.TFX, line 3: the Mondo Font record has 10 fields, 11 are "
       "needed"},
      {"an end record with ten fields",
       {"L1", "L2", kShortStart, "M1", "M2", "MON,5,0,45,0,45,10,5,10,t"},
       "Input past end of file in DRAW.TFX, line 6: the Mondo Font record has 10 fields, 11 are "
       "needed"},
      {"a style line with no line after it",
       {"L1", "L2", kShortStart, "M1", "M2", kShortEnd, "STY,1"},
       "Input past end of file in DRAW.TFX"},
      {"an empty drawing", {}, kTooFewLines},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    AnimatorRun run;
    run.drawing(c.drawing);
    run.folder.write("OUT.TFX", "OLD\r\n");
    EXPECT_EQ(causeOf([&] { run.animate(animateMondoFont); }), c.cause);
    EXPECT_EQ(run.output(), "OLD\r\n");
    EXPECT_EQ(run.folder.read("DRAW.TFX"), AnimatorRun::joined(c.drawing));
    EXPECT_EQ(run.folder.names(), (Lines{"DRAW.TFX", "OUT.TFX"}));
  }
}

TEST(MondoFontFailures, APlanOver1819FramesFailsAndLeavesNoOutput) {
  AnimatorRun run;
  run.job.settings.velocity = 1;
  run.drawing({"HEAD", "LEAD1", "LEAD2", "MON,0,0,0,0,0,0,0,0,a,b", "MID1", "MID2",
               "MON,1818,0,0,0,0,0,0,0,t,u"});
  EXPECT_EQ(causeOf([&] { run.animate(animateMondoFont); }),
            "the path needs more than 1819 frames, more than the position table can hold");
  EXPECT_EQ(run.folder.names(), Lines{"DRAW.TFX"});
}

TEST(MondoFontFailures, AnOutputThatIsTheInputDrawingIsRefusedAndTheInputKept) {
  const Lines drawing = {"HEAD", "A", "LEAD1", "LEAD2", kWorkedStart, "MID1", "MID2", kWorkedEnd};
  for (const char* name : {"DRAW.TFX", "draw.tfx", "Draw.Tfx"}) {
    SCOPED_TRACE(name);
    AnimatorRun run;
    run.drawing(drawing);
    run.job.settings.outputName = name;
    EXPECT_EQ(causeOf([&] { run.animate(animateMondoFont); }),
              "the output drawing " + std::string(name) + " is the input drawing DRAW.TFX");
    EXPECT_EQ(run.folder.read("DRAW.TFX"), AnimatorRun::joined(drawing));
    EXPECT_EQ(run.folder.names(), Lines{"DRAW.TFX"});
  }
}

// The bundled sample: P1 slides from (20, 40) to (60, 40) at velocity 20, three frames and the
// end placement, each with its outline; its style line comes out ahead of the copied lines.
TEST(MondoFontSample, AnimatesToTheDrawingWorkedOutByHand) {
  std::ifstream in(std::string(KELDRIM_EXAMPLES_DIR) + "/MONDO.TFX", std::ios::binary);
  ASSERT_TRUE(in);
  const std::string sample{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  AnimatorRun run;
  run.folder.write("DRAW.TFX", sample);
  run.job.settings.velocity = 20;
  run.animate(animateMondoFont);
  const Lines expected = {
      "", "STY,1,15,0", "", "", "", "", "", "KELDRIM sample: a Mondo Font title",
      "BOX,10,10,310,190",
      // frame 1
      "COL,14", "FNT,MONDO,2", "MON,20,40,120,40,120,60,20,60,KELDRIM,1", "TXT,KELDRIM", "SIZ,20",
      "POL", "LIN,20,40,120,40", "LIN,120,40,120,60", "LIN,120,60,20,60", "LIN,20,60,20,40", "END",
      // frame 2
      "COL,14", "FNT,MONDO,2", "MON,40,40,140,40,140,60,40,60,KELDRIM,1", "TXT,KELDRIM", "SIZ,20",
      "POL", "LIN,40,40,140,40", "LIN,140,40,140,60", "LIN,140,60,40,60", "LIN,40,60,40,40", "END",
      // frame 3
      "COL,14", "FNT,MONDO,2", "MON,60,40,160,40,160,60,60,60,KELDRIM,1", "TXT,KELDRIM", "SIZ,20",
      "POL", "LIN,60,40,160,40", "LIN,160,40,160,60", "LIN,160,60,60,60", "LIN,60,60,60,40", "END",
      // frame 4
      "COL,14", "FNT,MONDO,2", "MON, 60,40, 160,40, 160,60, 60,60,KELDRIM,1", "TXT,KELDRIM",
      "SIZ,20", "POL", "LIN, 60,40, 160,40", "LIN, 160,40, 160,60", "LIN, 160,60, 60,60",
      "LIN, 60,60, 60,40", "END",
      // closing group
      "COL,14", "FNT,MONDO,2", "MON, 60,40, 160,40, 160,60, 60,60,KELDRIM,1"};
  EXPECT_EQ(run.output(), AnimatorRun::joined(expected));
}

}  // namespace
}  // namespace keldrim::testing
