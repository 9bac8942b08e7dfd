// A record with too few fields, met by a whole run: the error report, and a cause that names
// the drawing, the record's line and how many fields it has against how many are needed.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/whole_run.h"

namespace keldrim::testing {
namespace {

const std::string kErrorScreen = std::string("\n\n\n\n") + kErrorReportLines;

// One short record and the cause expected for it. The drawing is given as lines without their line
// ends, and the cause without the "keldrim: " in front and the line end behind, which the test
// adds.
struct ShortRecordCase {
  std::string name;
  std::vector<std::string> answers;
  std::vector<std::string> drawing;
  std::string cause;
  // GoogleTest finds this friend through the argument's type and prints the case by its name
  // instead of dumping the bytes of its strings and vectors.
  friend void PrintTo(const ShortRecordCase& c, std::ostream* os) { *os << c.name; }
};

class ShortRecord : public ::testing::TestWithParam<ShortRecordCase> {};

TEST_P(ShortRecord, EndsInTheErrorReportWithWhereAndHowMany) {
  const ShortRecordCase& c = GetParam();
  FolderRun flow(c.answers);
  std::string drawing;
  // Each line, the last included, ends in CR LF, so the n-th entry of the list is line n of the
  // drawing, counted from 1 as the causes count.
  for (const std::string& line : c.drawing) drawing += line + "\r\n";
  flow.folder.write("DRAW.TFX", drawing);

  EXPECT_EQ(flow.run(), 1);

  // Comparing the full text also shows that nothing else reached standard error before or after
  // the cause.
  EXPECT_EQ(flow.console.errors(), "keldrim: " + c.cause + "\n");
  const std::string dialogue = flow.dialogue();
  // Without this check a dialogue shorter than the error screen would make the unsigned difference
  // wrap round, and substr would throw.
  ASSERT_GE(dialogue.size(), kErrorScreen.size());
  EXPECT_EQ(dialogue.substr(dialogue.size() - kErrorScreen.size()), kErrorScreen);
  // The run fails after it has opened the drawing, so its bytes are compared to show that reading
  // left them alone.
  EXPECT_EQ(flow.folder.read("DRAW.TFX"), drawing);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShortRecord,
    ::testing::Values(
        // A style line between the records goes out at once: the lines still count.
        ShortRecordCase{"MondoFontEndRecord",
                        {"1", "DRAW", "OUT", "10"},
                        {"HEAD", "L1", "L2", "MON,0,0,40,0,40,10,0,10,a,b", "STY,1", "M1", "M2",
                         "MON,5,0,45,0,45,10,5,10,t"},
                        "Input past end of file in DRAW.TFX, line 8: the Mondo Font record has "
                        "10 fields, 11 are needed"},
        ShortRecordCase{"MondoFontStartRecord",
                        {"1", "DRAW", "OUT", "10"},
                        {"HEAD", "L1", "L2", "MON", "M1", "M2", "MON,5,0,45,0,45,10,5,10,t,u"},
                        "Input past end of file in DRAW.TFX, line 4: the Mondo Font record has "
                        "1 field, 11 are needed"},
        ShortRecordCase{"BitTextStartRecord",
                        {"1", "DRAW", "OUT", "10"},
                        {"HEAD", "A", "B", "P", "BIT,100,50", "Q", "BIT,130,50,t,u"},
                        "Input past end of file in DRAW.TFX, line 5: the Bit Text record has 3 "
                        "fields, 5 are needed"},
        ShortRecordCase{"BitTextEndRecord",
                        {"1", "DRAW", "OUT", "10"},
                        {"HEAD", "P", "BIT,100,50,a,b", "Q", "BIT,130,50,t"},
                        "Input past end of file in DRAW.TFX, line 5: the Bit Text record has 4 "
                        "fields, 5 are needed"},
        // Too few lines for the element: no line holds the start record.
        ShortRecordCase{"BitTextDrawingTooShort",
                        {"1", "DRAW", "OUT", "10"},
                        {"HEAD", "BIT,100,50,a,b", "BIT,130,50,t,u"},
                        "Input past end of file in DRAW.TFX: the drawing has too few lines to "
                        "hold the Bit Text element"},
        ShortRecordCase{"IconRecord",
                        {"1", "DRAW", "OUT", "10", "3"},
                        {"HEAD", "ICO,0,0,a,1", "ICO,0,0,a,2", "ICO,0,0", "ICO,9,9,a,3"},
                        "Input past end of file in DRAW.TFX, line 4: the Icon record has 3 "
                        "fields, 5 are needed"},
        // In a batch the line is the one of the user's drawing, not of the element's block.
        ShortRecordCase{
            "BatchBitTextRecord",
            {"2", "DRAW", "OUT", "1"},
            {"HEAD", "A", "BIT,1,2,x,y", "B", "BIT,5,6,x,y", "C", "BIT,1,2", "D", "BIT,9,9,x,y"},
            "Input past end of file in element 1 from the end of DRAW.TFX (lines 6 "
            "to 9), line 7: the Bit Text record has 3 fields, 5 are needed"},
        ShortRecordCase{"BatchIconRecord",
                        {"2", "DRAW", "OUT", "1", "2"},
                        {"HEAD", "ICO,1,1,a", "ICO,2,2,a,b", "ICO,3,3,a,b", "A", "BIT,1,2,x,y", "C",
                         "BIT,7,2,x,y"},
                        "Input past end of file in element 2 from the end of DRAW.TFX (lines 2 "
                        "to 4), line 2: the Icon record has 4 fields, 5 are needed"},
        ShortRecordCase{"BatchMondoFontRecord",
                        {"2", "DRAW", "OUT", "10"},
                        {"HEAD", "L1", "L2", "MON,0,0,40,0,40,10,0,10,a", "M1", "M2",
                         "MON,5,0,45,0,45,10,5,10,t,u", "A", "BIT,1,2,x,y", "C", "BIT,7,2,x,y"},
                        "Input past end of file in element 2 from the end of DRAW.TFX (lines 2 "
                        "to 7), line 4: the Mondo Font record has 10 fields, 11 are needed"}),
    [](const auto& shown) { return shown.param.name; });

}  // namespace
}  // namespace keldrim::testing
