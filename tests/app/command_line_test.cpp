/*
 * Feeds argument lists to readCommandLine and checks the mode, the settings or the problem text
 * that comes back, then hands such results to answerRequest and checks its prints and its status.
 * Tables of cases drive most of the reading tests, and read() adds the program's name, so a row
 * holds just what a user types. The printing tests capture output and errors apart, so a text sent
 * to the wrong stream fails. Messages are mostly compared whole, so a new wording in the program
 * has to be made here as well.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "support/captured_stream.h"

namespace keldrim::testing {
namespace {

// Slot 0 holds the program's name, as in main, so read({"-h"}) passes a count of 2. The array of
// pointers dies on return; the texts it points at are literals and outlive it.
CommandLine read(const std::vector<const char*>& arguments) {
  std::vector<const char*> argv{"keldrim"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // Unlike main's argv, this array has no null pointer after the last argument, so the reader has
  // to stop by the count.
  return readCommandLine(static_cast<int>(argv.size()), argv.data());
}

// The quotes make blanks and empty arguments visible in a failure: {"--velocity", " 7 "} prints as
// [ "--velocity" " 7 " ], and an empty list as [ ].
void printArguments(const std::vector<const char*>& arguments, std::ostream* os) {
  *os << '[';
  for (const char* argument : arguments) *os << " \"" << argument << '"';
  *os << " ]";
}

struct ModeCase {
  std::vector<const char*> arguments;  // after the program's name
  Mode mode;
  // googletest finds this friend by the type of its argument; without it a failing row would be
  // shown as raw bytes.
  friend void PrintTo(const ModeCase& c, std::ostream* os) { printArguments(c.arguments, os); }
};

class CommandLineMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(CommandLineMode, TellsWhatTheRunIs) {
  EXPECT_EQ(read(GetParam().arguments).mode, GetParam().mode);
}

// No name generator is given, so the rows are numbered from 0 in this order, and a row put in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineMode,
    ::testing::Values(ModeCase{{}, Mode::kDialogue}, ModeCase{{"--help"}, Mode::kHelp},
                      ModeCase{{"-h"}, Mode::kHelp}, ModeCase{{"--version"}, Mode::kVersion},
                      // Help is answered whatever stands beside it.
                      ModeCase{{"--velocity", "3", "A", "B", "--help"}, Mode::kHelp},
                      ModeCase{{"--help", "--version"}, Mode::kHelp},
                      ModeCase{{"--version", "A"}, Mode::kVersion},
                      // After "--" it is a name.
                      ModeCase{{"--velocity", "3", "--", "--help", "B"}, Mode::kAnimation},
                      ModeCase{{"--velocity", "3", "A", "B"}, Mode::kAnimation}));

// A plain TEST can share the name CommandLineMode because the table's suite is registered as
// Arguments/CommandLineMode; otherwise googletest would reject two fixtures in one suite.
TEST(CommandLineMode, NoArgumentAtAllIsTheDialogue) {
  // A program started with an empty argument vector still runs as usual.
  const char* argv[] = {nullptr};
  // With a count of 0 even the program's name is absent, so a reader that starts at index 1 must
  // not run past the end.
  EXPECT_EQ(readCommandLine(0, argv).mode, Mode::kDialogue);
}

// An animation that the arguments ask for, as the dialogue's answers would have been.
struct AnimationCase {
  std::vector<const char*> arguments;
  // Rows without --count expect 1 here, and rows without --icons expect 0 for the icons, so the
  // table pins the defaults too.
  float count;
  std::string input;
  std::string output;
  float velocity;
  float icons;
  bool quiet;
  friend void PrintTo(const AnimationCase& c, std::ostream* os) { printArguments(c.arguments, os); }
};

class CommandLineAnimation : public ::testing::TestWithParam<AnimationCase> {};

TEST_P(CommandLineAnimation, GivesTheAnswersOfTheDialogue) {
  const AnimationCase& c = GetParam();
  const CommandLine commandLine = read(c.arguments);
  // An ASSERT, because after a usage error the comparisons of settings below would only add noise;
  // the problem text says why the row was refused.
  ASSERT_EQ(commandLine.mode, Mode::kAnimation) << commandLine.problem;
  const JobSettings& settings = commandLine.animation.settings;
  EXPECT_EQ(settings.animationCount, c.count);
  EXPECT_EQ(settings.inputName, c.input);
  EXPECT_EQ(settings.outputName, c.output);
  // The comparison is exact: "1.000001" has to be read as the very float that the compiler makes
  // of 1.000001F.
  EXPECT_EQ(settings.velocity, c.velocity);
  EXPECT_EQ(settings.iconCount, c.icons);
  EXPECT_EQ(commandLine.animation.quiet, c.quiet);
}

// Expected names are those after the extension rule: "DRAW" becomes "DRAW.TFX", while "a.tfx"
// stays. In the last row the first "--" ends the options and the second is the input's name, hence
// "--.TFX". The number "+2D0" reads as 2 times 10 to the power 0, which is 2.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineAnimation,
    ::testing::Values(
        AnimationCase{{"--velocity", "10", "DRAW", "OUT"}, 1, "DRAW.TFX", "OUT.TFX", 10, 0, false},
        // Options after the names, and a value after "=".
        AnimationCase{{"DRAW", "OUT", "--velocity=2.5"}, 1, "DRAW.TFX", "OUT.TFX", 2.5F, 0, false},
        // The ".TFX" rule is exact in case, as for a typed name.
        AnimationCase{
            {"--count=2.0", "--icons", "3", "--quiet", "--velocity", "1e1", "a.tfx", "B.Tfx"},
            2,
            "a.tfx",
            "B.Tfx.TFX",
            10,
            3,
            true},
        // The grammar of a typed answer: blanks around it, a sign, the exponent letter D.
        AnimationCase{{"--velocity", " 7 ", "--icons", "+2D0", "draw.TFX", "out"},
                      1,
                      "draw.TFX",
                      "out.TFX",
                      7,
                      2,
                      false},
        AnimationCase{
            {"--velocity", "1.000001", "A", "B"}, 1, "A.TFX", "B.TFX", 1.000001F, 0, false},
        // After "--" and as a lone "-", a name may begin with "-".
        AnimationCase{
            {"--velocity", "3", "--", "-a", "--quiet"}, 1, "-a.TFX", "--quiet.TFX", 3, 0, false},
        AnimationCase{{"--velocity", "3", "-", "out"}, 1, "-.TFX", "out.TFX", 3, 0, false},
        // A value given apart is the next argument, whatever it looks like.
        AnimationCase{{"--velocity", "3", "--count", "2", "--", "--", "b"},
                      2,
                      "--.TFX",
                      "b.TFX",
                      3,
                      0,
                      false}));

// A cause that names the count shows it as it was written, not as the number it reads as.
TEST(CommandLineAnimation, KeepsTheCountAsItWasWritten) {
  // The blanks around the value are dropped, but its spelling, here the exponent form, is kept.
  EXPECT_EQ(read({"--count", " 1E30 ", "--velocity", "3", "A", "B"})
                .animation.settings.animationCountText,
            "1E30");
  EXPECT_EQ(
      read({"--count=2.0", "--velocity", "3", "A", "B"}).animation.settings.animationCountText,
      "2.0");
  // Without --count the text is empty although the count itself is 1, so an empty text tells a
  // default from a typed count.
  EXPECT_EQ(read({"--velocity", "3", "A", "B"}).animation.settings.animationCountText, "");
}

struct UsageErrorCase {
  std::vector<const char*> arguments;
  std::string problem;
  friend void PrintTo(const UsageErrorCase& c, std::ostream* os) {
    printArguments(c.arguments, os);
  }
};

class CommandLineUsageError : public ::testing::TestWithParam<UsageErrorCase> {};

TEST_P(CommandLineUsageError, NamesTheProblem) {
  const CommandLine commandLine = read(GetParam().arguments);
  // Both checks are EXPECTs, so a row with the wrong mode still shows the problem text that it
  // got.
  EXPECT_EQ(commandLine.mode, Mode::kUsageError);
  EXPECT_EQ(commandLine.problem, GetParam().problem);
}

// Some rows break more than one rule and so fix which problem wins. {"DRAW.TFX"} lacks a name and
// --velocity, and the name is reported; in the last row an unknown option beats the bad value 0
// that stands before it. An unknown option is named without its value, so "--x=4" gives "--x". The
// value 1e39 fails because a float ends near 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineUsageError,
    ::testing::Values(
        UsageErrorCase{{"--x"}, "unknown option --x"},
        UsageErrorCase{{"--velocity", "3", "A", "B", "--x=4"}, "unknown option --x"},
        UsageErrorCase{{"-v", "A", "B"}, "unknown option -v"},
        UsageErrorCase{{"--HELP"}, "unknown option --HELP"},
        UsageErrorCase{{"A", "B", "--velocity"}, "option --velocity needs a value"},
        UsageErrorCase{{"--quiet=yes", "--velocity", "3", "A", "B"},
                       "option --quiet takes no value"},
        UsageErrorCase{{"--velocity", "3", "A", "B", "--velocity=4"},
                       "option --velocity is given twice"},
        UsageErrorCase{{"--quiet", "--velocity", "3", "A", "B", "--quiet"},
                       "option --quiet is given twice"},
        UsageErrorCase{{"--velocity", "0.5", "A", "B"},
                       "option --velocity needs a number of at least 1, not \"0.5\""},
        UsageErrorCase{{"--velocity", "ten", "A", "B"},
                       "option --velocity needs a number of at least 1, not \"ten\""},
        UsageErrorCase{{"--velocity=", "A", "B"},
                       "option --velocity needs a number of at least 1, not \"\""},
        // A second field, or a number beyond single precision, is no answer either.
        UsageErrorCase{{"--velocity", "1,2", "A", "B"},
                       "option --velocity needs a number of at least 1, not \"1,2\""},
        UsageErrorCase{{"--velocity", "1e39", "A", "B"},
                       "option --velocity needs a number of at least 1, not \"1e39\""},
        UsageErrorCase{{"--velocity", "3", "--count", "2.5", "A", "B"},
                       "option --count needs a whole number of at least 1, not \"2.5\""},
        UsageErrorCase{{"--velocity", "3", "--count=0", "A", "B"},
                       "option --count needs a whole number of at least 1, not \"0\""},
        UsageErrorCase{{"--velocity", "3", "--icons", "-1", "A", "B"},
                       "option --icons needs a whole number of at least 1, not \"-1\""},
        UsageErrorCase{{"--velocity", "3"}, "missing the input and output drawing names"},
        UsageErrorCase{{"--velocity", "3", "A"}, "missing the output drawing name"},
        UsageErrorCase{{"DRAW.TFX"}, "missing the output drawing name"},
        UsageErrorCase{{"--velocity", "3", "A", "B", "C"}, "an extra name: C"},
        UsageErrorCase{{"--velocity", "3", "", "B"}, "the input drawing name is empty"},
        UsageErrorCase{{"--velocity", "3", "A", ""}, "the output drawing name is empty"},
        UsageErrorCase{{"A", "B"}, "missing option --velocity V"},
        UsageErrorCase{{"A", "B", "--count", "2"}, "missing option --velocity V"},
        // The first problem in the order of the arguments is the one named.
        UsageErrorCase{{"--velocity", "0", "--y", "A", "B"}, "unknown option --y"}));

using Capture = CapturedStream;

// What --help prints: the usage.
std::string usageText() {
  Capture out, err;
  // The text comes from answerRequest itself, so the tests that use it follow the real usage;
  // status and error stream are left to the help test.
  answerRequest(read({"--help"}), out.file(), err.file());
  return out.text();
}

TEST(Answer, HelpPrintsTheUsageOnStandardOutput) {
  Capture out, err;
  EXPECT_EQ(answerRequest(read({"-h"}), out.file(), err.file()), 0);
  EXPECT_EQ(out.text(), usageText());
  // rfind with position 0 can match only at the very start, so this tests a prefix.
  EXPECT_EQ(out.text().rfind("Usage: keldrim\n", 0), 0u);
  EXPECT_EQ(err.text(), "");
}

TEST(Answer, VersionPrintsTheNameAndVersion) {
  Capture out, err;
  EXPECT_EQ(answerRequest(read({"--version"}), out.file(), err.file()), 0);
  // The version is spelt out, so a new version number needs a change here.
  EXPECT_EQ(out.text(), "KELDRIM v 1.10\n");
  EXPECT_EQ(err.text(), "");
}

// One line for the problem and one that points at the help: the usage itself is not repeated.
TEST(Answer, AUsageErrorNamesTheProblemAndPointsAtTheHelpOnStandardErrorWithStatus2) {
  Capture out, err;
  // The misspelt option is the point of the test: spelt "--velocity", the same arguments would be
  // a proper job.
  EXPECT_EQ(answerRequest(read({"--velocty", "3", "A", "B"}), out.file(), err.file()), 2);
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(err.text(),
            "keldrim: unknown option --velocty\n"
            "Try 'keldrim --help' for more information.\n");
}

// An argument quoted in the problem can neither break its line nor send the terminal a
// sequence of its own.
TEST(Answer, AUsageErrorShowsTheControlCharactersOfAnArgumentEscaped) {
  // Both requests below write to this one capture, so the text expected at the end holds the two
  // reports in order.
  Capture out, err;
  EXPECT_EQ(answerRequest(read({"--x\x1b[31m", "A", "B"}), out.file(), err.file()), 2);
  EXPECT_EQ(answerRequest(read({"--velocity", "3", "A", "B", "C\nD"}), out.file(), err.file()), 2);
  // In the expected text the escape byte has become the four characters \x1b and the newline the
  // two characters \n, so each problem stays on one line.
  EXPECT_EQ(err.text(),
            "keldrim: unknown option --x\\x1b[31m\n"
            "Try 'keldrim --help' for more information.\n"
            "keldrim: an extra name: C\\nD\n"
            "Try 'keldrim --help' for more information.\n");
}

TEST(Answer, UsageShowsBothFormsEveryOptionAndTheExitStatuses) {
  const std::string usage = usageText();
  EXPECT_EQ(usage.rfind("Usage: keldrim\n"
                        "       keldrim [--count N] [--icons N] [--quiet] --velocity V INPUT "
                        "OUTPUT\n",
                        0),
            0u);
  // The two leading blanks tie each name to the list of options: in the synopsis "--count" follows
  // a bracket and "--velocity" a single blank, so neither would match there.
  for (const char* option : {"  --velocity V ", "  --count N ", "  --icons N ", "  --quiet ",
                             "  -h, --help ", "  --version "}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  EXPECT_NE(usage.find("2 for a usage error"), std::string::npos);
  EXPECT_EQ(usage.back(), '\n');
}

// A full device refuses the text: the program must not claim success, and says why.
TEST(Answer, AnOutputThatCannotBeWrittenGivesStatus1AndSaysWhy) {
  for (const char* option : {"--version", "--help"}) {
    // Every write to this Linux device fails for lack of space. stdio may hold a short text in its
    // buffer, so the error can surface only at a flush; a status taken before that would claim
    // success.
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) GTEST_SKIP() << "no /dev/full here";
    Capture err;
    EXPECT_EQ(answerRequest(read({option}), full, err.file()), 1) << option;
    EXPECT_EQ(err.text(), "keldrim: standard output takes no more: no space left on device\n")
        << option;
    // Each option gets a freshly opened stream, since an error left on the first one would spoil
    // the second pass.
    std::fclose(full);
  }
}

}  // namespace
}  // namespace keldrim::testing
