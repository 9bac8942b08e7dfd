// The real program's command line: help and version, the animation without screens or
// questions, and what a usage error or a failure gets.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temp_folder.h"
#include "support/whole_run.h"

namespace keldrim::testing {
namespace {

namespace fs = std::filesystem;

ProgramRun runKeldrim(const std::vector<std::string>& arguments, const TempFolder& folder) {
  return runProgram(KELDRIM_BINARY, arguments, folder.path());
}

std::string example(const std::string& name) {
  std::ifstream in(fs::path(KELDRIM_EXAMPLES_DIR) / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ProgramOptions, HelpPrintsTheUsageAndStartsNoDialogue) {
  for (const char* help : {"--help", "-h"}) {
    TempFolder folder;
    const ProgramRun run = runKeldrim({help}, folder);
    EXPECT_EQ(run.status, 0) << help;
    EXPECT_EQ(run.out.rfind("Usage: keldrim\n", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
    // No question was asked and no response file was made.
    EXPECT_EQ(run.out.find("Enter number of animations"), std::string::npos);
    EXPECT_TRUE(folder.names().empty());
  }
}

TEST(ProgramOptions, VersionPrintsTheNameAndVersionAndStartsNoDialogue) {
  TempFolder folder;
  const ProgramRun run = runKeldrim({"--version"}, folder);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "KELDRIM v 1.10\n");
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(folder.names().empty());
}

struct Misuse {
  std::vector<std::string> arguments;
  std::string problem;
  friend void PrintTo(const Misuse& m, std::ostream* os) {
    for (const std::string& argument : m.arguments) *os << '"' << argument << "\" ";
  }
};

class ProgramMisuse : public ::testing::TestWithParam<Misuse> {};

TEST_P(ProgramMisuse, NamesTheProblemAndPointsAtTheHelpOnStandardErrorAndExits2) {
  TempFolder folder;
  folder.write("DRAW.TFX", example("BITTEXT.TFX"));
  const ProgramRun run = runKeldrim(GetParam().arguments, folder);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "keldrim: " + GetParam().problem + "\nTry 'keldrim --help' for more information.\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"DRAW.TFX"});
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ProgramMisuse,
    ::testing::Values(Misuse{{"--verbose"}, "unknown option --verbose"},
                      Misuse{{"DRAW", "OUT"}, "missing option --velocity V"},
                      Misuse{{"--velocity", "10", "DRAW"}, "missing the output drawing name"},
                      Misuse{{"--velocity", "10", "DRAW", "OUT", "MORE"}, "an extra name: MORE"},
                      Misuse{{"--velocity", "10", "", "OUT"}, "the input drawing name is empty"},
                      Misuse{{"DRAW", "OUT", "--velocity"}, "option --velocity needs a value"},
                      Misuse{{"--velocity=0", "DRAW", "OUT"},
                             "option --velocity needs a number of at least 1, not \"0\""},
                      Misuse{{"--count", "1.5", "--velocity", "10", "DRAW", "OUT"},
                             "option --count needs a whole number of at least 1, not \"1.5\""},
                      Misuse{{"--quiet", "--quiet", "--velocity", "10", "DRAW", "OUT"},
                             "option --quiet is given twice"}),
    [](const auto& shown) { return "Case" + std::to_string(shown.index); });

// A sample, the dialogue's answers for it, and the same job as options.
struct Sample {
  std::string name;
  std::vector<std::string> answers;
  std::vector<std::string> options;
  std::string resultLines;
  friend void PrintTo(const Sample& s, std::ostream* os) { *os << s.name; }
};

class ProgramAnimation : public ::testing::TestWithParam<Sample> {};

// The start-up screens and the questions would show on standard output, so a run whose
// output holds only its result line has shown neither, and never waited on the clock.
TEST_P(ProgramAnimation, WritesTheDialoguesDrawingWithNoScreenAndNoResponseFile) {
  const Sample& sample = GetParam();
  TempFolder dialogue;
  dialogue.write(sample.name, example(sample.name));
  ASSERT_EQ(runWholeProgram(dialogue.path(), sample.answers).status, 0);

  TempFolder folder;
  folder.write(sample.name, example(sample.name));
  std::vector<std::string> arguments = sample.options;
  arguments.insert(arguments.end(), {sample.name, "OUT"});
  const ProgramRun run = runKeldrim(arguments, folder);

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, sample.resultLines);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(folder.read("OUT.TFX"), dialogue.read("OUT.TFX"));
  EXPECT_EQ(folder.read(sample.name), example(sample.name));
  EXPECT_EQ(folder.names(), (std::vector<std::string>{sample.name, "OUT.TFX"}));
}

INSTANTIATE_TEST_SUITE_P(Samples, ProgramAnimation,
                         ::testing::Values(Sample{"BITTEXT.TFX",
                                                  {"1", "BITTEXT", "OUT", "10"},
                                                  {"--velocity", "10"},
                                                  "Bit Text: 38 frames\n"},
                                           Sample{"MONDO.TFX",
                                                  {"1", "MONDO", "OUT", "10"},
                                                  {"--velocity=10"},
                                                  "Mondo Font: 6 frames\n"},
                                           Sample{"ICONS.TFX",
                                                  {"1", "ICONS", "OUT", "10", "3"},
                                                  {"--velocity", "10", "--icons", "3"},
                                                  "Icon: 22 frames\n"},
                                           Sample{"BATCH.TFX",
                                                  {"2", "BATCH", "OUT", "10", "2"},
                                                  {"--count", "2", "--icons=2", "--velocity", "10"},
                                                  "Icon: 22 frames\nBit Text: 32 frames\n"}),
                         [](const auto& shown) {
                           return shown.param.name.substr(0, shown.param.name.find('.'));
                         });

TEST(ProgramAnimation, QuietPrintsNothing) {
  TempFolder folder;
  folder.write("BITTEXT.TFX", example("BITTEXT.TFX"));
  const ProgramRun run = runKeldrim({"BITTEXT", "OUT", "--quiet", "--velocity", "10"}, folder);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(folder.exists("OUT.TFX"));
}

TEST(ProgramAnimation, AFailureExits1AndLeavesTheOutputAsItWasAndNoOtherFile) {
  TempFolder folder;
  folder.write("ICONS.TFX", example("ICONS.TFX"));
  const std::string old = crlf({"the old drawing"});
  folder.write("OUT.TFX", old);
  const ProgramRun run = runKeldrim({"--velocity", "10", "ICONS", "OUT"}, folder);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "keldrim: the drawing ends with a group of icons: give their number with --icons N\n");
  EXPECT_EQ(folder.read("OUT.TFX"), old);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"ICONS.TFX", "OUT.TFX"}));
}

// Asked for more elements than the sample holds at its end, the batch names how many it holds,
// the count as it was typed, and where the block that stops them ends: the same cause whether
// the cutting fails (3 and more) or the block is animated first (2).
TEST(ProgramAnimation, ACountBeyondTheElementsNamesWhatTheDrawingHolds) {
  for (const char* count : {"2", "3", "1E30"}) {
    TempFolder folder;
    folder.write("BITTEXT.TFX", example("BITTEXT.TFX"));
    const ProgramRun run =
        runKeldrim({"--count", count, "--velocity", "10", "BITTEXT", "OUT"}, folder);
    EXPECT_EQ(run.status, 1) << count;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "keldrim: BITTEXT.TFX holds 1 element at its end, the batch asks for " +
                           std::string(count) +
                           ": line 5, before it, does not end with an Icon, Mondo Font or Bit Text "
                           "element\n");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"BITTEXT.TFX"});
  }
}

}  // namespace
}  // namespace keldrim::testing
