// The real program's command line where only a POSIX system has the means: bash's
// completion of it, and runs under a limit on the address space.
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

std::string example(const std::string& name) {
  std::ifstream in(fs::path(KELDRIM_EXAMPLES_DIR) / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
