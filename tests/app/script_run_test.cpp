// The command-line form of a run, in-process over a real temporary folder: the same drawing
// as the dialogue writes, the output put in place only on success, and nothing else touched.
#include "app/script_run.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/script_run_fixture.h"
#include "support/played_signal.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

namespace fs = std::filesystem;

// One job told twice. `answers` and `arguments` have to agree on count, velocity and icons, or the
// two drawings differ for a reason that is not a fault in the program. `arguments` holds the
// options alone, as the test adds the two file names.
struct SameJob {
  const char* sample;
  std::vector<std::string> answers;    // count, input, output, velocity (and icons)
  std::vector<std::string> arguments;  // the same job on the command line
  std::string resultLines;
  // GoogleTest finds this by the argument's type and uses it to show the parameter, so a failure
  // names the sample and its options instead of raw bytes.
  friend void PrintTo(const SameJob& job, std::ostream* os) {
    *os << job.sample;
    for (const std::string& argument : job.arguments) *os << ' ' << argument;
  }
};

class SameAsTheDialogue : public ::testing::TestWithParam<SameJob> {};

// Runs the job through the command line, then through the dialogue in another folder, and compares
// the two output drawings. No expected drawing is stored, so this shows that both forms agree,
// while the frame counts in the result lines are fixed by hand.
TEST_P(SameAsTheDialogue, WritesTheSameDrawingAndOneLinePerElement) {
  const SameJob& job = GetParam();
  const std::string drawing = example(job.sample);
  TempFolder folder;
  folder.write("DRAW.TFX", drawing);
  std::vector<std::string> arguments = job.arguments;
  arguments.insert(arguments.end(), {"DRAW", "OUT"});

  const AnimationRun run = animate(folder, arguments);

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, job.resultLines);
  EXPECT_EQ(folder.read("OUT.TFX"), dialogueOutput(drawing, job.answers));
  EXPECT_EQ(folder.read("DRAW.TFX"), drawing);
  // No response file, no scratch file, no private file left over.
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "OUT.TFX"}));
}

// The frame counts fit the steps of the movement plus two end frames. BITTEXT at velocity 10 gives
// 36 + 2 = 38, and at 2.5, four times the steps, 144 + 2 = 146. MONDO goes from 4 + 2 = 6 to 40 +
// 2 = 42. The test names come from the index, so a job put in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(Samples, SameAsTheDialogue,
                         ::testing::Values(SameJob{"BITTEXT.TFX",
                                                   {"1", "DRAW", "OUT", "10"},
                                                   {"--velocity", "10"},
                                                   "Bit Text: 38 frames\n"},
                                           SameJob{"BITTEXT.TFX",
                                                   {"1", "DRAW", "OUT", "2.5"},
                                                   {"--velocity=2.5"},
                                                   "Bit Text: 146 frames\n"},
                                           SameJob{"MONDO.TFX",
                                                   {"1", "DRAW", "OUT", "10"},
                                                   {"--velocity", "10"},
                                                   "Mondo Font: 6 frames\n"},
                                           SameJob{"MONDO.TFX",
                                                   {"1", "DRAW", "OUT", "1"},
                                                   {"--velocity", "1"},
                                                   "Mondo Font: 42 frames\n"},
                                           SameJob{"ICONS.TFX",
                                                   {"1", "DRAW", "OUT", "10", "3"},
                                                   {"--icons", "3", "--velocity", "10"},
                                                   "Icon: 22 frames\n"},
                                           SameJob{
                                               "BATCH.TFX",
                                               {"2", "DRAW", "OUT", "10", "2"},
                                               {"--count", "2", "--icons", "2", "--velocity", "10"},
                                               "Icon: 22 frames\nBit Text: 32 frames\n"}),
                         [](const auto& shown) { return "Case" + std::to_string(shown.index); });

TEST(ScriptRun, QuietPrintsNothing) {
  TempFolder folder;
  folder.write("DRAW.TFX", example("BITTEXT.TFX"));
  const AnimationRun run = animate(folder, {"--quiet", "--velocity", "10", "DRAW", "OUT"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  // With both streams empty, the drawing is the evidence that the quiet run did its work.
  EXPECT_NE(folder.read("OUT.TFX"), "<missing>");
}

TEST(ScriptRun, TheResponseFileIsNeitherReadNorDeleted) {
  TempFolder folder;
  folder.write("DRAW.TFX", example("BITTEXT.TFX"));
  // These answers ask for another count, other files and another velocity. Had the run taken them,
  // it would not report the 38 frames that velocity 10 gives for this sample.
  const std::string responses = crlf({"2", "OTHER", "ELSE", "3"});
  folder.write("keldrim.cfg", responses);
  const AnimationRun run = animate(folder, {"--velocity", "10", "DRAW", "OUT"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Bit Text: 38 frames\n");
  EXPECT_EQ(folder.read("keldrim.cfg"), responses);
}

// A failed run: the cause on one line, and the folder exactly as it was.
struct FailedJob {
  // `name` becomes the test's name, and `cause` is the message without the leading "keldrim: " and
  // the line end, which the test adds.
  std::string name;
  std::vector<std::string> arguments;
  std::string cause;
  friend void PrintTo(const FailedJob& job, std::ostream* os) { *os << job.name; }
};

// The drawings the failing jobs read, and HARD.TFX, a second name of BITTEXT.TFX.
class FailedRun : public ::testing::TestWithParam<FailedJob> {
 protected:
  void SetUp() override {
    folder.write("BITTEXT.TFX", example("BITTEXT.TFX"));
    folder.write("ICONS.TFX", example("ICONS.TFX"));
    folder.write("PLAIN.TFX", crlf({"LIN,0,0,9,9", "Mon,1,2,3,4,5,6,7,8,a,b"}));
    folder.write("SHORT.TFX", crlf({"ICO,1,1,a,b", "ICO,9,9,a,b"}));
    fs::create_hard_link(folder / "BITTEXT.TFX", folder / "HARD.TFX");
  }
  TempFolder folder;
};

TEST_P(FailedRun, LeavesTheOutputAsItWasAndNoPrivateFile) {
  const std::string old = crlf({"the old drawing"});
  folder.write("OUT.TFX", old);
  const std::vector<std::string> before = folder.names();

  const AnimationRun run = animate(folder, GetParam().arguments);

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "keldrim: " + GetParam().cause + "\n");
  EXPECT_EQ(folder.read("OUT.TFX"), old);
  EXPECT_EQ(folder.read("BITTEXT.TFX"), example("BITTEXT.TFX"));
  EXPECT_EQ(folder.names(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FailedRun,
    ::testing::Values(
        FailedJob{"MissingInput",
                  {"--velocity", "10", "NONE", "OUT"},
                  "cannot open NONE.TFX: no such file"},
        FailedJob{"IconsNotGiven",
                  {"--velocity", "10", "ICONS", "OUT"},
                  "the drawing ends with a group of icons: give their number with --icons N"},
        FailedJob{"IconsNotGivenInABatch",
                  {"--count", "2", "--velocity", "10", "ICONS", "OUT"},
                  "the drawing ends with a group of icons: give their number with --icons N"},
        // No known tag: the not-ended failure, with or without --icons.
        FailedJob{"NoKnownElement",
                  {"--velocity", "10", "PLAIN", "OUT"},
                  "PLAIN.TFX does not end with an Icon, Mondo Font or Bit Text element"},
        FailedJob{"NoKnownElementWithIcons",
                  {"--icons", "2", "--velocity", "10", "PLAIN", "OUT"},
                  "PLAIN.TFX does not end with an Icon, Mondo Font or Bit Text element"},
        FailedJob{"TooFewLines",
                  {"--icons", "3", "--velocity", "10", "SHORT", "OUT"},
                  "SHORT.TFX has 2 lines, too few for an icon count of 3 and the end record"},
        FailedJob{"OutputIsTheInput",
                  {"--velocity", "10", "BITTEXT", "bittext.tfx"},
                  "the output drawing bittext.tfx is the input drawing BITTEXT.TFX"},
        FailedJob{"OutputIsTheInputByAHardLink",
                  {"--count", "2", "--velocity", "10", "BITTEXT", "HARD"},
                  "the output drawing HARD.TFX is the input drawing BITTEXT.TFX"}),
    [](const auto& shown) { return shown.param.name; });

// Where there was no output drawing, a failed run leaves none: no partial or private file.
TEST_P(FailedRun, LeavesNoOutputWhereThereWasNone) {
  const std::vector<std::string> before = folder.names();

  const AnimationRun run = animate(folder, GetParam().arguments);

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "keldrim: " + GetParam().cause + "\n");
  EXPECT_EQ(folder.names(), before);
}

TEST(ScriptRun, AnInterruptedRunSaysNothingAndLeavesNoPrivateFile) {
  TempFolder folder;
  folder.write("DRAW.TFX", example("BITTEXT.TFX"));
  const std::string old = crlf({"the old drawing"});
  folder.write("OUT.TFX", old);
  // The signal comes before the run, so the first read of the drawing meets it.
  playSignal(SIGTERM);
  const AnimationRun run = animate(folder, {"--velocity", "10", "DRAW", "OUT"});
  endPlayedSignals();
  EXPECT_EQ(run.status, 128 + SIGTERM);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(folder.read("OUT.TFX"), old);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "OUT.TFX"}));
}

TEST(ScriptRun, AnOutputThatIsAFolderIsRefusedBeforeAnyWork) {
  TempFolder folder;
  folder.write("DRAW.TFX", example("BITTEXT.TFX"));
  // The folder bears the full name OUT.TFX, which is what the argument OUT leads to.
  fs::create_directory(folder / "OUT.TFX");
  const AnimationRun run = animate(folder, {"--velocity", "10", "DRAW", "OUT"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "keldrim: cannot open OUT.TFX for writing: it is a folder\n");
  EXPECT_TRUE(fs::is_directory(folder / "OUT.TFX"));
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "OUT.TFX"}));
}

// OUT leads to OUT.TFX, which does not exist in that spelling, so out.tfx is taken instead. The
// list of names shows that no second file appeared and that the old spelling stayed.
TEST_F(OutputPlace, AnExistingFileInOtherLetterCaseIsReplacedUnderItsOwnSpelling) {
  folder.write("out.tfx", "old");
  EXPECT_EQ(animate(folder, {"--velocity", "10", "DRAW", "OUT"}).status, 0);
  EXPECT_EQ(folder.read("out.tfx"), animation());
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "out.tfx"}));
}

TEST_F(OutputPlace, AnOutputInAnotherFolderIsWrittenThere) {
  fs::create_directory(folder / "Sub");
  // The folder part is matched without regard to case as well, so "sub" finds Sub. The file is new
  // and keeps the spelling given, with .TFX added.
  EXPECT_EQ(animate(folder, {"--velocity", "10", "DRAW", "sub/out"}).status, 0);
  EXPECT_EQ(folder.read("Sub/out.TFX"), animation());
  // The listing shows Sub as a single entry, so this checks that neither the output nor a private
  // file landed beside the input.
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "Sub"}));
}

}  // namespace
}  // namespace keldrim::testing
