/*
 * Plays typed answers into askQuestions and compares the screen and the settings that it leaves;
 * the extension rule for names is also tested by itself. The dialogue tests build a FolderJob from
 * the answers, fill in some settings, run the questions and then look at the console. A setting
 * that is already usable is not asked for, which lets a row go straight to the question it is
 * about. Later tests cover the warning about equal names, the refusal of a batch that would write
 * over its input, and an input that ends too early.
 */
#include "app/dialogue.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "support/failure_cause.h"
#include "support/folder_job.h"

namespace keldrim::testing {
namespace {

struct ExtensionCase {
  std::string name;
  std::string result;
};

// googletest prints a failing row with this operator instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const ExtensionCase& c) {
  return out << c.name;
}

class WithDrawingExtension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(WithDrawingExtension, AppendsTfxUnlessTheNameEndsInExactlyTfxOrTFX) {
  EXPECT_EQ(withDrawingExtension(GetParam().name), GetParam().result);
}

// The match needs the dot and one case throughout: "tfx" has no dot and becomes "tfx.TFX", and
// "DRAW.Tfx" mixes cases and becomes "DRAW.Tfx.TFX". The extension may be the whole name, so
// ".tfx" stays, and an empty name becomes ".TFX".
INSTANTIATE_TEST_SUITE_P(
    Names, WithDrawingExtension,
    ::testing::Values(ExtensionCase{"DRAW", "DRAW.TFX"}, ExtensionCase{"draw.tfx", "draw.tfx"},
                      ExtensionCase{"DRAW.TFX", "DRAW.TFX"},
                      ExtensionCase{"DRAW.Tfx", "DRAW.Tfx.TFX"},
                      ExtensionCase{"DRAW.tFX", "DRAW.tFX.TFX"}, ExtensionCase{"", ".TFX"},
                      ExtensionCase{"tfx", "tfx.TFX"}, ExtensionCase{"TFX", "TFX.TFX"},
                      ExtensionCase{".tfx", ".tfx"}, ExtensionCase{"A.TFX.tfx", "A.TFX.tfx"},
                      ExtensionCase{"DRAW.TXT", "DRAW.TXT.TFX"},
                      ExtensionCase{"echo.tfx", "echo.tfx"}));

// What a dialogue starts from, what is typed, and what it leaves.
struct DialogueCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  std::string name;
  // Filled by position: count, input, output, velocity, icons. A member put between these in
  // JobSettings would shift every row. An empty name, a count that is not a whole number of at
  // least 1, or a velocity below 1 is asked for. So is a given name that begins with ECHO in
  // capitals, such as "ECHO is on"; the same text typed as an answer is taken as a name.
  JobSettings given;
  std::vector<std::string> answers;
  // Holds the typed answers too, since the console shows each one after its "? ", with its blanks
  // and quotes as typed.
  std::string screen;
  // Names carry their extension here even when they were given and never asked for.
  JobSettings result;
};

std::ostream& operator<<(std::ostream& out, const DialogueCase& c) {
  return out << c.name;
}

class AskQuestions : public ::testing::TestWithParam<DialogueCase> {};

TEST_P(AskQuestions, AsksWhatIsMissingAndNormalisesTheNames) {
  const DialogueCase& c = GetParam();
  FolderJob run(c.answers);
  // Replaces the settings as a whole, so a row with {} starts from the defaults and meets all four
  // questions.
  run.job.settings = c.given;

  askQuestions(run.job);

  EXPECT_EQ(run.console.screen(), c.screen);
  // An answer left over means that a question the row counted on was not asked.
  EXPECT_EQ(run.console.answersLeft(), 0u);
  const JobSettings& s = run.job.settings;
  EXPECT_EQ(s.animationCount, c.result.animationCount);
  EXPECT_EQ(s.inputName, c.result.inputName);
  EXPECT_EQ(s.outputName, c.result.outputName);
  EXPECT_EQ(s.velocity, c.result.velocity);
  EXPECT_EQ(s.iconCount, c.result.iconCount);
}

// The prompts leave out the "? " that follows them, because after "Redo from start" it appears
// again without the prompt. The rows wrap one operand in std::string, as two character pointers
// cannot be added.
const char* const kCount = "Enter number of animations in file. ";
const char* const kInput = "Enter name of Input TFX file ";
const char* const kOutput = "Enter name of Output TFX file ";
const char* const kVelocity = "INPUT VELOCITY ";
const char* const kWarning = "OUTPUT FILE CANNOT BE SAME AS INPUT FILE\n";

// Two kinds of bad answer look different on the screen. Text that is not one number, such as
// "abc", "1,2" or the too large "1E39", gives "Redo from start" and a bare "? ". A number out of
// range, such as 0 or -3, repeats the whole prompt, and so does an empty answer. In the row
// "fast", "", "7" the first takes the one path and the second the other. A blank line follows the
// count and the names but not the velocity.
INSTANTIATE_TEST_SUITE_P(
    Dialogues, AskQuestions,
    ::testing::Values(
        DialogueCase{"NothingGiven",
                     {},
                     {"1", "DRAW", "OUT", "10"},
                     kCount + std::string("? 1\n\n") + kInput + "? DRAW\n\n" + kOutput +
                         "? OUT\n\n" + kVelocity + "? 10\n",
                     {1, "DRAW.TFX", "OUT.TFX", 10, 0}},
        DialogueCase{"EverythingGivenAsksNothing",
                     {1, "DRAW", "out.tfx", 5, 3},
                     {},
                     "",
                     {1, "DRAW.TFX", "out.tfx", 5, 3}},
        DialogueCase{"CountZeroThenTwo",
                     {0, "DRAW", "OUT", 5, 0},
                     {"0", "2"},
                     kCount + std::string("? 0\n\n") + kCount + "? 2\n\n",
                     {2, "DRAW.TFX", "OUT.TFX", 5, 0}},
        DialogueCase{"CountEmptyAnswerAsksAgain",
                     {0, "DRAW", "OUT", 5, 0},
                     {"", "1"},
                     kCount + std::string("? \n\n") + kCount + "? 1\n\n",
                     {1, "DRAW.TFX", "OUT.TFX", 5, 0}},
        DialogueCase{"CountLettersRedoFromStart",
                     {0, "DRAW", "OUT", 5, 0},
                     {"abc", "1"},
                     kCount + std::string("? abc\nRedo from start\n? 1\n\n"),
                     {1, "DRAW.TFX", "OUT.TFX", 5, 0}},
        DialogueCase{"CountWithSecondFieldRedoFromStart",
                     {0, "DRAW", "OUT", 5, 0},
                     {"1,2", "2"},
                     kCount + std::string("? 1,2\nRedo from start\n? 2\n\n"),
                     {2, "DRAW.TFX", "OUT.TFX", 5, 0}},
        DialogueCase{"CountFractionsAndNegativesAskAgain",
                     {0, "DRAW", "OUT", 5, 0},
                     {"0.5", "-3", "2.5", "3"},
                     kCount + std::string("? 0.5\n\n") + kCount + "? -3\n\n" + kCount +
                         "? 2.5\n\n" + kCount + "? 3\n\n",
                     {3, "DRAW.TFX", "OUT.TFX", 5, 0}},
        DialogueCase{"GivenFractionalCountIsAskedFor",
                     {1.5f, "DRAW", "OUT", 5, 0},
                     {"1"},
                     kCount + std::string("? 1\n\n"),
                     {1, "DRAW.TFX", "OUT.TFX", 5, 0}},
        DialogueCase{"GivenNegativeCountIsAskedFor",
                     {-2, "DRAW", "OUT", 5, 0},
                     {"1"},
                     kCount + std::string("? 1\n\n"),
                     {1, "DRAW.TFX", "OUT.TFX", 5, 0}},
        DialogueCase{"VelocityZeroThenThreeWithNoBlankLine",
                     {1, "DRAW", "OUT", 0, 0},
                     {"0", "3"},
                     kVelocity + std::string("? 0\n") + kVelocity + "? 3\n",
                     {1, "DRAW.TFX", "OUT.TFX", 3, 0}},
        DialogueCase{
            "VelocityBelowOneAsksAgainAFractionAboveIsKept",
            {1, "DRAW", "OUT", 0, 0},
            {"0.5", "-4", "2.5"},
            kVelocity + std::string("? 0.5\n") + kVelocity + "? -4\n" + kVelocity + "? 2.5\n",
            {1, "DRAW.TFX", "OUT.TFX", 2.5f, 0}},
        DialogueCase{"GivenVelocityBelowOneIsAskedFor",
                     {1, "DRAW", "OUT", 0.25f, 0},
                     {"1"},
                     kVelocity + std::string("? 1\n"),
                     {1, "DRAW.TFX", "OUT.TFX", 1, 0}},
        DialogueCase{"VelocityLettersRedoFromStart",
                     {1, "DRAW", "OUT", 0, 0},
                     {"fast", "", "7"},
                     kVelocity + std::string("? fast\nRedo from start\n? \n") + kVelocity + "? 7\n",
                     {1, "DRAW.TFX", "OUT.TFX", 7, 0}},
        DialogueCase{"VelocityBeyondSinglePrecisionRedoFromStart",
                     {1, "DRAW", "OUT", 0, 0},
                     {"1E39", "4"},
                     kVelocity + std::string("? 1E39\nRedo from start\n? 4\n"),
                     {1, "DRAW.TFX", "OUT.TFX", 4, 0}},
        DialogueCase{"GivenEchoInputIsAskedOnce",
                     {1, "ECHO is on", "OUT", 5, 0},
                     {"DRAW"},
                     kInput + std::string("? DRAW\n\n"),
                     {1, "DRAW.TFX", "OUT.TFX", 5, 0}},
        DialogueCase{"GivenEchoOutputIsAskedOnce",
                     {1, "DRAW", "ECHO.TFX", 5, 0},
                     {"OUT"},
                     kOutput + std::string("? OUT\n\n"),
                     {1, "DRAW.TFX", "OUT.TFX", 5, 0}},
        DialogueCase{"TypedEchoIsTakenAsItStands",
                     {1, "", "", 5, 0},
                     {"ECHO", "ECHO is off"},
                     kInput + std::string("? ECHO\n\n") + kOutput + "? ECHO is off\n\n",
                     {1, "ECHO.TFX", "ECHO is off.TFX", 5, 0}},
        DialogueCase{"EchoInOtherCasesAndShortNamesAreNames",
                     {1, "echo.tfx", "Echo", 5, 0},
                     {},
                     "",
                     {1, "echo.tfx", "Echo.TFX", 5, 0}},
        DialogueCase{"ShortNameNeverCountsAsEcho",
                     {1, "ECH", "EC.tfx", 5, 0},
                     {},
                     "",
                     {1, "ECH.TFX", "EC.tfx", 5, 0}},
        DialogueCase{"EmptyInputNameBecomesTfx",
                     {1, "", "OUT", 5, 0},
                     {""},
                     kInput + std::string("? \n\n"),
                     {1, ".TFX", "OUT.TFX", 5, 0}},
        DialogueCase{"QuotedNameMayHoldACommaAndBlanks",
                     {1, "", "OUT", 5, 0},
                     {"  \"MY, DRAW\"  "},
                     kInput + std::string("?   \"MY, DRAW\"  \n\n"),
                     {1, "MY, DRAW.TFX", "OUT.TFX", 5, 0}},
        DialogueCase{"NameWithSecondFieldRedoFromStart",
                     {1, "", "OUT", 5, 0},
                     {"MY,DRAW", "DRAW"},
                     kInput + std::string("? MY,DRAW\nRedo from start\n? DRAW\n\n"),
                     {1, "DRAW.TFX", "OUT.TFX", 5, 0}},
        DialogueCase{"BlanksAroundANameAreDropped",
                     {1, "", "OUT", 5, 0},
                     {"  draw  "},
                     kInput + std::string("?   draw  \n\n"),
                     {1, "draw.TFX", "OUT.TFX", 5, 0}},
        DialogueCase{"IconCountIsLeftAlone",
                     {1, "DRAW", "OUT", 5, 0.5f},
                     {},
                     "",
                     {1, "DRAW.TFX", "OUT.TFX", 5, 0.5f}}),
    [](const auto& test) { return test.param.name; });

struct SameNameCase {
  std::string input;
  std::string output;
  // Whether the warning is shown; it only informs, and the dialogue goes on with both names as
  // typed.
  bool warns;
};

std::ostream& operator<<(std::ostream& out, const SameNameCase& c) {
  return out << c.input << " " << c.output;
}

class SameNameWarning : public ::testing::TestWithParam<SameNameCase> {};

// "A.TFX" and "A.tfx" both shorten to "A" and so warn, though the names differ. "DRAW.Tfx" has no
// extension by the exact rule, stays whole and differs from "DRAW".
TEST_P(SameNameWarning, ComparesTheNamesWithoutExtensionExactly) {
  const SameNameCase& c = GetParam();
  FolderJob run({c.input, c.output, "10"});
  // A count of 1 skips the count question and keeps the refusal meant for batches out of this
  // test.
  run.job.settings.animationCount = 1;

  askQuestions(run.job);

  // The warning comes between the output's answer and the velocity question. The parentheses are
  // needed, since ?: binds more weakly than +.
  std::string expected = kInput + std::string("? ") + c.input + "\n\n" + kOutput + "? " + c.output +
                         "\n\n" + (c.warns ? kWarning : "") + kVelocity + "? 10\n";
  EXPECT_EQ(run.console.screen(), expected);
  EXPECT_EQ(run.job.settings.velocity, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SameNameWarning,
    ::testing::Values(SameNameCase{"A.TFX", "A.tfx", true}, SameNameCase{"DRAW", "DRAW", true},
                      SameNameCase{"DRAW", "DRAW.TFX", true},
                      SameNameCase{"draw.tfx", "draw", true}, SameNameCase{"a.tfx", "A.TFX", false},
                      SameNameCase{"DRAW", "draw", false}, SameNameCase{"DRAW", "OUT", false},
                      SameNameCase{"DRAW.Tfx", "DRAW", false}));

// A batch does not hold its input open while it writes, so the dialogue itself refuses an
// output that is the input drawing, before the velocity question.
struct BatchOverInputCase {
  std::string output;
  // The warning compares names as text, while the refusal recognises the file. "draw" and "./DRAW"
  // therefore fail without a warning first.
  bool warns;
};

std::ostream& operator<<(std::ostream& out, const BatchOverInputCase& c) {
  return out << c.output;
}

class BatchOverInput : public ::testing::TestWithParam<BatchOverInputCase> {};

TEST_P(BatchOverInput, FailsBeforeTheVelocityQuestion) {
  // The "10" is there to be left unread: if the refusal were missing, the dialogue would run to
  // its end and the test would fail on the cause, not on a lack of input.
  FolderJob run({"DRAW", GetParam().output, "10"});
  const std::string drawing = crlf({"HEAD", "BIT,1,2,a,b"});
  run.folder.write("DRAW.TFX", drawing);
  // Any count above 1 makes the job a batch; 2 is the smallest.
  run.job.settings.animationCount = 2;

  // The cause names the output with its extension: for "draw" it begins "the output drawing
  // draw.TFX is the input drawing DRAW.TFX".
  EXPECT_EQ(causeOf([&] { askQuestions(run.job); }),
            "the output drawing " + withDrawingExtension(GetParam().output) +
                " is the input drawing DRAW.TFX: a batch would write over it");

  std::string expected = kInput + std::string("? DRAW\n\n") + kOutput + "? " + GetParam().output +
                         "\n\n" + (GetParam().warns ? kWarning : "");
  EXPECT_EQ(run.console.screen(), expected);
  EXPECT_EQ(run.folder.read("DRAW.TFX"), drawing);
  // The input must be the only file left, so the refusal has to come before an output or a helper
  // file is created.
  EXPECT_EQ(run.folder.names(), std::vector<std::string>{"DRAW.TFX"});
}

// "DRAW.tfx" keeps its own extension and "draw" becomes "draw.TFX"; both differ from DRAW.TFX in
// case alone and still count as the same drawing. "./DRAW" reaches it by another path.
INSTANTIATE_TEST_SUITE_P(Names, BatchOverInput,
                         ::testing::Values(BatchOverInputCase{"DRAW", true},
                                           BatchOverInputCase{"DRAW.tfx", true},
                                           BatchOverInputCase{"draw", false},
                                           BatchOverInputCase{"Draw.TFX", false},
                                           BatchOverInputCase{"./DRAW", false}));

TEST(BatchOverInput, DifferentFilesGoOn) {
  FolderJob run({"DRAW", "OUT", "10"});
  run.folder.write("DRAW.TFX", crlf({"HEAD", "BIT,1,2,a,b"}));
  // The output exists already, which shows that only being the input drawing is refused, not being
  // an old file.
  run.folder.write("OUT.TFX", crlf({"OLD"}));
  run.job.settings.animationCount = 2;
  askQuestions(run.job);
  // The velocity is the last answer, so a value of 10 proves that the dialogue got past the check.
  EXPECT_EQ(run.job.settings.velocity, 10);
}

// Uses the pair "DRAW" and "draw" that the batch test refuses; with a count of 1 the dialogue
// accepts it and leaves the output's name as typed.
TEST(BatchOverInput, SingleAnimationLeavesItToTheFileLayer) {
  FolderJob run({"DRAW", "draw", "10"});
  run.folder.write("DRAW.TFX", crlf({"HEAD", "BIT,1,2,a,b"}));
  run.job.settings.animationCount = 1;
  askQuestions(run.job);
  EXPECT_EQ(run.job.settings.outputName, "draw.TFX");
  EXPECT_EQ(run.job.settings.velocity, 10);
}

class InputEnds : public ::testing::TestWithParam<int> {};

// However many answers there are, running out of them is a failure and never a loop.
TEST_P(InputEnds, AtEachQuestionIsAFailure) {
  std::vector<std::string> answers{"1", "DRAW", "OUT", "10"};
  // Keeps the first answers only: with 2 the dialogue has "1" and "DRAW", and the input ends at
  // the question for the output.
  answers.resize(static_cast<std::size_t>(GetParam()));
  FolderJob run(answers);
  EXPECT_EQ(causeOf([&] { askQuestions(run.job); }),
            "standard input ended while an answer was awaited");
  // Each answer has to be taken exactly once before the end is noticed; stopping early would give
  // a smaller number.
  EXPECT_EQ(run.console.answersRead(), GetParam());
}

// 4 is left out because all four questions would then be answered and nothing would fail.
INSTANTIATE_TEST_SUITE_P(Questions, InputEnds, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace keldrim::testing
