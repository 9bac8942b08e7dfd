/*
 * Runs batches in a temporary folder and compares what they leave behind: the output drawing, the
 * screen text, the files in the folder and, for a failing batch, the cause. Element count, step,
 * optional icon count, queued console answers and the drawing must all be in place before the
 * batch starts. Elements are cut from the drawing's end, four lines for a Bit Text and n + 1 for n
 * icons; the lines before them come first in the output, less the dropped ones. Failing batches
 * form one table of cases that two tests share, one with an older output in the folder and one
 * without.
 */
#include "batch/batch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_fixture.h"
#include "batch/block_file.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

using namespace std::string_literals;
using ::testing::MatchesRegex;

// The notice on the screen, which the cases below wrap in two line feeds before and one after. It
// is separate from kNotEndedCause, which ends the failure's cause: a batch that runs out of lines
// partway through an element can have that cause without showing this notice.
constexpr std::string_view kNotEnded =
    "Your Drawing has not ended with an ICON, MONDO FONT, or BIT TEXT";

TEST_F(BatchTest, IconGroupThenBitTextGivesRestThenIconThenBitTextAnimation) {
  // No third argument here, so the batch has to ask for the icon count; the answer queued next
  // supplies it.
  setAnswers(2, 10);
  console.addAnswer("2");
  // With two icons the group is three lines, two icon records and the end record. The Bit Text is
  // the last four lines, so the cut leaves HDR and REC as the rest.
  drawing(crlf({"HDR,first line", "REC,1,2",                        //
                "ICO,10,20,a,b", "ICO,11,21,c,d", "ICO,30,20,e,f",  //
                "P", "BIT,100,50,x,y", "Q", "BIT,130,50,t,u"}));
  runAndCheck();

  std::string rest = crlf({"HDR,first line", "REC,1,2"});
  // The path comes from the first record and the end record: x goes 10, 20, 30 in steps of 10, and
  // the next step would pass 30, so the end is written once more with a blank before its number.
  // Both icons appear at each of these four places, which makes eight records, and the end record
  // closes the group. The second icon's own 11,21 is never used.
  std::string icons =
      crlf({"ICO,10,20,a,b", "ICO,10,20,c,d", "ICO,20,20,a,b", "ICO,20,20,c,d", "ICO,30,20,a,b",
            "ICO,30,20,c,d", "ICO, 30,20,a,b", "ICO, 30,20,c,d", "ICO,30,20,e,f"});
  // The moving text is the end record's t,u; the start record gives only the place, so x,y never
  // shows. Five places of four lines each are followed by a closing P pair, 22 lines in all.
  std::string bitText = crlf({"P", "BIT,100,50,t,u",  "Q", "BIT,100,50,t,u",   //
                              "P", "BIT,110,50,t,u",  "Q", "BIT,110,50,t,u",   //
                              "P", "BIT,120,50,t,u",  "Q", "BIT,120,50,t,u",   //
                              "P", "BIT,130,50,t,u",  "Q", "BIT,130,50,t,u",   //
                              "P", "BIT, 130,50,t,u", "Q", "BIT, 130,50,t,u",  //
                              "P", "BIT, 130,50,t,u"});
  EXPECT_EQ(folder.read("OUT.TFX"), rest + icons + bitText);
  EXPECT_EQ(console.screen(),
            "How many icons ? 2\n"
            "\n\nAnimation type: Icon\n"
            "\n\nAnimation type: Bit Text\n");
  // The answer typed at the console is kept in the job's settings, as if it had been given from
  // the start.
  EXPECT_EQ(job.settings.iconCount, 2);
  // One result per element, in drawing order.
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].kind, ElementKind::kIcon);
  // Frames count places, not records: the four places here gave eight icon records.
  EXPECT_EQ(results[0].frames, 4u);
  EXPECT_EQ(results[1].kind, ElementKind::kBitText);
  // The closing pair is not counted: 100, 110, 120, 130 and the repeated 130 make five.
  EXPECT_EQ(results[1].frames, 5u);
}

// A group of more icons than fit the memory block goes through a scratch file and animates as
// a small one does: the frames take the icons in turn from the first, the end record comes last.
TEST_F(BatchTest, AnIconGroupTooLargeForMemoryIsAnimatedLikeAnyOther) {
  const int icons = 16000;
  // Passing the icon count keeps the question off the screen. The group is then 16,001 lines, the
  // icons and their end record.
  setAnswers(2, 10, icons);
  // Each name is different, so a frame shows which icon it took; the 60 letters of padding bring
  // the group to more than 1.2 million bytes.
  auto name = [](int k) { return "t" + std::to_string(k) + std::string(60, 'x'); };
  std::string group = crlf({"ICO,10,20," + name(0) + ",0"});
  for (int k = 1; k < icons; ++k) group += crlf({"ICO,0,0," + name(k) + ",0"});
  group += crlf({"ICO,30,20,e,f"});
  // Guards the test's purpose: were the limit raised above the group's size, the output would
  // still match, but the scratch file would no longer be exercised.
  ASSERT_GT(group.size(), kBlockMemoryLimit);
  drawing(crlf({"HDR,first line"}) + group + crlf({"P", "BIT,0,0,a,b", "Q", "BIT,5,0,t,u"}));
  runAndCheck();

  std::string frames;
  // Four places, each used twice as with any count above one; a group of a single icon gets one
  // record per place.
  const char* const placements[] = {"10,20", "10,20", "20,20",  "20,20",
                                    "30,20", "30,20", " 30,20", " 30,20"};
  // Eight records take icons 0 to 7 in turn, so the other 15,992 never reach the output.
  for (int k = 0; k < 8; ++k)
    frames += crlf({"ICO," + std::string(placements[k]) + "," + name(k) + ",0"});
  EXPECT_EQ(folder.read("OUT.TFX"), crlf({"HDR,first line"}) + frames + crlf({"ICO,30,20,e,f"}) +
                                        halfStepBitFrames("P", "Q", "t,u"));
  EXPECT_EQ(console.screen(),
            "\n\nAnimation type: Icon\n"
            "\n\nAnimation type: Bit Text\n");
}

TEST_F(BatchTest, MixedKindsAreAnimatedInDrawingOrder) {
  setAnswers(4, 10, 1);
  // Both Mondo Font elements have two lead-in lines, but the second is cut as four lines, from its
  // first MON record to its last. Its lead-in lines therefore count as plain lines and are copied
  // through once before the frames, which then repeat them.
  drawing(crlf({"REST1", "   dropped", "", "  kept2",
                // a six-line Mondo Font element
                "LEAD1", "LEAD2", "MON,0,0,10,0,10,5,0,5,s,t", "MID1", "MID2",
                "MON,20,0,30,0,30,5,20,5,hello,world",
                // a four-line Mondo Font element with its two lead-in lines
                "LEADA", "LEADB", "MON,0,0,4,0,4,2,0,2,p,q", "MONMID", "M2",
                "MON,0,10,4,10,4,12,0,12,r,s",
                // one icon
                "ICO,5,5,i,j", "ICO,5,25,k,l",
                // a Bit Text
                "P", "BIT,0,0,a,b", "Q", "BIT,5,0,t,u"}));
  runAndCheck();

  // The empty line and the one with three leading blanks are gone; two leading blanks are kept.
  std::string rest = crlf({"REST1", "  kept2"});
  // clang-format off
  std::string sixLine = crlf({
      "LEAD1", "LEAD2", "MON,0,0,10,0,10,5,0,5,hello,world", "MID1", "MID2", "POL",
      "LIN,0,0,10,0", "LIN,10,0,10,5", "LIN,10,5,0,5", "LIN,0,5,0,0", "END",
      "LEAD1", "LEAD2", "MON,10,0,20,0,20,5,10,5,hello,world", "MID1", "MID2", "POL",
      "LIN,10,0,20,0", "LIN,20,0,20,5", "LIN,20,5,10,5", "LIN,10,5,10,0", "END",
      "LEAD1", "LEAD2", "MON,20,0,30,0,30,5,20,5,hello,world", "MID1", "MID2", "POL",
      "LIN,20,0,30,0", "LIN,30,0,30,5", "LIN,30,5,20,5", "LIN,20,5,20,0", "END",
      "LEAD1", "LEAD2", "MON, 20,0, 30,0, 30,5, 20,5,hello,world", "MID1", "MID2", "POL",
      "LIN, 20,0, 30,0", "LIN, 30,0, 30,5", "LIN, 30,5, 20,5", "LIN, 20,5, 20,0", "END",
      "LEAD1", "LEAD2", "MON, 20,0, 30,0, 30,5, 20,5,hello,world"});
  // clang-format on
  std::string fourLine = crlf({"LEADA", "LEADB",  // written by the copy-through
                               "LEADA", "LEADB", "MON,0,0,4,0,4,2,0,2,r,s",           //
                               "LEADA", "LEADB", "MON,0,10,4,10,4,12,0,12,r,s",       //
                               "LEADA", "LEADB", "MON, 0, 10,4, 10,4, 12,0, 12,r,s",  //
                               "LEADA", "LEADB", "MON, 0, 10,4, 10,4, 12,0, 12,r,s"});
  // The icon moves straight down, so y takes the steps 5, 15, 25 and the repeated 25. The expected
  // x carries its blank from the first frame on, because it has no way to go.
  std::string icon =
      crlf({"ICO, 5,5,i,j", "ICO, 5,15,i,j", "ICO, 5,25,i,j", "ICO, 5, 25,i,j", "ICO,5,25,k,l"});
  std::string bitText = halfStepBitFrames("P", "Q", "t,u");
  EXPECT_EQ(folder.read("OUT.TFX"), rest + sixLine + fourLine + icon + bitText);
  EXPECT_EQ(console.screen(),
            "\n\nAnimation type: Mondo Font\n"
            "\n\nAnimation type: Mondo Font\n"
            "\n\nAnimation type: Icon\n"
            "\n\nAnimation type: Bit Text\n");
}

TEST_F(BatchTest, TenAndMoreElementsKeepTheirOrder) {
  // Twelve takes the numbering to two digits, where an order by text would put 10 before 2.
  const int elements = 12;
  setAnswers(elements, 10);
  std::string bytes = crlf({"START"});
  // At this point bytes holds just the START line, which is the rest; the loop then extends the
  // drawing and the expected output side by side.
  std::string expected = bytes;
  std::string screen;
  for (int k = 1; k <= elements; ++k) {
    std::string number = std::to_string(k);
    bytes += crlf({"P" + number, "BIT,0,0,a,b", "Q" + number, "BIT,5,0,t" + number + ",u"});
    expected += halfStepBitFrames("P" + number, "Q" + number, "t" + number + ",u");
    screen += "\n\nAnimation type: Bit Text\n";
  }
  drawing(bytes);
  runAndCheck();
  EXPECT_EQ(folder.read("OUT.TFX"), expected);
  EXPECT_EQ(console.screen(), screen);
}

TEST_F(BatchTest, EmptyLinesAndLinesOfThreeBlanksAreDroppedEverywhere) {
  setAnswers(2, 10);
  // The lines are dropped from the output, not before the cut: the empty line and the one with x
  // still count towards the first element's four lines.
  drawing(crlf({"first", "", "   three", "  two", " one", "   ", "    four", "\t   tab", "  ",
                // the line before the start record is empty, the one before the end record
                // begins with three blanks: neither reaches the frames
                "", "BIT,0,0,a,b", "   x", "BIT,5,0,t,u",
                // one and two blanks stay
                "  p", "BIT,0,0,a,b", " q", "BIT,5,0,v,w"}));
  runAndCheck();

  // A tab is not a blank, so the line that starts with one stays, and so does a line of just two
  // blanks.
  std::string rest = crlf({"first", "  two", " one", "\t   tab", "  "});
  // Two places of two records each and the closing one, with the lines that would stand before
  // them left out.
  std::string hidden =
      crlf({"BIT,0,0,t,u", "BIT,0,0,t,u", "BIT, 5,0,t,u", "BIT, 5,0,t,u", "BIT, 5,0,t,u"});
  EXPECT_EQ(folder.read("OUT.TFX"), rest + hidden + halfStepBitFrames("  p", " q", "v,w"));
}

TEST_F(BatchTest, IconQuestionIsAskedOnceForTheWholeBatch) {
  setAnswers(3, 10);
  // One answer for three groups: a second question would find nothing queued.
  console.addAnswer("2");
  drawing(crlf({"REST",                                       //
                "ICO,0,7,a,b", "ICO,1,7,c,d", "ICO,5,7,e,f",  //
                "ICO,0,8,g,h", "ICO,1,8,i,j", "ICO,5,8,k,l",  //
                "ICO,0,9,m,n", "ICO,1,9,o,p", "ICO,5,9,q,r"}));
  runAndCheck();

  // With a step of 10 the way from 0 to 5 has two places, 0 and the end. Two icons at each and the
  // end record give five lines per group.
  EXPECT_EQ(folder.read("OUT.TFX"),
            crlf({"REST",                                                                       //
                  "ICO,0,7,a,b", "ICO,0,7,c,d", "ICO, 5,7,a,b", "ICO, 5,7,c,d", "ICO,5,7,e,f",  //
                  "ICO,0,8,g,h", "ICO,0,8,i,j", "ICO, 5,8,g,h", "ICO, 5,8,i,j", "ICO,5,8,k,l",  //
                  "ICO,0,9,m,n", "ICO,0,9,o,p", "ICO, 5,9,m,n", "ICO, 5,9,o,p", "ICO,5,9,q,r"}));
  EXPECT_EQ(console.screen(),
            "How many icons ? 2\n"
            "\n\nAnimation type: Icon\n"
            "\n\nAnimation type: Icon\n"
            "\n\nAnimation type: Icon\n");
  // Shows that the question really took the queued answer.
  EXPECT_EQ(console.answersLeft(), 0u);
  EXPECT_EQ(job.settings.iconCount, 2);
}

TEST_F(BatchTest, ElementsAreCutExactlyWhereTheLinesEnd) {
  // The literals are joined from pieces for a reason: the s suffix keeps the zero byte inside its
  // string, and Ctrl-Z stands apart from BIT because a hex escape would take the B as another
  // digit.
  setAnswers(2, 10, 1);
  // A carriage return alone ends a line, a lone line feed is part of one, the last line needs
  // no line end, and nothing after the first Ctrl-Z counts.
  drawing("HEAD\r"s + "A\nB\r\n"s + "\0\xff\x80\r\n"s + "   x\r"s + "\r\n"s +  //
          "ICO,0,0,i,j\r"s + "ICO,5,0,k,l\r\n"s +                              //
          "P\r"s + "BIT,0,0,a,b\r\n"s + "Q\r\n"s + "BIT,5,0,t,u"s +            //
          "\x1a"s + "BIT,9,9,z,z\r\n"s);
  runAndCheck();

  // The line with x and the empty line after it are dropped, although one ends in a bare carriage
  // return. Each kept line gets a full CR LF, HEAD included.
  std::string rest = crlf({"HEAD", "A\nB", "\0\xff\x80"s});
  std::string icon = crlf({"ICO,0,0,i,j", "ICO, 5,0,i,j", "ICO,5,0,k,l"});
  EXPECT_EQ(folder.read("OUT.TFX"), rest + icon + halfStepBitFrames("P", "Q", "t,u"));
}

TEST_F(BatchTest, InputInAnotherFolderLeavesEveryScratchFileOutOfBothFolders) {
  std::filesystem::create_directory(folder / "sub");
  setAnswers(2, 10);
  job.settings.inputName = "sub/DRAW.TFX";
  std::string bytes = crlf({"R", "P", "BIT,0,0,a,b", "Q", "BIT,5,0,t,u",  //
                            "P2", "BIT,0,0,a,b", "Q2", "BIT,5,0,v,w"});
  folder.write("sub/DRAW.TFX", bytes);
  batchOf(job);

  EXPECT_EQ(folder.read("OUT.TFX"), crlf({"R"}) + halfStepBitFrames("P", "Q", "t,u") +
                                        halfStepBitFrames("P2", "Q2", "v,w"));
  EXPECT_EQ(folder.read("sub/DRAW.TFX"), bytes);
  // The listing shows sub as one name and not what it holds, so the input's folder is walked
  // separately below.
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"OUT.TFX", "sub"}));
  std::vector<std::string> inSub;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "sub"))
    inSub.push_back(entry.path().filename().string());
  EXPECT_EQ(inSub, (std::vector<std::string>{"DRAW.TFX"}));
  // The batch must leave the caller's settings pointing at the user's drawing, not at some file of
  // its own.
  EXPECT_EQ(job.settings.inputName, "sub/DRAW.TFX");
}

TEST_F(BatchTest, FilesNamedLikeTheOldScratchFilesAreLeftAlone) {
  setAnswers(2, 10);
  const std::vector<std::string> userFiles{"KEL1.DAT",  "KEL2.DAT",   "OUTF1.DAT",
                                           "OUTF2.DAT", "NEWIP1.TFX", "back.TFX",
                                           "newip.tfx", "temp.dat",   "TEMP 1"};
  for (const auto& name : userFiles) folder.write(name, "mine: " + name + "\r\n");
  folder.write("OUT.TFX", "an older output\r\n");
  drawing(crlf({"R", "P", "BIT,0,0,a,b", "Q", "BIT,5,0,t,u",  //
                "P2", "BIT,0,0,a,b", "Q2", "BIT,5,0,v,w"}));
  batchOf(job);

  EXPECT_EQ(folder.read("OUT.TFX"), crlf({"R"}) + halfStepBitFrames("P", "Q", "t,u") +
                                        halfStepBitFrames("P2", "Q2", "v,w"));
  for (const auto& name : userFiles) EXPECT_EQ(folder.read(name), "mine: " + name + "\r\n");
  // The two extra names are DRAW.TFX and OUT.TFX. The user files were each read above, so the
  // number alone rules out leftovers.
  EXPECT_EQ(folder.names().size(), userFiles.size() + 2);
}

TEST_F(BatchTest, BatchSampleAnimatesWithItsDocumentedAnswers) {
  setAnswers(2, 10);
  job.settings.inputName = "BATCH.TFX";
  console.addAnswer("2");
  std::filesystem::copy_file(std::filesystem::path(KELDRIM_EXAMPLES_DIR) / "BATCH.TFX",
                             folder / "BATCH.TFX");
  batchOf(job);

  std::string output = folder.read("OUT.TFX");
  // The sample's output is checked by its line count, its start, its end and the place where icons
  // and Bit Text meet. The Bit Text runs from 100 to 400 in steps of 10, which is 31 places, and
  // the repeated end makes 32.
  std::string rest =
      crlf({"TFX,KELDRIM batch sample", "STY,1,15,0", "LIN,0,0,639,0", "LIN,0,479,639,479"});
  // 4 lines of the rest, 22 icon frames of two records and the end record, 32 Bit Text
  // frames of four lines and the closing two.
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 4 + 22 * 2 + 1 + 32 * 4 + 2);
  EXPECT_EQ(output.substr(0, rest.size()), rest);
  EXPECT_TRUE(output.ends_with(crlf({"TXT,outro", "BIT, 400,50,HELLO,big",  //
                                     "TXT,intro", "BIT, 400,50,HELLO,big"})));
  // The icon end record comes right before the first Bit Text frame.
  EXPECT_NE(output.find(crlf({"ICO,40,100,rocket,3", "TXT,intro", "BIT,100,50,HELLO,big"})),
            std::string::npos);
  EXPECT_EQ(console.screen(),
            "How many icons ? 2\n"
            "\n\nAnimation type: Icon\n"
            "\n\nAnimation type: Bit Text\n");
}

// A batch that fails: the Failure reaches the caller, the input drawing and an older output
// are as they were, and no scratch folder is left.
struct FailingBatch {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique in the table.
  std::string name;
  std::string drawing;
  // The number of elements asked for, a float as in the settings, so that it can go far beyond
  // what a drawing holds.
  float count;
  // Zero means not given: the batch asks if it comes to need the count, and the case must then
  // supply an answer.
  float iconCount;
  // Exactly the answers the batch uses up; one left over fails the test.
  std::vector<std::string> answers;
  std::string screen;
  std::string cause;  // the failure's cause, whole
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const FailingBatch& failing, std::ostream* out) {
  *out << failing.name;
}

// Adds parameters to the ordinary batch fixture, so the cases use the same folder, console and job
// helpers as the tests above.
class BatchFailureTest : public BatchTest, public ::testing::WithParamInterface<FailingBatch> {};

TEST_P(BatchFailureTest, LeavesInputAndOutputAsTheyWereAndNoScratch) {
  const FailingBatch& c = GetParam();
  setAnswers(c.count, 10, c.iconCount);
  for (const auto& answer : c.answers) console.addAnswer(answer);
  folder.write("OUT.TFX", "an older output\r\n");
  drawing(c.drawing);

  // The cause is compared whole, so a change in its wording, line numbers or counts shows up here.
  EXPECT_EQ(failureOf(job), c.cause);
  EXPECT_EQ(folder.read("DRAW.TFX"), c.drawing);
  EXPECT_EQ(folder.read("OUT.TFX"), "an older output\r\n");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "OUT.TFX"}));
  EXPECT_EQ(console.screen(), c.screen);
  EXPECT_EQ(console.answersLeft(), 0u);
}

// Without an older output a failed batch must not leave a partial or empty OUT.TFX, which the test
// above could not tell from a replaced one by name alone.
TEST_P(BatchFailureTest, LeavesNoOutputWhereThereWasNone) {
  const FailingBatch& c = GetParam();
  setAnswers(c.count, 10, c.iconCount);
  for (const auto& answer : c.answers) console.addAnswer(answer);
  drawing(c.drawing);

  EXPECT_EQ(failureOf(job), c.cause);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"DRAW.TFX"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchFailureTest,
    ::testing::Values(
        // Pass 2 finds nothing left, and the Bit Text count of the pass before still holds.
        FailingBatch{"MoreElementsThanTheDrawingHolds",
                     kBitElement,
                     2,
                     0,
                     {},
                     "",
                     "DRAW.TFX holds 1 element at its end, the batch asks for 2: no line stands "
                     "before it"},
        // Pass 2 meets a line with no tag, asks for the icon count, and keeps 4 lines.
        FailingBatch{"ElementLongerThanTheLinesLeft",
                     crlf({"untagged"}) + kBitElement,
                     3,
                     0,
                     {"1"},
                     "How many icons ? 1\n",
                     "DRAW.TFX holds 1 element at its end, the batch asks for 3: line 1, before "
                     "it," +
                         kNotEndedCause},
        // An Icon element of n + 1 lines where fewer are left.
        FailingBatch{"IconCountLargerThanTheDrawing",
                     crlf({"ICO,0,0,a,b", "ICO,5,0,c,d"}),
                     2,
                     7,
                     {},
                     "",
                     "DRAW.TFX holds no element at its end, the batch asks for 2: line 2, its "
                     "last line, is an Icon record, but lines 1 to 2 are too few for an Icon "
                     "element (8 lines)"},
        // The middle block ends with a line of no known tag: the earlier block is animated,
        // then this one ends the run.
        FailingBatch{"UnknownBlockAfterAGoodOne",
                     kBitElement + crlf({"A", "B", "C", "no tag"}) + kBitElement,
                     3,
                     1,
                     {},
                     "\n\nAnimation type: Bit Text\n\n\n" + std::string(kNotEnded) + "\n",
                     "DRAW.TFX holds 1 element at its end, the batch asks for 3: line 8, before "
                     "it," +
                         kNotEndedCause},
        // A drawing that does not end with an element: however many passes, one not-ended.
        FailingBatch{"DrawingWithoutAnElement",
                     kBitElement + crlf({"the end"}),
                     1000000,
                     0,
                     {"1"},
                     "How many icons ? 1\n\n\n" + std::string(kNotEnded) + "\n",
                     "DRAW.TFX holds no element at its end, the batch asks for 1000000: line 5, "
                     "its last line," +
                         kNotEndedCause},
        FailingBatch{"EmptyDrawing",
                     "",
                     2,
                     3,
                     {},
                     "\n\n" + std::string(kNotEnded) + "\n",
                     "DRAW.TFX holds no element at its end, the batch asks for 2: it holds no "
                     "line and" +
                         kNotEndedCause}),
    [](const ::testing::TestParamInfo<FailingBatch>& param) { return param.param.name; });

// A count far beyond what the cutting counts to is named as the user wrote it, or else by its
// number text, never by the cutting's own limit.
TEST_F(BatchTest, ACountBeyondTheCuttingIsNamedAsItWasGiven) {
  // The icon count is given because the untagged line would otherwise bring up the question, and
  // no answer is queued.
  setAnswers(1e30F, 10, 1);
  drawing(crlf({"untagged"}) + kBitElement);
  const std::string held = "DRAW.TFX holds 1 element at its end, the batch asks for ";
  const std::string rest = ": line 1, before it," + kNotEndedCause;
  // No count text is set yet, so the message has to form one from the float.
  EXPECT_EQ(failureOf(job), held + "1E+30" + rest);
  job.settings.animationCountText = "1E30";
  // The same job runs again on the same drawing, which works because a failed batch leaves its
  // input as it was. Now the user's own spelling appears, without the plus sign.
  EXPECT_EQ(failureOf(job), held + "1E30" + rest);
}

TEST_F(BatchTest, OutputThatIsTheInputIsRefusedBeforeAnythingIsWritten) {
  setAnswers(2, 10);
  // Differs from DRAW.TFX in letter case and in the leading ./, yet must count as the same file
  // even where the file system tells case apart. The message quotes both names as given.
  job.settings.outputName = "./draw.tfx";
  drawing(kBitElement + kBitElement);
  EXPECT_EQ(failureOf(job), "the output drawing ./draw.tfx is the input drawing DRAW.TFX");
  EXPECT_EQ(folder.read("DRAW.TFX"), drawingBytes);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX"}));
  // The refusal comes before the first element is announced, so the screen stays empty.
  EXPECT_EQ(console.screen(), "");
}

}  // namespace
}  // namespace keldrim::testing
