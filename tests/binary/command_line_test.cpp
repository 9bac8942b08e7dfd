// The real program's command line: the two options, and what anything else gets.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

ProgramRun runKeldrim(const std::vector<std::string>& arguments, const TempFolder& folder) {
  return runProgram(KELDRIM_BINARY, arguments, folder.path());
}

TEST(ProgramOptions, HelpPrintsTheUsageAndStartsNoDialogue) {
  TempFolder folder;
  const ProgramRun run = runKeldrim({"--help"}, folder);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("Usage: keldrim [--help | --version]\n", 0), 0u) << run.out;
  EXPECT_EQ(run.err, "");
  // No question was asked and no response file was made.
  EXPECT_EQ(run.out.find("Enter number of animations"), std::string::npos);
  EXPECT_TRUE(folder.names().empty());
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
  friend void PrintTo(const Misuse& m, std::ostream* os) {
    for (const std::string& argument : m.arguments) *os << '"' << argument << "\" ";
  }
};

class ProgramMisuse : public ::testing::TestWithParam<Misuse> {};

TEST_P(ProgramMisuse, PrintsTheUsageOnStandardErrorAndExits2) {
  TempFolder folder;
  const std::string usage = runKeldrim({"--help"}, folder).out;
  ASSERT_FALSE(usage.empty());
  const ProgramRun run = runKeldrim(GetParam().arguments, folder);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, usage);
  EXPECT_TRUE(folder.names().empty());
}

INSTANTIATE_TEST_SUITE_P(Arguments, ProgramMisuse,
                         ::testing::Values(Misuse{{"-h"}}, Misuse{{"--verbose"}},
                                           Misuse{{"DRAW.TFX"}}, Misuse{{""}},
                                           Misuse{{"--help", "--version"}}),
                         [](const auto& shown) { return "Case" + std::to_string(shown.index); });

}  // namespace
}  // namespace keldrim::testing
