// The same-name warning as the guide tells it (section 2): the line only warns, and what
// follows depends on the files that the two names lead to. Where both lead to one file, the
// whole-run cases output_same_name_warns_and_fails (a single animation) and
// batch_output_same_name_warns_and_fails (a batch) show the run end in the error report; here
// the folder holds two files whose names differ in case only, and the run writes the second.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "support/whole_run.h"

namespace keldrim::testing {
namespace {

// Two Bit Text elements: the first moves along x from (0, 0) to (30, 0), the second along y
// from (0, 10) to (0, 40).
const std::string kDrawing = crlf({"TFX,640,480", "STY,1", "BIT,0,0,a,b", "STY,2", "BIT,30,0,c,d",
                                   "STY,3", "BIT,0,10,e,f", "STY,4", "BIT,0,40,g,h"});
const std::string kOldOutput = crlf({"an older drawing of the same name"});

// The second element at velocity 10: 3 steps, 5 frames. Its x stays 0 and is among the last six
// frames' x, so it takes the end form " 0" throughout; y runs 10 to 40, then the end form.
const std::vector<std::string> kSecondElement = {
    "STY,3", "BIT, 0,10,g,h",  "STY,4", "BIT, 0,10,g,h",  "STY,3", "BIT, 0,20,g,h",
    "STY,4", "BIT, 0,20,g,h",  "STY,3", "BIT, 0,30,g,h",  "STY,4", "BIT, 0,30,g,h",
    "STY,3", "BIT, 0,40,g,h",  "STY,4", "BIT, 0,40,g,h",  "STY,3", "BIT, 0, 40,g,h",
    "STY,4", "BIT, 0, 40,g,h", "STY,3", "BIT, 0, 40,g,h",
};

// The first element at velocity 10: x runs 0 to 30 in 3 steps, then the end form; y stays 0
// and is written as it stands.
const std::vector<std::string> kFirstElement = {
    "STY,1", "BIT,0,0,c,d",   "STY,2", "BIT,0,0,c,d",   "STY,1", "BIT,10,0,c,d",
    "STY,2", "BIT,10,0,c,d",  "STY,1", "BIT,20,0,c,d",  "STY,2", "BIT,20,0,c,d",
    "STY,1", "BIT,30,0,c,d",  "STY,2", "BIT,30,0,c,d",  "STY,1", "BIT, 30,0,c,d",
    "STY,2", "BIT, 30,0,c,d", "STY,1", "BIT, 30,0,c,d",
};

// The parts one after the other, each line with its CR LF.
std::string joined(std::initializer_list<std::vector<std::string>> parts) {
  std::string text;
  for (const auto& part : parts)
    for (const std::string& line : part) text += line + "\r\n";
  return text;
}

struct TwoFilesCase {
  std::string count;
  std::string expected;  // the output drawing
  std::string kinds;     // the "Animation type: " lines
};

std::ostream& operator<<(std::ostream& out, const TwoFilesCase& c) {
  return out << "count " << c.count;
}

class SameNameWithTwoFiles : public ::testing::TestWithParam<TwoFilesCase> {};

TEST_P(SameNameWithTwoFiles, DifferingInCaseOnlyTheRunWarnsGoesOnAndWritesTheSecond) {
  FolderRun flow({GetParam().count, "A", "A.tfx", "10"});
  flow.folder.write("A.TFX", kDrawing);
  flow.folder.write("A.tfx", kOldOutput);

  EXPECT_EQ(flow.run(), 0) << flow.console.errors();

  EXPECT_EQ(flow.dialogue(), "Enter number of animations in file. ? " + GetParam().count +
                                 "\n\n"
                                 "Enter name of Input TFX file ? A\n\n"
                                 "Enter name of Output TFX file ? A.tfx\n\n"
                                 "OUTPUT FILE CANNOT BE SAME AS INPUT FILE\n"
                                 "INPUT VELOCITY ? 10\n" +
                                 GetParam().kinds +
                                 "<clear>\n"
                                 "\nThank you for using the KELDRIM v 1.10 \n\n"
                                 "Your Animated drawing has been saved as A.tfx\n\n"
                                 "Your original, UNanimated drawing is still intact as A.TFX\n");
  EXPECT_EQ(flow.folder.read("A.TFX"), kDrawing);
  EXPECT_EQ(flow.folder.read("A.tfx"), GetParam().expected);
  EXPECT_EQ(flow.folder.names(), (std::vector<std::string>{"A.TFX", "A.tfx", "keldrim.cfg"}));
}

INSTANTIATE_TEST_SUITE_P(
    Counts, SameNameWithTwoFiles,
    ::testing::Values(
        // One animation: the first line, the rest of the drawing, the last element's frames.
        TwoFilesCase{"1",
                     joined({{"TFX,640,480", "STY,1", "BIT,0,0,a,b", "STY,2", "BIT,30,0,c,d"},
                             kSecondElement}),
                     "\n\nAnimation type: Bit Text\n"},
        // A batch of both: the line before them, then each element's frames in turn.
        TwoFilesCase{"2", joined({{"TFX,640,480"}, kFirstElement, kSecondElement}),
                     "\n\nAnimation type: Bit Text\n\n\nAnimation type: Bit Text\n"}),
    [](const auto& shown) { return "Count" + shown.param.count; });

}  // namespace
}  // namespace keldrim::testing
