// Replays every folder of tests/cases in-process: a drawing, the typed answers and perhaps a
// response file go in; the output drawing and the console text must come out exactly as
// expected. tests/cases/README.md describes a case folder; tests/binary/cases_test.cpp replays
// the same folders through the real program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/case_folder.h"
#include "support/whole_run.h"

namespace keldrim::testing {
namespace {

const std::filesystem::path kCasesFolder = KELDRIM_CASES_DIR;

class Case : public ::testing::TestWithParam<std::string> {};

TEST_P(Case, GivesTheExpectedDrawingAndScreen) {
  const CaseFolder testCase(kCasesFolder / GetParam());
  ASSERT_TRUE(testCase.complete()) << GetParam();

  FolderRun flow(testCase.answers());
  const std::string input = testCase.input();
  flow.folder.write("input.TFX", input);
  const std::string responses = testCase.responses();
  if (testCase.hasResponses()) flow.folder.write("keldrim.cfg", responses);

  const int status = flow.run();

  EXPECT_EQ(flow.dialogue(), testCase.expectedScreen());
  EXPECT_EQ(flow.console.answersLeft(), 0u) << "answers left over";
  EXPECT_EQ(flow.folder.read("input.TFX"), input) << "the input drawing changed";
  if (testCase.succeeds()) {
    EXPECT_EQ(status, 0) << flow.console.errors();
    EXPECT_EQ(flow.folder.read("keldrim.cfg"), responses) << "the response file changed";
    std::vector<std::string> made;
    for (const auto& name : flow.folder.names())
      if (name != "input.TFX" && name != "keldrim.cfg") made.push_back(name);
    ASSERT_EQ(made.size(), 1u) << "the run should make exactly one file, its output drawing";
    EXPECT_EQ(flow.folder.read(made.front()), testCase.expectedDrawing());
  } else {
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(flow.folder.exists("keldrim.cfg")) << "the response file was not deleted";
    EXPECT_EQ(flow.console.errors().rfind("keldrim: ", 0), 0u) << flow.console.errors();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Case, ::testing::ValuesIn(caseNames(kCasesFolder)),
                         [](const auto& test) { return caseTestName(test.param); });

}  // namespace
}  // namespace keldrim::testing
