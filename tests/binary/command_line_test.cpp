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

#include "support/memory_limit.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "support/whole_run.h"

namespace keldrim::testing {
namespace {

namespace fs = std::filesystem;

// Runs the binary directly, with the temporary folder's path as the third argument and no typed
// input, so a test here gives the program nothing but its arguments and what it put in the folder.
ProgramRun runKeldrim(const std::vector<std::string>& arguments, const TempFolder& folder) {
  return runProgram(KELDRIM_BINARY, arguments, folder.path());
}

// Binary mode keeps the CR LF line ends as they are on disk, which the byte-for-byte comparisons
// below rely on. A name that cannot be opened gives an empty string, not an error.
std::string example(const std::string& name) {
  std::ifstream in(fs::path(KELDRIM_EXAMPLES_DIR) / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ProgramOptions, HelpPrintsTheUsageAndStartsNoDialogue) {
  for (const char* help : {"--help", "-h"}) {
    TempFolder folder;
    const ProgramRun run = runKeldrim({help}, folder);
    EXPECT_EQ(run.status, 0) << help;
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the output begins with this line; text before it would give npos.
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

// `problem` is the bare message: the test adds the "keldrim: " in front and the newline and usage
// after it. The quotes in PrintTo make an empty argument visible in a failure report.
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

// Apart from the lone --verbose, a case holds a single mistake in an otherwise usable command. The
// refused values sit just outside the rule: 0 is under the minimum of 1, and 1.5 is above it but
// not whole. Tests are named by index because the arguments contain characters that a test name
// may not have.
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
  // In the order the dialogue asks: number of animations, input name, output name, velocity, then
  // the number of icons where the drawing needs it.
  std::vector<std::string> answers;
  // Without the two drawing names, which the test appends.
  std::vector<std::string> options;
  // The exact standard output, one line for each animation in the file.
  std::string resultLines;
  friend void PrintTo(const Sample& s, std::ostream* os) { *os << s.name; }
};

class ProgramAnimation : public ::testing::TestWithParam<Sample> {};

// The start-up screens and the questions would show on standard output, so a run whose
// output holds only its result line has shown neither, and never waited on the clock.
TEST_P(ProgramAnimation, WritesTheDialoguesDrawingWithNoScreenAndNoResponseFile) {
  const Sample& sample = GetParam();
  // The dialogue's run gets a folder of its own, since both runs write OUT.TFX and the first
  // result is the reference for the second.
  TempFolder dialogue;
  dialogue.write(sample.name, example(sample.name));
  ASSERT_EQ(runWholeProgram(dialogue.path(), sample.answers).status, 0);

  TempFolder folder;
  folder.write(sample.name, example(sample.name));
  std::vector<std::string> arguments = sample.options;
  // The input name carries its extension here while the dialogue's answer leaves it out; both must
  // lead to the same drawing.
  arguments.insert(arguments.end(), {sample.name, "OUT"});
  const ProgramRun run = runKeldrim(arguments, folder);

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, sample.resultLines);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(folder.read("OUT.TFX"), dialogue.read("OUT.TFX"));
  EXPECT_EQ(folder.read(sample.name), example(sample.name));
  // The comparison depends on order, with the sample ahead of OUT.TFX; a new sample whose name
  // sorts after OUT may need another expectation.
  EXPECT_EQ(folder.names(), (std::vector<std::string>{sample.name, "OUT.TFX"}));
}

// The single-animation samples answer 1 in the dialogue but pass no --count, so they also check
// that one animation is the default. Values are given both as a separate argument and after an
// equals sign. BATCH has two animations, hence its two result lines, 22 and 32 frames.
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
                           // A test name may not contain a dot, so BITTEXT.TFX becomes BITTEXT.
                           return shown.param.name.substr(0, shown.param.name.find('.'));
                         });

// The same job as the BITTEXT sample, whose result line would be "Bit Text: 38 frames", this time
// with the options after the names. The output drawing must still be written.
TEST(ProgramAnimation, QuietPrintsNothing) {
  TempFolder folder;
  folder.write("BITTEXT.TFX", example("BITTEXT.TFX"));
  const ProgramRun run = runKeldrim({"BITTEXT", "OUT", "--quiet", "--velocity", "10"}, folder);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(folder.exists("OUT.TFX"));
}

// The arguments are well formed, so the status is 1 and no usage follows, unlike the misuse cases
// with their 2. The missing icon count shows up only from the drawing itself; the ICONS sample
// succeeds with --icons 3 added.
TEST(ProgramAnimation, AFailureExits1AndLeavesTheOutputAsItWasAndNoOtherFile) {
  TempFolder folder;
  folder.write("ICONS.TFX", example("ICONS.TFX"));
  // Recognisable earlier content tells an untouched output from one that was emptied, rewritten or
  // deleted by the failed run.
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

// What bash offers for a command line that ends where the cursor is, as the completion script
// fills COMPREPLY: the replies joined by " ".
struct Completion {
  std::string line;
  std::string replies;
};

const char* const kBashCompletion = "/usr/share/bash-completion/bash_completion";

// The script under its installed name in a folder of completions that bash-completion searches,
// loaded the way bash-completion loads it, then asked for each line in `cases`: a first line
// with the completion that keldrim got, then one line of replies per case.
std::string completionsIn(const TempFolder& folder, const std::vector<Completion>& cases) {
  TempFolder completions;
  std::filesystem::create_directory(completions / "completions");
  std::filesystem::copy_file(KELDRIM_COMPLETION_SCRIPT, completions / "completions/keldrim");
  std::string script = "export LC_ALL=C BASH_COMPLETION_USER_DIR='" + completions.path().string() +
                       "'\n"
                       "source " +
                       std::string(kBashCompletion) +
                       "\n"
                       "__load_completion keldrim && complete -p keldrim\n"
                       "ask() {\n"
                       "  COMP_LINE=$1 COMP_POINT=${#1}\n"
                       "  read -ra COMP_WORDS <<<\"$1\"\n"
                       "  [[ $1 == *' ' ]] && COMP_WORDS+=('')\n"
                       "  COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMPREPLY=()\n"
                       "  _keldrim keldrim \"${COMP_WORDS[COMP_CWORD]}\" "
                       "\"${COMP_WORDS[COMP_CWORD - 1]}\"\n"
                       "  echo \"${COMPREPLY[*]}\"\n"
                       "}\n";
  for (const Completion& c : cases) script += "ask '" + c.line + "'\n";
  completions.write("ask.bash", script);
  const ProgramRun run = runProgram("bash", {(completions / "ask.bash").string()}, folder.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  return run.out;
}

// Options where an option may stand, drawings (.TFX and .tfx, as the names find them) and
// folders where a name may, a page for a preview's second name, nothing for a number.
TEST(ProgramCompletion, BashOffersTheOptionsAndTheDrawings) {
  if (!std::filesystem::exists(kBashCompletion)) {
    if (std::getenv("CI") != nullptr) FAIL() << "bash-completion is not installed";
    GTEST_SKIP() << "bash-completion is not installed";
  }
  TempFolder folder;
  for (const char* name : {"DRAW.TFX", "other.tfx", "Mixed.Tfx", "notes.txt", "page.html"})
    folder.write(name, "");
  std::filesystem::create_directory(folder / "old");
  const std::vector<Completion> cases{
      {"keldrim --vel", "--velocity"},
      {"keldrim --q", "--quiet"},
      {"keldrim --", "--count --icons --quiet --velocity --preview --help --version"},
      {"keldrim --velocity ", ""},
      {"keldrim --count=", ""},
      {"keldrim --velocity 10 ", "DRAW.TFX other.tfx old"},
      {"keldrim --velocity 10 D", "DRAW.TFX"},
      {"keldrim --velocity 10 DRAW o", "other.tfx old"},
      {"keldrim --preview DRAW ", "page.html old"},
      {"keldrim --velocity 10 -- --", ""},
  };
  std::string expected = "complete -F _keldrim keldrim\n";
  for (const Completion& c : cases) expected += c.replies + "\n";
  EXPECT_EQ(completionsIn(folder, cases), expected);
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

// A run under a limit on its address space, and what it prints when it gets through.
struct LimitedRun {
  std::string name;
  std::string drawing;
  std::vector<std::string> arguments;
  std::string resultLines;
  friend void PrintTo(const LimitedRun& r, std::ostream* os) { *os << r.name; }
};

class ProgramMemory : public ::testing::TestWithParam<LimitedRun> {};

// From too little to load the program to enough for the whole run: each run was refused by the
// system's loader (status 127, before any code of the program), ran out of memory and said so
// with status 1, or animated the drawing. None aborts, and none leaves a file of its own or a
// changed output behind.
TEST_P(ProgramMemory, RunningOutAtAnyPointEndsInItsCauseAndStatus1) {
  if (kAddressSanitizer) GTEST_SKIP() << "an address-space limit cannot hold under ASan";
  const LimitedRun& limited = GetParam();
  const std::string old = crlf({"the old drawing"});
  int outOfMemory = 0;
  int animated = 0;
  for (int kilobytes = 5120; kilobytes <= 12288; kilobytes += 32) {
    TempFolder folder;
    folder.write(limited.drawing, example(limited.drawing));
    folder.write("OUT.TFX", old);
    std::vector<std::string> arguments{
        "-c", "ulimit -v " + std::to_string(kilobytes) + " && exec \"$0\" \"$@\"", KELDRIM_BINARY};
    arguments.insert(arguments.end(), limited.arguments.begin(), limited.arguments.end());
    const ProgramRun run = runProgram("/bin/sh", arguments, folder.path());
    SCOPED_TRACE("ulimit -v " + std::to_string(kilobytes) + ": status " +
                 std::to_string(run.status) + ", " + run.err.substr(0, 200));
    EXPECT_EQ(folder.names(), (std::vector<std::string>{limited.drawing, "OUT.TFX"}));
    if (run.status == 127) {
      EXPECT_EQ(outOfMemory + animated, 0) << "the loader failed after the program had run";
    } else if (run.status == 1) {
      EXPECT_EQ(run.err, "keldrim: out of memory\n");
      EXPECT_EQ(folder.read("OUT.TFX"), old);
      ++outOfMemory;
    } else {
      ASSERT_EQ(run.status, 0);
      EXPECT_EQ(run.out, limited.resultLines);
      ++animated;
    }
  }
  // The limits reach from a program that cannot start to one that runs through.
  EXPECT_GT(outOfMemory, 0);
  EXPECT_GT(animated, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ProgramMemory,
    ::testing::Values(
        LimitedRun{"Batch",
                   "BATCH.TFX",
                   {"--count", "2", "--icons", "2", "--velocity", "10", "BATCH", "OUT"},
                   "Icon: 22 frames\nBit Text: 32 frames\n"},
        // A long value, which the reading of the command line copies.
        LimitedRun{"LongValue",
                   "BITTEXT.TFX",
                   {"--velocity", std::string(120 * 1024, ' ') + "10", "BITTEXT", "OUT"},
                   "Bit Text: 38 frames\n"}),
    [](const auto& shown) { return shown.param.name; });

}  // namespace
}  // namespace keldrim::testing
