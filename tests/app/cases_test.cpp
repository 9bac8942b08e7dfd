// Replays every folder of tests/cases in-process: a drawing, the typed answers and perhaps a
// response file go in; the output drawing and the console text must come out exactly as
// expected. A case that gives its job as arguments is replayed through the command-line form
// too, which must write the same drawing and print the expected lines. tests/cases/README.md
// describes a case folder; tests/binary/cases_test.cpp replays the same folders through the
// real program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/case_folder.h"
#include "support/command_line_run.h"
#include "support/temp_folder.h"
#include "support/whole_run.h"

namespace keldrim::testing {
namespace {

const std::filesystem::path kCasesFolder = KELDRIM_CASES_DIR;

class Case : public ::testing::TestWithParam<std::string> {};

TEST_P(Case, GivesTheExpectedDrawingAndScreen) {
  const CaseFolder testCase(kCasesFolder / GetParam());
  ASSERT_TRUE(testCase.complete()) << GetParam();
  FolderRun flow(testCase.answers());
  prepareCase(testCase, flow.folder);

  const int status = flow.run();

  EXPECT_EQ(flow.dialogue(), testCase.expectedScreen());
  EXPECT_EQ(flow.console.answersLeft(), 0u) << "answers left over";
  expectDialogueEnd(testCase, flow.folder, status, flow.console.errors());
}

INSTANTIATE_TEST_SUITE_P(Cases, Case, ::testing::ValuesIn(caseNames(kCasesFolder)),
                         [](const auto& test) { return caseTestName(test.param); });

class CommandLineCase : public ::testing::TestWithParam<std::string> {};

TEST_P(CommandLineCase, GivesTheExpectedDrawingAndLinesOrChangesNothing) {
  const CaseFolder testCase(kCasesFolder / GetParam());
  ASSERT_TRUE(testCase.complete()) << GetParam();
  TempFolder folder;
  prepareCase(testCase, folder);
  const std::vector<std::string> before = folder.names();

  const ProgramRun run = runCommandLine(folder.path(), testCase.arguments());

  expectCommandLineEnd(testCase, folder, before, run.status, run.out, run.err);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineCase,
                         ::testing::ValuesIn(commandLineCaseNames(kCasesFolder)),
                         [](const auto& test) { return caseTestName(test.param); });

}  // namespace
}  // namespace keldrim::testing
