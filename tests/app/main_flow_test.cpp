/*
 * Plays the whole program against a temporary folder and a scripted console, then checks the exit
 * status, the dialogue, the cause on standard error and the files left behind. A FolderRun takes
 * the typed answers, the test writes the drawing and perhaps a response file into its folder, and
 * run() has to come before anything is checked. Status 0 goes with the completion report, status 1
 * with the error screen and one line of cause. In the failing runs the input drawing must stay as
 * it was and no output may be left.
 */
#include "app/main_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/terminal_console.h"
#include "support/whole_run.h"

namespace keldrim::testing {
namespace {

// The error screen closes the dialogue of a failed run, so tests compare it either within the full
// text or as the last kErrorScreen.size() characters.
const std::string kErrorScreen =
    "\n\n\n\n"
    "Please check to see that you entered the correct file name and that\n"
    "You drew your .TFX file correctly according to the KELDRIM Docs..\n";

// The dialogue holds the typed answers as well as the questions. This text fits a run whose four
// answers all come from the console as 1, DRAW, OUT and 10.
const std::string kQuestions =
    "Enter number of animations in file. ? 1\n\n"
    "Enter name of Input TFX file ? DRAW\n\n"
    "Enter name of Output TFX file ? OUT\n\n"
    "INPUT VELOCITY ? 10\n";

// One Bit Text element that moves along x from 100 to 130; each BIT record follows a line of its
// own.
std::string bitTextDrawing() {
  return crlf({"HEAD", "P", "BIT,100,50,a,b", "Q", "BIT,130,50,t,u"});
}

TEST(MainFlow, StartUpScreensComeBeforeTheFirstQuestion) {
  FolderRun flow({"1", "DRAW", "OUT", "10"});
  flow.folder.write("DRAW.TFX", bitTextDrawing());

  flow.run();

  ASSERT_FALSE(flow.console.pieces().empty());
  EXPECT_EQ(flow.console.pieces().front().text, "<clear>");
  const std::string startUp = flow.startUp();
  // rfind with position 0 can match at the very start alone, so a result of 0 means "begins with".
  // The other tests use the same form.
  EXPECT_EQ(startUp.rfind("checking clock speed...\n", 0), 0u) << startUp;
  EXPECT_NE(startUp.find("KELDRIM v 1.10"), std::string::npos) << startUp;
  EXPECT_EQ(flow.speaker.tones, 50);
  EXPECT_EQ(flow.dialogue().rfind(kQuestions, 0), 0u) << flow.dialogue();
}

TEST(MainFlow, SingleAnimationEndsWithTheCompletionReportAndStatusZero) {
  FolderRun flow({"1", "DRAW", "OUT", "10"});
  flow.folder.write("DRAW.TFX", bitTextDrawing());

  EXPECT_EQ(flow.run(), 0);

  // The comparison is of the full text, so an added blank line or a changed order of the screens
  // fails here. A cleared screen shows up in the text as <clear>.
  EXPECT_EQ(flow.dialogue(), kQuestions +
                                 "\n\nAnimation type: Bit Text\n"
                                 "<clear>\n"
                                 "\nThank you for using the KELDRIM v 1.10 \n\n"
                                 "Your Animated drawing has been saved as OUT.TFX\n\n"
                                 "Your original, UNanimated drawing is still intact as DRAW.TFX\n");
  // Colour 7 is what a successful run leaves set; the runs that end in the error report leave 4.
  EXPECT_EQ(flow.console.colour(), 7);
  EXPECT_EQ(flow.console.errors(), "");
  EXPECT_EQ(flow.folder.read("DRAW.TFX"), bitTextDrawing());
  EXPECT_EQ(flow.folder.names(), (std::vector<std::string>{"DRAW.TFX", "OUT.TFX", "keldrim.cfg"}));
  // The test wrote no response file: after a success with typed answers the run leaves an empty
  // one.
  EXPECT_EQ(flow.folder.read("keldrim.cfg"), "");
}

TEST(MainFlow, ResponseFileAnswersEverythingAndIsKeptAfterSuccess) {
  FolderRun flow;
  flow.folder.write("DRAW.TFX", bitTextDrawing());
  flow.folder.write("keldrim.cfg", "1,DRAW,OUT,10\r\n");

  EXPECT_EQ(flow.run(), 0);

  // No question is printed when the response file holds the answer, so the dialogue begins with
  // the line after the velocity.
  EXPECT_EQ(flow.dialogue().rfind("\n\nAnimation type: Bit Text\n<clear>\n", 0), 0u)
      << flow.dialogue();
  EXPECT_EQ(flow.folder.read("keldrim.cfg"), "1,DRAW,OUT,10\r\n");
  EXPECT_TRUE(flow.folder.exists("OUT.TFX"));
}

TEST(MainFlow, CountAboveOneGoesToTheBatchAndReportsTheUsersNames) {
  FolderRun flow({"2", "DRAW", "OUT", "10"});
  // HEAD and two elements of four lines each, one for each animation the count of 2 asks for.
  flow.folder.write("DRAW.TFX", crlf({"HEAD", "P", "BIT,100,50,a,b", "Q", "BIT,130,50,t,u", "R",
                                      "BIT,0,0,c,d", "S", "BIT,20,0,e,f"}));

  EXPECT_EQ(flow.run(), 0);

  const std::string dialogue = flow.dialogue();
  const std::string kind = "Animation type: Bit Text\n";
  std::size_t first = dialogue.find(kind);
  ASSERT_NE(first, std::string::npos) << dialogue;
  // The search goes on behind the first match; starting at first itself would find the same line
  // again and prove nothing about the second element.
  EXPECT_NE(dialogue.find(kind, first + kind.size()), std::string::npos) << dialogue;
  EXPECT_NE(dialogue.find("Your Animated drawing has been saved as OUT.TFX\n"), std::string::npos)
      << dialogue;
  EXPECT_NE(dialogue.find("Your original, UNanimated drawing is still intact as DRAW.TFX\n"),
            std::string::npos)
      << dialogue;
}

TEST(MainFlow, MissingInputDrawingEndsInTheErrorReport) {
  FolderRun flow({"1", "NONE", "OUT", "10"});
  // An empty response file answers nothing, so all four questions are still asked. It is there to
  // show that the failed run deletes it, which leaves the folder empty.
  flow.folder.write("keldrim.cfg", "");

  EXPECT_EQ(flow.run(), 1);

  EXPECT_EQ(flow.dialogue(),
            "Enter number of animations in file. ? 1\n\n"
            "Enter name of Input TFX file ? NONE\n\n"
            "Enter name of Output TFX file ? OUT\n\n"
            "INPUT VELOCITY ? 10\n" +
                kErrorScreen);
  EXPECT_EQ(flow.console.colour(), 4);
  EXPECT_EQ(flow.console.errors().rfind("keldrim: ", 0), 0u) << flow.console.errors();
  EXPECT_NE(flow.console.errors().find("NONE.TFX"), std::string::npos) << flow.console.errors();
  EXPECT_TRUE(flow.folder.names().empty());
}

TEST(MainFlow, DrawingWithoutAKnownElementEndsInTheErrorReport) {
  FolderRun flow({"1", "DRAW", "OUT", "10", "2"});
  // The element names are matched by letter case: "Bit" is not "BIT". The run therefore goes on to
  // the icon question, which takes the fifth answer, 2, before it fails.
  const std::string drawing = crlf({"HEAD", "P", "Bit,100,50,a,b", "Q", "Bit,130,50,t,u"});
  flow.folder.write("DRAW.TFX", drawing);

  EXPECT_EQ(flow.run(), 1);

  EXPECT_EQ(flow.dialogue(),
            kQuestions +
                "How many icons ? 2\n\n\n"
                "Your Drawing has not ended with an ICON, MONDO FONT, or BIT TEXT\n" +
                kErrorScreen);
  EXPECT_EQ(flow.console.errors(),
            "keldrim: DRAW.TFX does not end with an Icon, Mondo Font or Bit Text element\n");
  EXPECT_EQ(flow.console.colour(), 4);
  EXPECT_EQ(flow.folder.names(), std::vector<std::string>{"DRAW.TFX"});
  EXPECT_EQ(flow.folder.read("DRAW.TFX"), drawing);
}

class StandardInputEnds : public ::testing::TestWithParam<int> {};

// Four answers reach the icon question of a drawing that ends with icons; fewer end earlier.
TEST_P(StandardInputEnds, AtEachQuestionEndsInTheErrorReportWithStatusOne) {
  std::vector<std::string> answers{"1", "DRAW", "OUT", "10"};
  // Cuts the answers to the first n. With 2, for example, the count and the input name are
  // answered and the input ends at the output name.
  answers.resize(static_cast<std::size_t>(GetParam()));
  FolderRun flow(answers);
  const std::string drawing = crlf({"HEAD", "ICO,10,20,a,b", "ICO,40,20,c,d"});
  flow.folder.write("DRAW.TFX", drawing);

  EXPECT_EQ(flow.run(), 1);

  const std::string dialogue = flow.dialogue();
  // Guards the subtraction below: with a shorter dialogue the unsigned difference would wrap round
  // and substr would throw instead of giving a readable failure.
  ASSERT_GE(dialogue.size(), kErrorScreen.size());
  EXPECT_EQ(dialogue.substr(dialogue.size() - kErrorScreen.size()), kErrorScreen);
  EXPECT_EQ(flow.console.errors(), "keldrim: standard input ended while an answer was awaited\n");
  // The run must stop at the first question left without an answer, having used each answer given.
  EXPECT_EQ(flow.console.answersRead(), GetParam());
  EXPECT_EQ(flow.folder.names(), std::vector<std::string>{"DRAW.TFX"});
  EXPECT_EQ(flow.folder.read("DRAW.TFX"), drawing);
}

INSTANTIATE_TEST_SUITE_P(Questions, StandardInputEnds, ::testing::Values(0, 1, 2, 3, 4));

struct SameFileCase {
  std::string count;
  std::string output;
};

// GoogleTest prints the parameter of a failed case through this operator; without it the output
// would be the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const SameFileCase& c) {
  return out << c.count << " " << c.output;
}

class OutputNamesTheInput : public ::testing::TestWithParam<SameFileCase> {};

TEST_P(OutputNamesTheInput, InAnyLetterCaseTheInputDrawingStaysUnchanged) {
  FolderRun flow({GetParam().count, "DRAW", GetParam().output, "10"});
  flow.folder.write("DRAW.TFX", bitTextDrawing());

  EXPECT_EQ(flow.run(), 1);

  EXPECT_EQ(flow.folder.read("DRAW.TFX"), bitTextDrawing());
  // A single name left in the folder shows that no second file was made under another spelling,
  // and that no response file stayed behind.
  EXPECT_EQ(flow.folder.names(), std::vector<std::string>{"DRAW.TFX"});
  const std::string dialogue = flow.dialogue();
  EXPECT_EQ(dialogue.substr(dialogue.size() - kErrorScreen.size()), kErrorScreen);
  EXPECT_EQ(flow.console.errors().rfind("keldrim: ", 0), 0u);
  // A batch stops before the velocity question; a single animation asks it.
  EXPECT_EQ(dialogue.find("INPUT VELOCITY") != std::string::npos, GetParam().count == "1");
}

// The spellings vary the letter case, the extension and a leading "./", yet each leads to
// DRAW.TFX. Count 1 takes the path of a single animation, 2 and 3 that of a batch.
INSTANTIATE_TEST_SUITE_P(Names, OutputNamesTheInput,
                         ::testing::Values(SameFileCase{"1", "DRAW"}, SameFileCase{"1", "draw"},
                                           SameFileCase{"1", "Draw.tfx"},
                                           SameFileCase{"1", "./draw.TFX"},
                                           SameFileCase{"2", "DRAW"}, SameFileCase{"2", "draw"},
                                           SameFileCase{"2", "Draw.tfx"},
                                           SameFileCase{"3", "./DRAW"}));

TEST(MainFlow, ANameHoldingControlCharactersGivesOneLineOfCause) {
  FolderRun flow;
  // A quoted item holds line ends; the name reaches standard error escaped.
  flow.folder.write("keldrim.cfg", "1,\"DR\nAW\r\x1b[2J\",OUT,10\r\n");

  EXPECT_EQ(flow.run(), 1);

  const std::string& errors = flow.console.errors();
  EXPECT_EQ(errors.rfind("keldrim: cannot open DR\\nAW\\r\\x1b[2J.TFX: ", 0), 0u) << errors;
  // The one line end allowed is the one that closes the message; those within the name must arrive
  // as a backslash and a letter.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_EQ(errors.find('\x1b'), std::string::npos) << errors;
}

TEST(MainFlow, BothSpellingsOfTheResponseFileTheOneReadIsTheOneDeleted) {
  FolderRun flow;
  flow.folder.write("keldrim.cfg", "1,NONE,OUT,10\r\n");
  flow.folder.write("KELDRIM.CFG", "1,OTHER,OUT,10\r\n");
  // Where the folder ignores case, the second write lands in the first file and there is nothing
  // to tell apart.
  if (flow.folder.names().size() != 2) GTEST_SKIP() << "the folder does not tell case apart";

  EXPECT_EQ(flow.run(), 1);

  // NONE stands in the lower-case file alone, so the cause shows which one was read; the
  // upper-case file must then survive with its content.
  EXPECT_NE(flow.console.errors().find("NONE.TFX"), std::string::npos) << flow.console.errors();
  EXPECT_EQ(flow.folder.names(), std::vector<std::string>{"KELDRIM.CFG"});
  EXPECT_EQ(flow.folder.read("KELDRIM.CFG"), "1,OTHER,OUT,10\r\n");
}

}  // namespace
}  // namespace keldrim::testing
