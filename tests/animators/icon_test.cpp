#include "animators/icon.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "animators/job.h"
#include "platform/disk_file_system.h"
#include "platform/failure.h"
#include "platform/output_replacement.h"
#include "support/failure_cause.h"
#include "support/scripted_console.h"
#include "support/temp_folder.h"

namespace keldrim {
namespace {

using Lines = std::vector<std::string>;

// The lines as a drawing stores them, each followed by CR LF.
std::string drawing(const Lines& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// `count` empty lines, then `lines`.
Lines afterBlankLines(std::size_t count, const Lines& lines) {
  Lines all(count);
  all.insert(all.end(), lines.begin(), lines.end());
  return all;
}

// Names a parameterised test after its case.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& test) {
  return test.param.name;
}

class IconAnimation : public ::testing::Test {
 protected:
  void writeDrawing(const Lines& lines) { folder.write("DRAW.TFX", drawing(lines)); }

  Job job(float icons, float velocity, float count) {
    Job made{JobSettings{count, "DRAW.TFX", "OUT.TFX", velocity, icons}, console, files};
    made.insideBatch = count != 1;
    return made;
  }
  // The animation into a new OUT.TFX, which takes the place of the old one when it is whole.
  void animate(float icons, float velocity, float count = 1) {
    animateInto(job(icons, velocity, count));
  }
  void animateInto(const Job& settled) {
    OutputReplacement output(files, settled.settings.outputName, settled.settings.inputName);
    animateIcons(settled, output.file());
    output.putInPlace();
  }
  std::string output() const { return folder.read("OUT.TFX"); }

  testing::TempFolder folder;
  DiskFileSystem files{folder.path()};
  testing::ScriptedConsole console;
};

// The icon cycle: frames take two consecutive icons each (one when there is a single icon),
// and the cycle runs on across frames. The path from (100, 50) to (130, 50) at velocity 10
// takes 3 steps, so there are 5 frames: x 100, 110, 120, 130, then the end value with its
// leading blank.
struct CycleCase {
  int icons;
  std::vector<std::vector<int>> iconsPerFrame;
};

void PrintTo(const CycleCase& c, std::ostream* os) {
  *os << c.icons << " icons";
}

class IconCycle : public IconAnimation, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(IconCycle, FramesTakeTheIconsInTurn) {
  const CycleCase& cycle = GetParam();
  Lines element;
  for (int k = 1; k <= cycle.icons; ++k) {
    const std::string number = std::to_string(k);
    element.push_back(k == 1 ? "ICO,100,50,a1,b1" : "ICO,7,7,a" + number + ",b" + number);
  }
  element.push_back("ICO,130,50,end4,end5");
  writeDrawing(element);

  animate(static_cast<float>(cycle.icons), 10);

  const Lines placements = {"100,50", "110,50", "120,50", "130,50", " 130,50"};
  ASSERT_EQ(cycle.iconsPerFrame.size(), placements.size());
  Lines expected(static_cast<std::size_t>(cycle.icons) + 1);
  for (std::size_t frame = 0; frame < placements.size(); ++frame) {
    for (int icon : cycle.iconsPerFrame[frame]) {
      const std::string number = std::to_string(icon);
      expected.push_back("ICO," + placements[frame] + ",a" + number + ",b" + number);
    }
  }
  expected.push_back("ICO,130,50,end4,end5");
  EXPECT_EQ(output(), drawing(expected));
}

INSTANTIATE_TEST_SUITE_P(IconCounts, IconCycle,
                         ::testing::Values(CycleCase{1, {{1}, {1}, {1}, {1}, {1}}},
                                           CycleCase{2, {{1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}}},
                                           CycleCase{3, {{1, 2}, {3, 1}, {2, 3}, {1, 2}, {3, 1}}},
                                           CycleCase{4, {{1, 2}, {3, 4}, {1, 2}, {3, 4}, {1, 2}}}),
                         [](const ::testing::TestParamInfo<CycleCase>& cycle) {
                           return "Icons" + std::to_string(cycle.param.icons);
                         });

// Whole drawings in and out, worked out by hand.
struct DrawingCase {
  const char* name;
  Lines input;
  float icons;
  float velocity;
  float count;
  Lines expected;
};

void PrintTo(const DrawingCase& c, std::ostream* os) {
  *os << c.name;
}

class IconDrawings : public IconAnimation, public ::testing::WithParamInterface<DrawingCase> {};

TEST_P(IconDrawings, GiveTheCopiedPartTheFramesAndTheEndRecord) {
  const DrawingCase& c = GetParam();
  writeDrawing(c.input);
  animate(c.icons, c.velocity, c.count);
  EXPECT_EQ(output(), drawing(c.expected));
  EXPECT_EQ(folder.read("DRAW.TFX"), drawing(c.input));
}

const std::string kOddBytes("\x01\0\xe9,\"q\" ,", 9);

const DrawingCase kDrawingCases[] = {
    // Velocity above the distance: 0.5 steps, two frames, the second at the end value.
    {"OneIconStartsFromTheLastLineButOne",
     {"STY,1,15,0", "LIN,0,0,10,10", "ICO,0,0,ship,1", "ICO,5,0,ship,9"},
     1,
     10,
     1,
     {"", "", "STY,1,15,0", "LIN,0,0,10,10", "ICO,0,0,ship,1", "ICO, 5,0,ship,1",
      "ICO,5,0,ship,9"}},
    // Lines of the copied part keep every byte, commas, quotes and NUL included.
    {"TwoIconsShareEachPlacement",
     {"BIT,1,2,x,y", kOddBytes, "ICO,10,20,left,1", "ICO,99,99,right,2", "ICO,40,20,end,0"},
     2,
     10,
     1,
     {"", "", "", "BIT,1,2,x,y", kOddBytes, "ICO,10,20,left,1", "ICO,10,20,right,2",
      "ICO,20,20,left,1", "ICO,20,20,right,2", "ICO,30,20,left,1", "ICO,30,20,right,2",
      "ICO,40,20,left,1", "ICO,40,20,right,2", "ICO, 40,20,left,1", "ICO, 40,20,right,2",
      "ICO,40,20,end,0"}},
    // A drawing that is only the element, tagged in lower case. x does not move, so all four
    // rows are among the last six and carry the end value; y runs 0, 10, 20, then the end.
    {"ThreeLowerCaseIconsAreTheWholeDrawing",
     {"ico,0,0,a,1", "ico,7,7,b,2", "ico,8,8,c,3", "ico,0,20,z,9"},
     3,
     10,
     1,
     {"", "", "", "", "ICO, 0,0,a,1", "ICO, 0,0,b,2", "ICO, 0,10,c,3", "ICO, 0,10,a,1",
      "ICO, 0,20,b,2", "ICO, 0,20,c,3", "ICO, 0, 20,a,1", "ICO, 0, 20,b,2", "ICO,0,20,z,9"}},
    // x does not move over twelve frames: its own value in frames 1 to 6, the end value with
    // its leading blank in the last six.
    {"FixedXCarriesTheEndValueInTheLastSixFrames",
     {"ICO,40,0,i,1", "ICO,40,100,i,2"},
     1,
     10,
     1,
     {"", "", "ICO,40,0,i,1", "ICO,40,10,i,1", "ICO,40,20,i,1", "ICO,40,30,i,1", "ICO,40,40,i,1",
      "ICO,40,50,i,1", "ICO, 40,60,i,1", "ICO, 40,70,i,1", "ICO, 40,80,i,1", "ICO, 40,90,i,1",
      "ICO, 40,100,i,1", "ICO, 40, 100,i,1", "ICO,40,100,i,2"}},
    // A batch copies nothing: the output holds only the frames and the end record.
    {"BatchWritesNoCopiedPart",
     {"LIN,1,1,2,2", "POL", "ICO,0,0,a,1", "ICO,5,0,a,2"},
     1,
     10,
     2,
     {"ICO,0,0,a,1", "ICO, 5,0,a,1", "ICO,5,0,a,2"}},
    {"FieldsAfterTheFifthAreDropped",
     {"ICO,0,0,a,b,c,d", "ICO,5,0,e,f,g"},
     1,
     10,
     1,
     {"", "", "ICO,0,0,a,b", "ICO, 5,0,a,b", "ICO,5,0,e,f"}},
    // 3.05 steps, five frames; y stands still at 12.75 and is written unchanged. The end
    // record keeps the last line's texts, trailing zeros and all.
    {"EndRecordKeepsTheLastLinesTexts",
     {"ICO,100,12.75,p,q", "ICO, 130.50 ,12.750 , r , s "},
     1,
     10,
     1,
     {"", "", "ICO,100,12.75,p,q", "ICO,110,12.75,p,q", "ICO,120,12.75,p,q", "ICO,130,12.75,p,q",
      "ICO, 130.5,12.75,p,q", "ICO,130.50,12.750,r,s"}},
    // A field that holds a comma is quoted again; one without keeps its text, blanks and all.
    {"FieldWithACommaIsQuotedAgain",
     {"ICO,0,0,\"a, b\",plain", "ICO,9,9,\" c \",\"d,e\"", "ICO,5,0,\"f,g\",h"},
     2,
     10,
     1,
     {"", "", "", "ICO,0,0,\"a, b\",plain", "ICO,0,0, c ,\"d,e\"", "ICO, 5,0,\"a, b\",plain",
      "ICO, 5,0, c ,\"d,e\"", "ICO,5,0,\"f,g\",h"}},
    // x runs -21, -11, -1, 9 (a value of -1 is a value, not the end marker); y runs down to a
    // negative end value, which has no leading blank.
    {"NegativeCoordinatesKeepTheirMinusSign",
     {"ICO,-21,0,m,1", "ICO,9,-30,m,2"},
     1,
     10,
     1,
     {"", "", "ICO,-21,0,m,1", "ICO,-11,-10,m,1", "ICO,-1,-20,m,1", "ICO,9,-30,m,1",
      "ICO, 9,-30,m,1", "ICO,9,-30,m,2"}},
    // Every line of the element counts, a style record too: it is icon 2 here.
    {"StyleRecordCountsAsAnIcon",
     {"ICO,0,0,a,1", "STY,9,9,s,t", "ICO,5,0,z,z"},
     2,
     10,
     1,
     {"", "", "", "ICO,0,0,a,1", "ICO,0,0,s,t", "ICO, 5,0,a,1", "ICO, 5,0,s,t", "ICO,5,0,z,z"}},
};

INSTANTIATE_TEST_SUITE_P(Drawings, IconDrawings, ::testing::ValuesIn(kDrawingCases),
                         caseName<DrawingCase>);

// Counts of 10 and more work alike: the window holds n + 1 lines, and the frames cycle through
// all n icons. From (0, 0) to (40, 0) at velocity 10 there are six frames.
TEST_F(IconAnimation, TenIconsTakeElevenLines) {
  Lines input = {"POL", "END"};
  for (int k = 1; k <= 10; ++k)
    input.push_back("ICO,0,0,n" + std::to_string(k) + "," + std::to_string(k));
  input.push_back("ICO,40,0,last,11");
  writeDrawing(input);

  animate(10, 10);

  EXPECT_EQ(output(), drawing(afterBlankLines(
                          11, {"POL", "END", "ICO,0,0,n1,1", "ICO,0,0,n2,2", "ICO,10,0,n3,3",
                               "ICO,10,0,n4,4", "ICO,20,0,n5,5", "ICO,20,0,n6,6", "ICO,30,0,n7,7",
                               "ICO,30,0,n8,8", "ICO,40,0,n9,9", "ICO,40,0,n10,10",
                               "ICO, 40,0,n1,1", "ICO, 40,0,n2,2", "ICO,40,0,last,11"})));
}

// From (0, 0) to (50, 0) at velocity 10: seven frames, the last one back at icons 1 and 2.
TEST_F(IconAnimation, TwelveIconsTakeThirteenLines) {
  Lines input = {"STY,2,1,0"};
  for (int k = 1; k <= 12; ++k)
    input.push_back("ICO,0,0,t" + std::to_string(k) + "," + std::to_string(k));
  input.push_back("ICO,50,0,t13,13");
  writeDrawing(input);

  animate(12, 10);

  EXPECT_EQ(output(),
            drawing(afterBlankLines(
                13, {"STY,2,1,0", "ICO,0,0,t1,1", "ICO,0,0,t2,2", "ICO,10,0,t3,3", "ICO,10,0,t4,4",
                     "ICO,20,0,t5,5", "ICO,20,0,t6,6", "ICO,30,0,t7,7", "ICO,30,0,t8,8",
                     "ICO,40,0,t9,9", "ICO,40,0,t10,10", "ICO,50,0,t11,11", "ICO,50,0,t12,12",
                     "ICO, 50,0,t1,1", "ICO, 50,0,t2,2", "ICO,50,0,t13,13"})));
}

// A path of 100,121 frames at velocity 1 with three icons: the frames cross the end of the
// output buffer many times, x runs through every digit count from -120 to 99999, and the
// cycle of two icons a frame runs on through all three.
TEST_F(IconAnimation, ALongPathGivesEveryRecordWhole) {
  writeDrawing({"ICO,-120,7,n1,0", "ICO,5,5,n2,1", "ICO,5,5,n3,2", "ICO,99999,7,e,9"});
  animate(3, 1);
  Lines expected(4);
  const Lines tails = {",n1,0", ",n2,1", ",n3,2"};
  std::size_t icon = 0;
  auto frame = [&](const std::string& x) {
    for (int i = 0; i < 2; ++i, icon = (icon + 1) % 3)
      expected.push_back("ICO," + x + ",7" + tails[icon]);
  };
  for (int x = -120; x <= 99999; ++x) frame(std::to_string(x));
  frame(" 99999");
  expected.push_back("ICO,99999,7,e,9");
  EXPECT_EQ(output(), drawing(expected));
}

// An icon's field can be of any length: records longer than the output buffer are written
// whole all the same.
TEST_F(IconAnimation, RecordsOfLongFieldsAreWrittenWhole) {
  for (std::size_t length :
       {std::size_t{60'000}, std::size_t{70'000}, OutputFile::kBufferSize + 50'000}) {
    SCOPED_TRACE(length);
    const std::string name(length, 'n');
    writeDrawing({"ICO,100,50," + name + ",0", "ICO,100,60,b,1", "ICO,130,50,e,9"});
    animate(2, 10);
    Lines expected(3);
    for (const char* x : {"100", "110", "120", "130", " 130"}) {
      expected.push_back("ICO," + std::string(x) + ",50," + name + ",0");
      expected.push_back("ICO," + std::string(x) + ",50,b,1");
    }
    expected.push_back("ICO,130,50,e,9");
    EXPECT_EQ(output(), drawing(expected));
  }
}

TEST_F(IconAnimation, FramesKeepTheFieldTextsAndReadThePlacementsAsNumbers) {
  writeDrawing({"LIN,0,0,1,1", "ICO, 12abc ,-3.5,\"f,1\",g,h", "STY,x,y,,", "ico,&H10,1E2,k,l"});

  animate(2, 10);

  // What the frames carry of each icon after its placement, from the fields as read (a field
  // that holds a comma is quoted again); the end record keeps the last line's own texts. The
  // placements read " 12abc " as 12 and "&H10" as 16, which the last frame's x carries.
  const std::string copied = drawing({"", "", "", "LIN,0,0,1,1"});
  const std::string frames = output().substr(copied.size());
  EXPECT_EQ(output().substr(0, copied.size()), copied);
  EXPECT_EQ(frames.substr(0, 7), "ICO,12,");
  EXPECT_NE(frames.find(",\"f,1\",g\r\nICO,12,"), std::string::npos);
  const std::string end = ",,\r\nICO,&H10,1E2,k,l\r\n";
  EXPECT_EQ(frames.substr(frames.size() - end.size()), end);
  EXPECT_NE(frames.find("ICO, 16,"), std::string::npos);
}

TEST_F(IconAnimation, ReplacesAnOutputThatExists) {
  folder.write("OUT.TFX", drawing({"an older and much longer drawing", "with two lines"}));
  writeDrawing({"ICO,0,0,a,1", "ICO,5,0,a,2"});
  animate(1, 10);
  EXPECT_EQ(output(), drawing({"", "", "ICO,0,0,a,1", "ICO, 5,0,a,1", "ICO,5,0,a,2"}));
}

// No scratch file is made, so a file of the user's under such a name is neither read nor
// changed nor deleted.
TEST_F(IconAnimation, LeavesFilesOfOtherNamesAlone) {
  folder.write("TEMP 1", drawing({"ICO,999,999,x,y"}));
  folder.write("TEMP 2", drawing({"ICO,888,888,u,v"}));
  writeDrawing({"ICO,0,0,a,1", "ICO,0,0,b,2", "ICO,5,0,c,3"});

  animate(2, 10);

  EXPECT_EQ(output(), drawing({"", "", "", "ICO,0,0,a,1", "ICO,0,0,b,2", "ICO, 5,0,a,1",
                               "ICO, 5,0,b,2", "ICO,5,0,c,3"}));
  EXPECT_EQ(folder.read("TEMP 1"), drawing({"ICO,999,999,x,y"}));
  EXPECT_EQ(folder.read("TEMP 2"), drawing({"ICO,888,888,u,v"}));
  EXPECT_EQ(folder.names(), (Lines{"DRAW.TFX", "OUT.TFX", "TEMP 1", "TEMP 2"}));
}

TEST_F(IconAnimation, RefusesAnOutputThatIsTheInputAndKeepsTheInput) {
  const Lines input = {"POL", "ICO,0,0,a,1", "ICO,5,0,a,2"};
  writeDrawing(input);
  Job same{JobSettings{1, "DRAW.TFX", "draw.tfx", 10, 1}, console, files};

  try {
    animateInto(same);
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.cause(), "the output drawing draw.tfx is the input drawing DRAW.TFX");
  }

  EXPECT_EQ(folder.read("DRAW.TFX"), drawing(input));
  EXPECT_EQ(folder.names(), Lines{"DRAW.TFX"});
}

TEST_F(IconAnimation, MissingInputCreatesNoOutput) {
  EXPECT_EQ(testing::causeOf([&] { animate(1, 10); }), "cannot open DRAW.TFX: no such file");
  EXPECT_FALSE(folder.exists("OUT.TFX"));
}

// The sample drawing: three icons from (40, 60) to (240, 100) at velocity 50 take 4 steps of
// 50 across and 10 down, so six frames.
TEST_F(IconAnimation, AnimatesTheSampleDrawing) {
  std::ifstream sample(std::filesystem::path(KELDRIM_EXAMPLES_DIR) / "ICONS.TFX", std::ios::binary);
  ASSERT_TRUE(sample);
  folder.write("DRAW.TFX", std::string(std::istreambuf_iterator<char>(sample), {}));

  animate(3, 50);

  EXPECT_EQ(output(), drawing({"",
                               "",
                               "",
                               "",
                               "STY,1,15,0",
                               "POL",
                               "LIN,20,20,300,20",
                               "LIN,300,20,300,180",
                               "LIN,300,180,20,180",
                               "LIN,20,180,20,20",
                               "END",
                               "ICO,40,60,BIRD,1",
                               "ICO,40,60,BIRD,2",
                               "ICO,90,70,BIRD,3",
                               "ICO,90,70,BIRD,1",
                               "ICO,140,80,BIRD,2",
                               "ICO,140,80,BIRD,3",
                               "ICO,190,90,BIRD,1",
                               "ICO,190,90,BIRD,2",
                               "ICO,240,100,BIRD,3",
                               "ICO,240,100,BIRD,1",
                               "ICO, 240, 100,BIRD,2",
                               "ICO, 240, 100,BIRD,3",
                               "ICO,240,100,BIRD,1"}));
}

// Failures end the animation and leave the old output drawing as it was.
struct FailureCase {
  const char* name;
  Lines input;
  float icons;
  float velocity;
  float count;
  std::string cause;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class IconFailures : public IconAnimation, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(IconFailures, EndTheRunAndLeaveTheOldOutput) {
  const FailureCase& c = GetParam();
  writeDrawing(c.input);
  folder.write("OUT.TFX", "OLD\r\n");
  EXPECT_EQ(testing::causeOf([&] { animate(c.icons, c.velocity, c.count); }), c.cause);
  EXPECT_EQ(output(), "OLD\r\n");
  EXPECT_EQ(folder.read("DRAW.TFX"), drawing(c.input));
  EXPECT_EQ(folder.names(), (Lines{"DRAW.TFX", "OUT.TFX"}));
}

const FailureCase kFailureCases[] = {
    {"TooFewLines",
     {"ICO,0,0,a,1", "ICO,5,0,a,2"},
     3,
     10,
     1,
     "DRAW.TFX has 2 lines, too few for an icon count of 3 and the end record"},
    {"TooFewLinesInABatch",
     {"ICO,0,0,a,1", "ICO,5,0,a,2"},
     3,
     10,
     2,
     "DRAW.TFX has 2 lines, too few for an icon count of 3 and the end record"},
    // An absurd count costs no memory before the lines are read.
    {"AbsurdIconCount",
     {"ICO,0,0,a,1", "ICO,5,0,a,2"},
     1e9f,
     10,
     1,
     "DRAW.TFX has 2 lines, too few for an icon count of 1E+09 and the end record"},
    {"EmptyDrawing",
     {},
     1,
     10,
     1,
     "DRAW.TFX has 0 lines, too few for an icon count of 1 and the end record"},
    {"RecordWithTooFewFields",
     {"POL", "ICO,0,0,a", "ICO,5,0,a,b"},
     1,
     10,
     1,
     "Input past end of file in DRAW.TFX, line 2: the Icon record has 4 fields, 5 are needed"},
    {"EmptyLineInTheElement",
     {"ICO,0,0,a,b", "", "ICO,5,0,c,d"},
     2,
     10,
     1,
     "Input past end of file in DRAW.TFX, line 2: the Icon record has 1 field, 5 are needed"},
    {"IconsThatDoNotMove",
     {"LIN,1,2,3,4", "ICO,7,7,a,1", "ICO,7,7,a,2"},
     1,
     10,
     1,
     "arithmetic failure: 0/0 in the increment of coordinate 1 (the start and end placements are "
     "the same)"},
    // 9,999,999 steps at velocity 1 make 10,000,001 frames, one more than allowed.
    {"TooManyFrames",
     {"ICO,0,0,a,1", "ICO,9999999,0,a,2"},
     1,
     1,
     1,
     "the path needs more than 10000000 frames, more than the position table can hold"},
    {"NumberBeyondSinglePrecision",
     {"ICO,1E39,0,a,1", "ICO,5,0,a,2"},
     1,
     10,
     1,
     "arithmetic overflow: the x of the first icon is beyond single precision"},
};

INSTANTIATE_TEST_SUITE_P(Failures, IconFailures, ::testing::ValuesIn(kFailureCases),
                         caseName<FailureCase>);

}  // namespace
}  // namespace keldrim

namespace keldrim {
namespace {

// The x texts of whole numbers from `from` to `to`, one apart.
Lines counted(int from, int to) {
  Lines texts;
  const int step = to >= from ? 1 : -1;
  for (int x = from;; x += step) {
    texts.push_back(std::to_string(x));
    if (x == to) break;
  }
  return texts;
}

Lines then(Lines texts, const Lines& more) {
  texts.insert(texts.end(), more.begin(), more.end());
  return texts;
}

// Paths at velocity 1 along a line of the drawing, and their neighbours that step otherwise.
// Icon k is "ICO,<x>,<y>,<field>k,k"; the expected frames take the icons in turn, two a frame
// (one for a single icon), at each x text in order with the y text.
struct StepCase {
  const char* name;
  int icons;
  std::size_t fieldLength;  // of the icons' fourth field, before the icon's number
  const char* x1;
  const char* y;
  const char* x2;
  Lines xs;           // the x text of every frame
  const char* yText;  // the y text of every frame
};

void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.name;
}

class IconSteps : public IconAnimation, public ::testing::WithParamInterface<StepCase> {};

TEST_P(IconSteps, GiveEveryFrameItsPlacement) {
  const StepCase& c = GetParam();
  const std::string field(c.fieldLength, 'f');
  Lines input = {"LIN,1,2,3,4"};
  for (int k = 1; k <= c.icons; ++k) {
    const std::string number = std::to_string(k);
    input.push_back("ICO," + std::string(k == 1 ? c.x1 : "0") + "," +
                    std::string(k == 1 ? c.y : "0") + "," + field + number + "," + number);
  }
  input.push_back("ICO," + std::string(c.x2) + "," + c.y + ",e,9");
  writeDrawing(input);

  animate(static_cast<float>(c.icons), 1);

  Lines expected = afterBlankLines(static_cast<std::size_t>(c.icons) + 1, {"LIN,1,2,3,4"});
  const int perFrame = c.icons == 1 ? 1 : 2;
  int icon = 0;
  for (const std::string& x : c.xs) {
    for (int r = 0; r < perFrame; ++r, icon = (icon + 1) % c.icons) {
      const std::string number = std::to_string(icon + 1);
      expected.push_back("ICO," + x + "," + c.yText + "," + field + number + "," + number);
    }
  }
  expected.push_back("ICO," + std::string(c.x2) + "," + c.y + ",e,9");
  EXPECT_EQ(output(), drawing(expected));
}

const StepCase kStepCases[] = {
    {"OneIconThroughZero", 1, 1, "-15", "3", "12", then(counted(-15, 12), {" 12"}), "3"},
    {"TwoIconsOverTheThirdDigit", 2, 1, "95", "50", "105", then(counted(95, 105), {" 105"}), "50"},
    {"TwoIconsDownOverTheThirdDigit", 2, 1, "105", "50", "95", then(counted(105, 95), {" 95"}),
     "50"},
    {"ThreeIconsOverTheFifthDigit", 3, 1, "9990", "-7", "10010",
     then(counted(9990, 10010), {" 10010"}), "-7"},
    {"TenIconsFromNegativeToPositive", 10, 2, "-1005", "2.5", "1005",
     then(counted(-1005, 1005), {" 1005"}), "2.5"},
    {"NegativeEndValueHasNoBlank", 4, 1, "5", "0", "-12", then(counted(5, -12), {"-12"}), "0"},
    {"OverTheSeventhDigit", 2, 1, "999000", "1", "1000999",
     then(counted(999000, 1000999), {" 1000999"}), "1"},
    // From 10^7 on the texts take the exponent form; 10000005 rounds up on its eighth digit.
    {"IntoTheExponentForm", 2, 1, "9999990", "4", "10000005",
     then(counted(9999990, 9999999),
          {"1E+07", "1E+07", "1E+07", "1E+07", "1E+07", "1.000001E+07", " 1.000001E+07"}),
     "4"},
    {"DownFromTheExponentForm",
     1,
     1,
     "-10000002",
     "4",
     "-9999998",
     {"-1E+07", "-1E+07", "-1E+07", "-9999999", "-9999998", "-9999998"},
     "4"},
    // 10.5 steps: x counts up to 10, and the last frame carries the end value, fraction and
    // all.
    {"EndValueWithAFraction", 2, 1, "0", "8", "10.5", then(counted(0, 10), {" 10.5"}), "8"},
    // A start with a fraction is floored in every frame.
    {"StartWithAFraction", 3, 1, "0.5", "8", "20.5", then(counted(0, 20), {" 20.5"}), "8"},
    {"NegativeZeroStart", 1, 1, "-0", "8", "3", {"0", "1", "2", "3", " 3"}, "8"},
    // Frames of tens of kilobytes, for two icons and for three, and of most of the output
    // buffer.
    {"LongFramesOfTwoIcons", 2, 20'000, "-50", "6", "50", then(counted(-50, 50), {" 50"}), "6"},
    {"LongFramesOfThreeIcons", 3, 15'000, "-50", "6", "50", then(counted(-50, 50), {" 50"}), "6"},
    {"FramesTooLongToBuildInPlace", 2, 40'000, "0", "6", "30", then(counted(0, 30), {" 30"}), "6"},
};

INSTANTIATE_TEST_SUITE_P(Paths, IconSteps, ::testing::ValuesIn(kStepCases), caseName<StepCase>);

// A path of two icons over a million frames crosses the output buffer many times and takes x
// through every digit count up to seven.
TEST_F(IconAnimation, AMillionFramesOfTwoIcons) {
  writeDrawing({"ICO,0,50,bird1,0", "ICO,0,60,bird2,0", "ICO,999998,50,bird1,0"});
  animate(2, 1);
  std::string expected = drawing(Lines(3));
  for (int x = 0; x <= 999998; ++x) {
    const std::string text = std::to_string(x);
    expected += "ICO," + text + ",50,bird1,0\r\nICO," + text + ",50,bird2,0\r\n";
  }
  expected += "ICO, 999998,50,bird1,0\r\nICO, 999998,50,bird2,0\r\nICO,999998,50,bird1,0\r\n";
  const std::string written = output();
  ASSERT_EQ(written.size(), expected.size());
  EXPECT_TRUE(written == expected);
}

}  // namespace
}  // namespace keldrim
