#include "animators/bit_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animator_fixture.h"
#include "platform/file_system.h"

namespace keldrim::testing {
namespace {

using Lines = std::vector<std::string>;

// The element of the worked example: P, BIT,100,50,a,b, Q, BIT,130,50,t,u at velocity 10.
const Lines kWorkedElement = {"P", "BIT,100,50,a,b", "Q", "BIT,130,50,t,u"};
// Its 22 lines after the copied part: x runs 100 to 130, the fifth frame carries the end value
// with its leading blank, then P and the fifth frame once more.
// clang-format off
const Lines kWorkedFrames = {
    "P", "BIT,100,50,t,u",  "Q", "BIT,100,50,t,u",
    "P", "BIT,110,50,t,u",  "Q", "BIT,110,50,t,u",
    "P", "BIT,120,50,t,u",  "Q", "BIT,120,50,t,u",
    "P", "BIT,130,50,t,u",  "Q", "BIT,130,50,t,u",
    "P", "BIT, 130,50,t,u", "Q", "BIT, 130,50,t,u",
    "P", "BIT, 130,50,t,u"};
// clang-format on

// The frames of an element P, start, Q, end whose records are `records`, one per frame.
Lines framesAround(const Lines& records) {
  Lines lines;
  for (const std::string& record : records) lines = lines + Lines{"P", record, "Q", record};
  return lines + Lines{"P", records.back()};
}

TEST(BitTextAnimation, WorkedExampleGivesTwentyTwoLinesAfterTheCopiedPart) {
  AnimatorRun run;
  run.drawing(Lines{"HEAD", "ONE", "TWO"} + kWorkedElement);
  run.animate(animateBitText);
  EXPECT_EQ(run.output(), AnimatorRun::joined(Lines{"HEAD", "ONE", "TWO"} + kWorkedFrames));
  // Records are split in memory: no scratch file is left, or ever made, in the folder.
  EXPECT_EQ(run.folder.names(), (Lines{"DRAW.TFX", "OUT.TFX"}));
  EXPECT_EQ(run.folder.read("DRAW.TFX"),
            AnimatorRun::joined(Lines{"HEAD", "ONE", "TWO"} + kWorkedElement));
}

TEST(BitTextAnimation, ReplacesAnOutputThatAlreadyExists) {
  AnimatorRun run;
  run.drawing(Lines{"HEAD"} + kWorkedElement);
  run.folder.write("OUT.TFX", "an older drawing that is longer than the new one\r\n");
  run.animate(animateBitText);
  EXPECT_EQ(run.output(), AnimatorRun::joined(Lines{"HEAD"} + kWorkedFrames));
}

struct CopyCase {
  const char* what;
  Lines before;  // the lines before the element, the first line included
  float animationCount;
  Lines copied;
};

// What comes before the frames: the first line always, the rest only in a single animation and
// without its empty lines.
TEST(BitTextCopiedPart, KeepsTheFirstLineAndTheNonEmptyLinesOfASingleAnimation) {
  const CopyCase cases[] = {
      {"five lines in all", {"HEAD"}, 1, {"HEAD"}},
      {"lines before the element", {"HEAD", "A", "B"}, 1, {"HEAD", "A", "B"}},
      {"empty lines dropped, an empty first line kept", {"", "A", "", "B", ""}, 1, {"", "A", "B"}},
      {"a line of blanks is not empty", {"HEAD", "  "}, 1, {"HEAD", "  "}},
      {"a count of 2 copies the first line alone", {"HEAD", "A", "B"}, 2, {"HEAD"}},
      {"a count of 5 copies the first line alone", {"", "A"}, 5, {""}},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.what);
    AnimatorRun run;
    run.job.settings.animationCount = c.animationCount;
    run.job.insideBatch = c.animationCount != 1;
    run.drawing(c.before + kWorkedElement);
    run.animate(animateBitText);
    EXPECT_EQ(run.output(), AnimatorRun::joined(c.copied + kWorkedFrames));
  }
}

TEST(BitTextCopiedPart, ThreeLinesAfterTheFirstLeaveTheLineBeforeTheStartEmpty) {
  AnimatorRun run;
  run.drawing({"HEAD", "BIT,0,0,a,b", "Q", "BIT,5,0,t,u"});
  run.animate(animateBitText);
  // clang-format off
  EXPECT_EQ(run.output(), AnimatorRun::joined({"HEAD",
                                               "", "BIT,0,0,t,u", "Q", "BIT,0,0,t,u",
                                               "", "BIT, 5,0,t,u", "Q", "BIT, 5,0,t,u",
                                               "", "BIT, 5,0,t,u"}));
  // clang-format on
}

TEST(BitTextCopiedPart, KeepsEveryByteOfTheLinesItCopies) {
  AnimatorRun run;
  const std::string odd("\x82\xe9 caf\0\tx\"y,z", 13);
  const std::string withLoneLineFeed = "one\ntwo";
  run.drawing(Lines{odd, withLoneLineFeed} + kWorkedElement);
  run.animate(animateBitText);
  EXPECT_EQ(run.output(), AnimatorRun::joined(Lines{odd, withLoneLineFeed} + kWorkedFrames));
}

struct RecordCase {
  const char* what;
  std::string startRecord;
  std::string endRecord;
  std::string texts;  // fields 4 and 5 as every frame carries them
};

// The path (0, 0) to (5, 0) at velocity 10 has two frames: x 0, then the end value 5.
TEST(BitTextFrameRecords, CarryTheTagBitAndTheEndRecordsTextFields) {
  const RecordCase cases[] = {
      {"start fields never reach the output", "BIT,0,0,a,b", "BIT,5,0,t,u", "t,u"},
      {"a lower-case tag", "bit,0,0,a,b", "bit,5,0,t,u", "t,u"},
      {"a quoted field with a comma is quoted again", "BIT,0,0,a,b", "BIT,5,0,\"x, y\",u",
       "\"x, y\",u"},
      {"a quoted field without a comma loses its quotes", "BIT,0,0,a,b", "BIT,5,0,\"t\",\" u \"",
       "t, u "},
      {"blanks around a field are dropped", "BIT,0,0,a,b", "BIT, 5 ,0,  t  ,u  ", "t,u"},
      {"fields after the fifth are dropped", "BIT,0,0,a,b", "BIT,5,0,t,u,extra,\"x,y\"", "t,u"},
      {"empty text fields stay empty", "BIT,0,0,a,b", "BIT,5,0,,", ","},
      {"the start record's tag is not looked at", "XYZ,0,0,,", "BIT,5,0,t,u", "t,u"},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.what);
    AnimatorRun run;
    run.drawing({"HEAD", "P", c.startRecord, "Q", c.endRecord});
    run.animate(animateBitText);
    EXPECT_EQ(run.output(), AnimatorRun::joined(Lines{"HEAD"} + framesAround({
                                                                    "BIT,0,0," + c.texts,
                                                                    "BIT, 5,0," + c.texts,
                                                                })));
  }
}

struct PathCase {
  const char* what;
  std::string startRecord;
  std::string endRecord;
  float velocity;
  Lines records;
};

TEST(BitTextFrameRecords, CarryTheCoordinatesOfThePath) {
  const PathCase cases[] = {
      {"a negative coordinate keeps its minus sign",
       "BIT,-30,0,a,b",
       "BIT,0,0,t,u",
       10,
       {"BIT,-30,0,t,u", "BIT,-20,0,t,u", "BIT,-10,0,t,u", "BIT,0,0,t,u", "BIT, 0,0,t,u"}},
      {"a negative end value keeps its minus sign",
       "BIT,0,0,a,b",
       "BIT,-20,0,t,u",
       10,
       {"BIT,0,0,t,u", "BIT,-10,0,t,u", "BIT,-20,0,t,u", "BIT,-20,0,t,u"}},
      {"a real -1 stays -1",
       "BIT,-3,0,a,b",
       "BIT,3,0,t,u",
       1,
       {"BIT,-3,0,t,u", "BIT,-2,0,t,u", "BIT,-1,0,t,u", "BIT,0,0,t,u", "BIT,1,0,t,u", "BIT,2,0,t,u",
        "BIT,3,0,t,u", "BIT, 3,0,t,u"}},
      {"a fixed x carries the end value in the last six frames",
       "BIT,7,0,a,b",
       "BIT,7,20,t,u",
       10,
       {"BIT, 7,0,t,u", "BIT, 7,10,t,u", "BIT, 7,20,t,u", "BIT, 7, 20,t,u"}},
      {"a moving fraction is floored, a fixed one kept",
       "BIT,10.5,2.5,a,b",
       "BIT,30.5,2.5,t,u",
       10,
       {"BIT,10,2.5,t,u", "BIT,20,2.5,t,u", "BIT,30,2.5,t,u", "BIT, 30.5,2.5,t,u"}},
      {"a diagonal towards smaller x",
       "BIT,100,100,a,b",
       "BIT,70,130,t,u",
       10,
       {"BIT,100,100,t,u", "BIT,90,110,t,u", "BIT,80,120,t,u", "BIT,70,130,t,u",
        "BIT, 70, 130,t,u"}},
      {"a velocity with a fraction",
       "BIT,0,0,a,b",
       "BIT,5,0,t,u",
       2.5f,
       {"BIT,0,0,t,u", "BIT,2,0,t,u", "BIT,5,0,t,u", "BIT, 5,0,t,u"}},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.what);
    AnimatorRun run;
    run.job.settings.velocity = c.velocity;
    run.drawing({"HEAD", "P", c.startRecord, "Q", c.endRecord});
    run.animate(animateBitText);
    EXPECT_EQ(run.output(), AnimatorRun::joined(Lines{"HEAD"} + framesAround(c.records)));
  }
}

// An x that does not move is written as the end value, with its leading blank, in exactly the
// last six of the twelve frames of a path straight down: five or four would show here.
TEST(BitTextFrameRecords, TheLastSixFramesOfAFixedXCarryTheEndValue) {
  AnimatorRun run;
  run.drawing({"HEAD", "P", "BIT,100,0,a,b", "Q", "BIT,100,100,t,u"});
  EXPECT_EQ(run.animate(animateBitText), 12u);
  Lines records;
  for (int row = 1; row <= 11; ++row)
    records.push_back("BIT," + std::string(row <= 6 ? "100" : " 100") + "," +
                      std::to_string(10 * (row - 1)) + ",t,u");
  // The twelfth row has passed the end of y too.
  records.push_back("BIT, 100, 100,t,u");
  EXPECT_EQ(run.output(), AnimatorRun::joined(Lines{"HEAD"} + framesAround(records)));
}

// A path of 100,121 frames at velocity 1: the frames cross the end of the output buffer
// many times, and x runs through every digit count from -120 to 99999.
TEST(BitTextFrameRecords, ALongPathGivesEveryFrameWhole) {
  AnimatorRun run;
  run.job.settings.velocity = 1;
  run.drawing({"HEAD", "P", "BIT,-120,7,a,b", "Q", "BIT,99999,7,t,u"});
  run.animate(animateBitText);
  std::string expected = "HEAD\r\n";
  auto frame = [&](const std::string& x) {
    const std::string record = "BIT," + x + ",7,t,u\r\n";
    expected += "P\r\n" + record + "Q\r\n" + record;
  };
  for (int x = -120; x <= 99999; ++x) frame(std::to_string(x));
  frame(" 99999");
  expected += "P\r\nBIT, 99999,7,t,u\r\n";
  EXPECT_EQ(run.output(), expected);
}

// The x texts of whole numbers from `from` to `to`, one apart.
std::vector<std::string> countedTexts(int from, int to) {
  std::vector<std::string> texts;
  const int step = to >= from ? 1 : -1;
  for (int x = from;; x += step) {
    texts.push_back(std::to_string(x));
    if (x == to) break;
  }
  return texts;
}

struct StepCase {
  const char* what;
  std::string preStart;  // the line before the start record
  std::string x1;
  std::string x2;
  std::vector<std::string> xs;  // the x text of every frame, the end value's last
};

// At velocity 1 along a line of the drawing x counts through whole numbers one apart: every
// carry and the change into the exponent form show in the frames and the closing.
TEST(BitTextFrameRecords, PathsAtVelocityOneGiveEveryPlacement) {
  const StepCase cases[] = {
      {"up through zero", "P", "-15", "12", countedTexts(-15, 12) + Lines{" 12"}},
      {"down over the third digit", "P", "105", "95", countedTexts(105, 95) + Lines{" 95"}},
      {"to a negative end value", "P", "5", "-12", countedTexts(5, -12) + Lines{"-12"}},
      {"over the seventh digit", "P", "999990", "1000010",
       countedTexts(999990, 1000010) + Lines{" 1000010"}},
      // From 10^7 on the texts take the exponent form; 10000005 rounds up on its eighth digit.
      {"into the exponent form", "P", "9999997", "10000005",
       countedTexts(9999997, 9999999) +
           Lines{"1E+07", "1E+07", "1E+07", "1E+07", "1E+07", "1.000001E+07", " 1.000001E+07"}},
      {"an end value with a fraction", "P", "0", "10.5", countedTexts(0, 10) + Lines{" 10.5"}},
      {"a start with a fraction", "P", "-3.5", "4", countedTexts(-4, 3) + Lines{" 4"}},
      // Frames of a good part of the output buffer, and of more than all of it.
      {"frames of 40,000 bytes", std::string(40'000, 'p'), "-20", "20",
       countedTexts(-20, 20) + Lines{" 20"}},
      {"frames of more than the buffer", std::string(OutputFile::kBufferSize + 50'000, 'p'), "0",
       "12", countedTexts(0, 12) + Lines{" 12"}},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    AnimatorRun run;
    run.job.settings.velocity = 1;
    run.drawing({"HEAD", c.preStart, "BIT," + c.x1 + ",7,a,b", "Q", "BIT," + c.x2 + ",7,t,u"});
    run.animate(animateBitText);
    Lines lines = {"HEAD"};
    for (const std::string& x : c.xs)
      lines = lines + Lines{c.preStart, "BIT," + x + ",7,t,u", "Q", "BIT," + x + ",7,t,u"};
    lines = lines + Lines{c.preStart, "BIT," + c.xs.back() + ",7,t,u"};
    EXPECT_TRUE(run.output() == AnimatorRun::joined(lines));
  }
}

struct LongLineCase {
  const char* what;
  std::string preStart;  // the line before the start record
  std::string texts;     // the end record's fields 4 and 5
};

// Lines of a drawing can be of any length: a frame that takes a good part of the output
// buffer, or more than all of it, is written whole all the same.
TEST(BitTextFrameRecords, FramesOfLongLinesAreWrittenWhole) {
  const LongLineCase cases[] = {
      {"a line before the start record of 60,000 bytes", std::string(60'000, 'p'), "t,u"},
      {"a line before the start record of 70,000 bytes", std::string(70'000, 'p'), "t,u"},
      {"a text field of 300,000 bytes", "P", std::string(300'000, 't') + ",u"},
  };
  for (const LongLineCase& c : cases) {
    SCOPED_TRACE(c.what);
    AnimatorRun run;
    run.drawing({"HEAD", c.preStart, "BIT,100,50,a,b", "Q", "BIT,130,50," + c.texts});
    run.animate(animateBitText);
    Lines lines = {"HEAD"};
    for (const char* x : {"100", "110", "120", "130", " 130"})
      lines = lines + Lines{c.preStart, "BIT," + std::string(x) + ",50," + c.texts, "Q",
                            "BIT," + std::string(x) + ",50," + c.texts};
    lines = lines + Lines{c.preStart, "BIT, 130,50," + c.texts};
    EXPECT_EQ(run.output(), AnimatorRun::joined(lines));
  }
}

struct FailureCase {
  const char* what;
  Lines drawing;
  float velocity;
  std::string cause;
};

// A failure, after the copy-through too, leaves the old output drawing as it was.
TEST(BitTextFailures, LeaveTheOldOutputAsItWas) {
  const FailureCase cases[] = {
      {"no movement divides 0 by 0",
       {"HEAD", "A", "P", "BIT,100,50,a,b", "Q", "BIT,100,50,t,u"},
       10,
       "arithmetic failure: 0/0 in the increment of coordinate 1 (the start and end placements "
       "are the same)"},
      {"an end record with four fields",
       {"HEAD", "P", "BIT,100,50,a,b", "Q", "BIT,130,50,t"},
       10,
       "Input past end of file in DRAW.TFX, line 5: the Bit Text record has 4 fields, 5 are "
       "needed"},
      {"a start record with three fields",
       {"HEAD", "P", "BIT,100,50", "Q", "BIT,130,50,t,u"},
       10,
       "Input past end of file in DRAW.TFX, line 3: the Bit Text record has 3 fields, 5 are "
       "needed"},
      {"two lines after the first",
       {"HEAD", "BIT,100,50,a,b", "BIT,130,50,t,u"},
       10,
       "Input past end of file in DRAW.TFX: the drawing has too few lines to hold the Bit Text "
       "element"},
      {"an empty drawing", {}, 10, "Input past end of file in DRAW.TFX"},
      {"more than 10,000,000 frames",
       {"HEAD", "P", "BIT,0,0,a,b", "Q", "BIT,99999990,0,t,u"},
       10,
       "the path needs more than 10000000 frames, more than the position table can hold"},
      {"10,000,002 frames at velocity 1",
       {"HEAD", "P", "BIT,0,0,a,b", "Q", "BIT,0,10000000,t,u"},
       1,
       "the path needs more than 10000000 frames, more than the position table can hold"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    AnimatorRun run;
    run.job.settings.velocity = c.velocity;
    run.drawing(c.drawing);
    run.folder.write("OUT.TFX", "OLD\r\n");
    EXPECT_EQ(causeOf([&] { run.animate(animateBitText); }), c.cause);
    EXPECT_EQ(run.output(), "OLD\r\n");
    EXPECT_EQ(run.folder.read("DRAW.TFX"), AnimatorRun::joined(c.drawing));
    EXPECT_EQ(run.folder.names(), (Lines{"DRAW.TFX", "OUT.TFX"}));
  }
}

TEST(BitTextFailures, AnOutputThatIsTheInputDrawingIsRefusedAndTheInputKept) {
  for (const char* name : {"DRAW.TFX", "draw.tfx", "Draw.Tfx"}) {
    SCOPED_TRACE(name);
    AnimatorRun run;
    run.drawing(Lines{"HEAD", "A"} + kWorkedElement);
    run.job.settings.outputName = name;
    EXPECT_EQ(causeOf([&] { run.animate(animateBitText); }),
              "the output drawing " + std::string(name) + " is the input drawing DRAW.TFX");
    EXPECT_EQ(run.folder.read("DRAW.TFX"),
              AnimatorRun::joined(Lines{"HEAD", "A"} + kWorkedElement));
    EXPECT_EQ(run.folder.names(), Lines{"DRAW.TFX"});
  }
}

TEST(BitTextFailures, AMissingInputCreatesNoOutput) {
  AnimatorRun run;
  EXPECT_EQ(causeOf([&] { run.animate(animateBitText); }), "cannot open DRAW.TFX: no such file");
  EXPECT_TRUE(run.folder.names().empty());
}

}  // namespace
}  // namespace keldrim::testing
