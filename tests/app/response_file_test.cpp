/*
 * Checks how the text of keldrim.cfg becomes job settings. readResponseFile splits it into items
 * at commas and line ends and gives them in order to five slots: count, input name, output name,
 * velocity, icon count. A slot is open while it holds 0 or an empty string, so a zero or empty
 * item leaves it open and the next item goes to the same slot. A test writes the file, if it needs
 * one, then reads it into a fresh FolderJob and compares the settings, the folder or the failure's
 * cause.
 */
#include "app/response_file.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "support/failure_cause.h"
#include "support/folder_job.h"

namespace keldrim::testing {
namespace {

struct ResponseCase {
  std::string name;
  // The exact bytes of the file, since line ends, blanks and quotes are what many cases turn on.
  std::string content;
  // In slot order; 0 or an empty string means the slot was not filled.
  JobSettings result;
};

std::ostream& operator<<(std::ostream& out, const ResponseCase& c) {
  return out << c.name;
}

class ReadResponseFile : public ::testing::TestWithParam<ResponseCase> {};

TEST_P(ReadResponseFile, GivesEachItemToTheFirstOpenSlot) {
  const ResponseCase& c = GetParam();
  FolderJob run;
  run.folder.write("keldrim.cfg", c.content);

  readResponseFile(run.files, run.job.settings);

  const JobSettings& s = run.job.settings;
  EXPECT_EQ(s.animationCount, c.result.animationCount);
  EXPECT_EQ(s.inputName, c.result.inputName);
  EXPECT_EQ(s.outputName, c.result.outputName);
  EXPECT_EQ(s.velocity, c.result.velocity);
  EXPECT_EQ(s.iconCount, c.result.iconCount);
  // Reading must leave the file as it was, and print nothing.
  EXPECT_EQ(run.folder.read("keldrim.cfg"), c.content);
  EXPECT_EQ(run.console.screen(), "");
}

// abc,2,DRAW: abc is worth 0, so the count is still open and takes 2. 0,DRAW,OUT: the three items
// all go to the count as 0 and no name is filled. 1,1E39,2: after the count both items meet name
// slots, so they are text and the size of 1E39 does not matter. Ctrl-Z cuts 1,DRAW off from OUT,5.
// A quoted item keeps its comma and its blanks, an unquoted one loses the blanks around it.
INSTANTIATE_TEST_SUITE_P(
    Items, ReadResponseFile,
    ::testing::Values(
        ResponseCase{"OneLineWithCommas", "1,DRAW,OUT,5\r\n", {1, "DRAW", "OUT", 5, 0}},
        ResponseCase{"OnePerLine", "1\r\nDRAW\r\nOUT\r\n5\r\n", {1, "DRAW", "OUT", 5, 0}},
        ResponseCase{"LoneLineFeeds", "1\nDRAW\nOUT\n5\n", {1, "DRAW", "OUT", 5, 0}},
        ResponseCase{"Mixed", "1, DRAW\r\nOUT\n5", {1, "DRAW", "OUT", 5, 0}},
        ResponseCase{"NoLineEndAtTheEnd", "1,DRAW,OUT,5", {1, "DRAW", "OUT", 5, 0}},
        ResponseCase{"AllFive", "2,DRAW,OUT,5,3\r\n", {2, "DRAW", "OUT", 5, 3}},
        ResponseCase{
            "LettersGiveZeroForTheCount", "abc,2,DRAW,OUT,5\r\n", {2, "DRAW", "OUT", 5, 0}},
        ResponseCase{"ZeroNeverFillsTheCount", "0,DRAW,OUT\r\n", {0, "", "", 0, 0}},
        ResponseCase{"QuotedItemHoldsACommaAndBlanks",
                     "1,\"MY, DRAW \",OUT,5\r\n",
                     {1, "MY, DRAW ", "OUT", 5, 0}},
        ResponseCase{
            "QuotedItemsOnePerLine", "1\n\"DRAW\"\n\"OUT\"\n5\n", {1, "DRAW", "OUT", 5, 0}},
        ResponseCase{"MoreItemsThanSlots", "1,A,B,5,3,9,X\r\nY\r\n", {1, "A", "B", 5, 3}},
        ResponseCase{"BlanksAtTheEnd", "1,DRAW,OUT,5\r\n   ", {1, "DRAW", "OUT", 5, 0}},
        ResponseCase{"BlanksAfterTheLastItem", "1,DRAW   ", {1, "DRAW", "", 0, 0}},
        ResponseCase{"BlanksAroundItemsDropped", "  1 ,  DRAW  ,OUT\r\n", {1, "DRAW", "OUT", 0, 0}},
        ResponseCase{"EmptyLineIsAnEmptyItem", "1\r\n\r\nDRAW\r\n", {1, "DRAW", "", 0, 0}},
        ResponseCase{"EmptyItemsBetweenCommas", "1,,DRAW,,OUT", {1, "DRAW", "OUT", 0, 0}},
        ResponseCase{
            "NumberAtTheStartOfAnItem", "12abc,DRAW,OUT,2.5\r\n", {12, "DRAW", "OUT", 2.5f, 0}},
        ResponseCase{"NamesAreTakenUnchanged",
                     "1,ECHO is on,draw.Tfx\r\n",
                     {1, "ECHO is on", "draw.Tfx", 0, 0}},
        ResponseCase{"NumberLikeNamesStayNames", "1,1E39,2\r\n", {1, "1E39", "2", 0, 0}},
        ResponseCase{"NegativeAndFractionalValuesAreTakenAsTheyStand",
                     "-1,D,O,0.5,-2\r\n",
                     {-1, "D", "O", 0.5f, -2}},
        ResponseCase{"CtrlZEndsTheFile", "1,DRAW\x1aOUT,5\r\n", {1, "DRAW", "", 0, 0}},
        ResponseCase{"EmptyFile", "", {0, "", "", 0, 0}}),
    [](const auto& test) { return test.param.name; });

TEST(ReadResponseFile, MissingFileIsCreatedEmpty) {
  FolderJob run;
  readResponseFile(run.files, run.job.settings);
  EXPECT_EQ(run.folder.names(), std::vector<std::string>{"keldrim.cfg"});
  EXPECT_EQ(run.folder.read("keldrim.cfg"), "");
  EXPECT_EQ(run.job.settings.animationCount, 0);
  EXPECT_EQ(run.job.settings.inputName, "");
}

TEST(ReadResponseFile, FindsTheFileInAnyLetterCase) {
  FolderJob run;
  run.folder.write("KELDRIM.CFG", "1,DRAW,OUT,5");
  const ResponseFile read = readResponseFile(run.files, run.job.settings);
  // The spelling found in the folder, which a later deletion can then go by.
  EXPECT_EQ(read.name, "KELDRIM.CFG");
  EXPECT_EQ(run.folder.names(), std::vector<std::string>{"KELDRIM.CFG"});
  EXPECT_EQ(run.job.settings.inputName, "DRAW");
  EXPECT_EQ(run.job.settings.velocity, 5);
}

TEST(ReadResponseFile, AnItemUpToTheBoundIsTakenAndALongerOneIsAFailure) {
  const std::string longest(kLongestItem, 'N');
  FolderJob fits;
  fits.folder.write("keldrim.cfg", "1," + longest + "\r\nOUT\r\n");
  readResponseFile(fits.files, fits.job.settings);
  EXPECT_EQ(fits.job.settings.inputName, longest);
  EXPECT_EQ(fits.job.settings.outputName, "OUT");

  // Quoted or not, with or without a line end: never held beyond the bound.
  for (const std::string& item : {longest + "N", "\"" + longest + "N\"", longest + "N\r\n"}) {
    // A fresh job each time, because a name already filled would send the item to a later slot.
    FolderJob run;
    run.folder.write("keldrim.cfg", "1," + item);
    EXPECT_EQ(causeOf([&] { readResponseFile(run.files, run.job.settings); }),
              "an item of keldrim.cfg is longer than 65536 bytes");
  }
}

TEST(ReadResponseFile, ItemsAfterTheFiveSlotsAreNotReadAtAll) {
  FolderJob run;
  // Read, the sixth item would be refused for its length.
  run.folder.write("keldrim.cfg", "2,DRAW,OUT,5,3\r\n" + std::string(3 * kLongestItem, 'x'));
  // The 3 before the line end fills the fifth slot, so reading stops ahead of an item three times
  // the bound.
  readResponseFile(run.files, run.job.settings);
  EXPECT_EQ(run.job.settings.iconCount, 3);
}

class BeyondSinglePrecision : public ::testing::TestWithParam<std::string> {};

TEST_P(BeyondSinglePrecision, IsAnArithmeticFailure) {
  FolderJob run;
  run.folder.write("keldrim.cfg", GetParam());
  try {
    readResponseFile(run.files, run.job.settings);
    FAIL() << "no failure for " << GetParam();
  } catch (const Failure& failure) {
    EXPECT_NE(std::string(failure.cause()).find("1E39"), std::string::npos) << failure.cause();
  }
}

// A float ends near 3.4E38, so 1E39 does not fit. The four contents bring it to the count, the
// count with a minus sign, the velocity and the icon count: the whole-number slots have the same
// limit.
INSTANTIATE_TEST_SUITE_P(Slots, BeyondSinglePrecision,
                         ::testing::Values("1E39", "-1E39,DRAW", "1,DRAW,OUT,1E39",
                                           "1,DRAW,OUT,5,1E39"));

}  // namespace
}  // namespace keldrim::testing
