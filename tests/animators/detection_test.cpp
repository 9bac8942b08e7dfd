/*
 * Checks how the kind of an animation is told from the last line of a drawing, and how the icon
 * count is settled before that kind is announced. The tests go from the parts to the whole:
 * kindOfLastLine and isSettledCount on bare values, settleIconCount against scripted answers, then
 * announceElement on a drawing in the job's folder. FolderJob brings folder, console and job
 * together, so files and settings are set up before the call and the screen and settings are
 * compared after it. announcedKind turns the not-ended failure into kNone, which lets recognised
 * and unrecognised drawings share one table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "animators/dispatch.h"
#include "platform/failure.h"
#include "support/failure_cause.h"
#include "support/folder_job.h"

namespace keldrim::testing {
namespace {

struct LastLineCase {
  std::string line;
  ElementKind kind;
};

// GoogleTest prints a parameter through this operator when a case fails, so the report shows the
// line itself and not the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const LastLineCase& c) {
  return out << c.line;
}

class KindOfLastLine : public ::testing::TestWithParam<LastLineCase> {};

TEST_P(KindOfLastLine, TellsTheKindByTheFirstThreeCharacters) {
  EXPECT_EQ(kindOfLastLine(GetParam().line), GetParam().kind) << GetParam().line;
}

// The tag must be all upper or all lower case and must start at the first character, so "Bit",
// "bIT" and " BIT" give kNone. No comma has to follow: "MONDO" counts by its "MON", and "BIT"
// alone is just long enough, while "BI" and the empty line are too short. No name generator is
// given, so the tests are numbered by position and a case put in the middle renumbers those after
// it.
INSTANTIATE_TEST_SUITE_P(
    Tags, KindOfLastLine,
    ::testing::Values(
        LastLineCase{"BIT,130,50,t,u", ElementKind::kBitText},
        LastLineCase{"bit,130,50,t,u", ElementKind::kBitText},
        LastLineCase{"ICO,10,20,a,b", ElementKind::kIcon},
        LastLineCase{"ico,10,20,a,b", ElementKind::kIcon},
        LastLineCase{"MON,1,2,3,4,5,6,7,8,a,b", ElementKind::kMondoFont},
        LastLineCase{"mon,1,2,3,4,5,6,7,8,a,b", ElementKind::kMondoFont},
        LastLineCase{"MONDO", ElementKind::kMondoFont}, LastLineCase{"BIT", ElementKind::kBitText},
        LastLineCase{"Bit,130,50,t,u", ElementKind::kNone},
        LastLineCase{"Mon,1,2", ElementKind::kNone}, LastLineCase{"Ico,1,2", ElementKind::kNone},
        LastLineCase{"bIT,1,2", ElementKind::kNone}, LastLineCase{" BIT,1,2", ElementKind::kNone},
        LastLineCase{"STY,1,2", ElementKind::kNone}, LastLineCase{"BI", ElementKind::kNone},
        LastLineCase{"", ElementKind::kNone}));

TEST(IsSettledCount, OnlyWholeNumbersOfAtLeastOne) {
  // 1e9f is exact in single precision, so it still counts as whole.
  for (float count : {1.0f, 2.0f, 10.0f, 1e9f}) EXPECT_TRUE(isSettledCount(count)) << count;
  // Zero is whole but below one, with either sign; 0.999 must not be rounded up to 1, and 1.5 is
  // large enough but not whole.
  for (float count : {0.0f, -0.0f, 0.5f, 0.999f, 1.5f, -1.0f, -3.0f})
    EXPECT_FALSE(isSettledCount(count)) << count;
}

struct IconQuestionCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  std::string name;
  float countBefore;
  std::vector<std::string> answers;
  // The whole console text, prompts and echoed answers together, so an extra or a missing question
  // shows up here.
  std::string screen;
  float countAfter;
};

std::ostream& operator<<(std::ostream& out, const IconQuestionCase& c) {
  return out << c.name;
}

class SettleIconCount : public ::testing::TestWithParam<IconQuestionCase> {};

TEST_P(SettleIconCount, AsksUntilTheCountIsWholeAndAtLeastOne) {
  const IconQuestionCase& c = GetParam();
  FolderJob run(c.answers);
  run.job.settings.iconCount = c.countBefore;
  settleIconCount(run.job, ElementKind::kIcon);
  EXPECT_EQ(run.console.screen(), c.screen);
  EXPECT_EQ(run.job.settings.iconCount, c.countAfter);
  // An answer left over would mean that the questions stopped too early. One too few shows up as a
  // failure instead, because the input then ends.
  EXPECT_EQ(run.console.answersLeft(), 0u);
}

// Two ways of asking again are told apart. A number that is no valid count, such as 0, -1 or 2.5,
// brings the full prompt back, and an empty answer reads as 0 and does the same. Text that is no
// number, such as "abc", gives "Redo from start" and a bare "? ". A count of 3 set beforehand
// prints nothing, while 0.5 or -4 is treated like a missing count.
INSTANTIATE_TEST_SUITE_P(
    Answers, SettleIconCount,
    ::testing::Values(
        IconQuestionCase{"GivenCountAsksNothing", 3, {}, "", 3},
        IconQuestionCase{"OneAnswer", 0, {"2"}, "How many icons ? 2\n", 2},
        IconQuestionCase{
            "ZeroAsksAgain", 0, {"0", "2"}, "How many icons ? 0\nHow many icons ? 2\n", 2},
        IconQuestionCase{
            "EmptyAnswerIsZero", 0, {"", "1"}, "How many icons ? \nHow many icons ? 1\n", 1},
        IconQuestionCase{
            "LettersAreRedone", 0, {"abc", "4"}, "How many icons ? abc\nRedo from start\n? 4\n", 4},
        IconQuestionCase{"FractionsAndNegativesAskAgain",
                         0,
                         {"-1", "0.5", "2.5", "3"},
                         "How many icons ? -1\nHow many icons ? 0.5\nHow many icons ? 2.5\n"
                         "How many icons ? 3\n",
                         3},
        IconQuestionCase{"GivenFractionIsAskedFor", 0.5f, {"2"}, "How many icons ? 2\n", 2},
        IconQuestionCase{"GivenNegativeIsAskedFor", -4, {"1"}, "How many icons ? 1\n", 1}),
    [](const auto& test) { return test.param.name; });

// The parameterised tests run under the suite name Answers/SettleIconCount, so this plain test can
// use the same name without clashing with their fixture.
TEST(SettleIconCount, InputEndingIsAFailure) {
  FolderJob run;
  // Stays in place when nothing is thrown, so the comparison below fails instead of passing
  // unnoticed.
  std::string cause = "<none>";
  try {
    settleIconCount(run.job, ElementKind::kIcon);
  } catch (const Failure& failure) {
    cause = failure.cause();
  }
  EXPECT_EQ(cause, "standard input ended while an answer was awaited");
  // The prompt goes out before the answer is read, so it is on the screen without an echo or a
  // line end.
  EXPECT_EQ(run.console.screen(), "How many icons ? ");
}

struct DetectionCase {
  std::string name;
  std::string drawing;
  float iconCount;
  ElementKind kind;
  // Also true for a drawing of no known kind when its count is 0: the question comes before the
  // kind is reported.
  bool asksIcons;
};

std::ostream& operator<<(std::ostream& out, const DetectionCase& c) {
  return out << c.name;
}

// The kind that announceElement finds, and kNone when it fails with the not-ended cause, which
// tells a drawing with line feeds and no CR at all that it reads as one line.
ElementKind announcedKind(Job& job, const std::string& drawing = "") {
  try {
    return announceElement(job);
  } catch (const Failure& failure) {
    // With the default empty drawing this is false, so a caller that leaves the argument out
    // expects the short cause without the line-end hint.
    const bool lineFeedsOnly =
        drawing.find('\n') != std::string::npos && drawing.find('\r') == std::string::npos;
    // Checked here because the return value keeps nothing of the cause; a failure for another
    // reason would otherwise pass as kNone.
    EXPECT_EQ(std::string(failure.cause()),
              job.settings.inputName +
                  " does not end with an Icon, Mondo Font or Bit Text element" +
                  (lineFeedsOnly ? ": it has no CR line ends, so it reads as one line (the drawing "
                                   "program writes CR LF)"
                                 : ""));
    return ElementKind::kNone;
  }
}

// The line announceElement prints for a kind, after its two blank lines.
std::string announcement(ElementKind kind) {
  if (kind == ElementKind::kNone)
    return "\n\nYour Drawing has not ended with an ICON, MONDO FONT, or BIT TEXT\n";
  return "\n\nAnimation type: " + std::string(kindName(kind)) + "\n";
}

class DetectElementKind : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(DetectElementKind, TheLastLineDecides) {
  const DetectionCase& c = GetParam();
  // Every case gets the answer "2", whether or not it asks. The screen and the count show if it
  // was used, so leftover answers are not checked.
  FolderJob run({"2"});
  run.folder.write("DRAW.TFX", c.drawing);
  run.job.settings.inputName = "DRAW.TFX";
  run.job.settings.iconCount = c.iconCount;

  // Has to run before the checks below, which read the screen and the count that it leaves behind.
  EXPECT_EQ(announcedKind(run.job, c.drawing), c.kind);

  EXPECT_EQ(run.console.screen(),
            (c.asksIcons ? "How many icons ? 2\n" : "") + announcement(c.kind));
  // A question must store its answer, 2, and without one the count must stay as given, even at 0.
  EXPECT_EQ(run.job.settings.iconCount, c.asksIcons ? 2 : c.iconCount);
  EXPECT_EQ(run.folder.read("DRAW.TFX"), c.drawing);
}

// Control-Z ends the text: as the first byte it leaves no lines, and after the MON line it hides
// the BIT line, so the kind is Mondo Font. Its literals are split because the B of BIT is a hex
// digit and would be read as part of \x1a. The last case passes a length of 3 because its bytes
// start with a NUL, which would otherwise end the string at once. An empty last line counts as the
// last line, so the BIT line above it does not decide.
INSTANTIATE_TEST_SUITE_P(
    Drawings, DetectElementKind,
    ::testing::Values(
        DetectionCase{"BitText", crlf({"HEAD", "P", "BIT,100,50,a,b", "Q", "BIT,130,50,t,u"}), 0,
                      ElementKind::kBitText, false},
        DetectionCase{"LowerCaseBitText", crlf({"HEAD", "bit,130,50,t,u"}), 0,
                      ElementKind::kBitText, false},
        DetectionCase{"MondoFont", crlf({"HEAD", "MON,1,2,3,4,5,6,7,8,a,b"}), 0,
                      ElementKind::kMondoFont, false},
        DetectionCase{"LowerCaseMondoFont", crlf({"HEAD", "mon,1,2,3,4,5,6,7,8,a,b"}), 0,
                      ElementKind::kMondoFont, false},
        DetectionCase{"IconAsks", crlf({"HEAD", "ICO,1,2,a,b"}), 0, ElementKind::kIcon, true},
        DetectionCase{"LowerCaseIconAsks", crlf({"HEAD", "ico,1,2,a,b"}), 0, ElementKind::kIcon,
                      true},
        DetectionCase{"IconWithGivenCount", crlf({"HEAD", "ICO,1,2,a,b"}), 3, ElementKind::kIcon,
                      false},
        DetectionCase{"MixedCaseIsNoKind", crlf({"HEAD", "Bit,1,2,a,b"}), 0, ElementKind::kNone,
                      true},
        DetectionCase{"MixedCaseWithGivenCount", crlf({"HEAD", "Mon,1,2"}), 1, ElementKind::kNone,
                      false},
        DetectionCase{"NoTrailingLineEnd", "HEAD\r\nBIT,130,50,t,u", 0, ElementKind::kBitText,
                      false},
        DetectionCase{"EndsWithAnEmptyLine", crlf({"HEAD", "BIT,130,50,t,u", ""}), 0,
                      ElementKind::kNone, true},
        DetectionCase{"ShortLastLine", crlf({"HEAD", "BI"}), 0, ElementKind::kNone, true},
        DetectionCase{"NoLinesAtAll", "", 0, ElementKind::kNone, true},
        DetectionCase{"CtrlZFirst",
                      "\x1a"
                      "BIT,1,2,a,b\r\n",
                      0, ElementKind::kNone, true},
        DetectionCase{"CtrlZHidesTheLinesAfterIt",
                      "HEAD\r\nMON,1,2,3,4,5,6,7,8,a,b\r\n\x1a"
                      "BIT,1,2,a,b\r\n",
                      0, ElementKind::kMondoFont, false},
        // Lone line feeds end no line: the whole file is one line, and its start decides.
        DetectionCase{"LineFeedsOnlyStartingWithATag", "BIT,1,2,a,b\nSTY,1\nHEAD\n", 0,
                      ElementKind::kBitText, false},
        DetectionCase{"LineFeedsOnlyEndingWithATag", "HEAD\nSTY,1\nBIT,1,2,a,b\n", 0,
                      ElementKind::kNone, true},
        DetectionCase{"AnyByteBeforeTheTag", std::string("\0\xff\x80", 3) + "\r\nBIT,1,2,a,b\r\n",
                      0, ElementKind::kBitText, false}),
    [](const auto& test) { return test.param.name; });

TEST(DetectElementKind, MissingDrawingIsAFailure) {
  // An answer is ready, so the empty screen below shows that the missing file is noticed before
  // any question or announcement.
  FolderJob run({"2"});
  run.job.settings.inputName = "NONE.TFX";
  std::string cause = "<none>";
  try {
    announceElement(run.job);
  } catch (const Failure& failure) {
    cause = failure.cause();
  }
  EXPECT_EQ(cause, "cannot open NONE.TFX: no such file");
  EXPECT_EQ(run.console.screen(), "");
}

// The file is stored as Draw.tfx and asked for as DRAW.TFX, so the lookup must ignore case even
// where the host's file names do not.
TEST(DetectElementKind, FindsTheDrawingInAnyLetterCase) {
  FolderJob run;
  run.folder.write("Draw.tfx", crlf({"HEAD", "BIT,1,2,a,b"}));
  run.job.settings.inputName = "DRAW.TFX";
  EXPECT_EQ(announcedKind(run.job), ElementKind::kBitText);
}

// A run that may not ask settles nothing on the console: an Icon without its count fails with
// a cause that says how to give it, a line of no known kind goes on to the not-ended failure.
TEST(SettleIconCount, AJobThatMayNotAskNeverAsks) {
  struct Case {
    ElementKind kind;
    float count;
    std::string cause;
  };
  // A count of 2.5 fails like a missing one, and 3 passes. The last two rows show that the count
  // matters for Icons alone, since 0 is accepted for the other kinds.
  const Case cases[] = {
      {ElementKind::kIcon, 0,
       "the drawing ends with a group of icons: give their number with --icons N"},
      {ElementKind::kIcon, 2.5f,
       "the drawing ends with a group of icons: give their number with --icons N"},
      {ElementKind::kIcon, 3, "<no failure>"},
      {ElementKind::kNone, 0, "<no failure>"},
      {ElementKind::kBitText, 0, "<no failure>"},
  };
  for (const Case& c : cases) {
    // The answer is there to be ignored: a question asked by mistake would be answered, and would
    // then show on the screen and in the count.
    FolderJob run({"2"});
    run.job.asksQuestions = false;
    run.job.settings.iconCount = c.count;
    // causeOf gives "<no failure>" when the call returns normally, so one comparison serves both
    // outcomes.
    EXPECT_EQ(causeOf([&] { settleIconCount(run.job, c.kind); }), c.cause);
    EXPECT_EQ(run.console.screen(), "");
    EXPECT_EQ(run.job.settings.iconCount, c.count);
  }
}

}  // namespace
}  // namespace keldrim::testing
