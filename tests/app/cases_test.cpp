// Replays every folder of tests/cases: a drawing, the typed answers and perhaps a response
// file go in; the output drawing and the console text must come out exactly as expected.
// tests/cases/README.md describes a case folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/flow_run.h"

namespace keldrim::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kCasesFolder = KELDRIM_CASES_DIR;

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One answer per line; a CR before the LF is dropped, so the file may have either line end.
std::vector<std::string> readAnswers(const fs::path& path) {
  std::vector<std::string> answers;
  std::string text = readBytes(path);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string answer = text.substr(start, end - start);
    if (!answer.empty() && answer.back() == '\r') answer.pop_back();
    answers.push_back(answer);
    start = end + 1;
  }
  return answers;
}

std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  if (!fs::is_directory(kCasesFolder)) return names;
  for (const auto& entry : fs::directory_iterator(kCasesFolder))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string testName(const std::string& caseName) {
  std::string name = caseName;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class Case : public ::testing::TestWithParam<std::string> {};

TEST_P(Case, GivesTheExpectedDrawingAndScreen) {
  const fs::path folder = kCasesFolder / GetParam();
  ASSERT_TRUE(fs::exists(folder / "input.TFX")) << folder;
  ASSERT_TRUE(fs::exists(folder / "answers")) << folder;
  ASSERT_TRUE(fs::exists(folder / "expected.screen")) << folder;

  FlowRun flow(readAnswers(folder / "answers"));
  const std::string input = readBytes(folder / "input.TFX");
  flow.folder.write("input.TFX", input);
  const bool hasResponses = fs::exists(folder / "keldrim.cfg");
  const std::string responses = hasResponses ? readBytes(folder / "keldrim.cfg") : "";
  if (hasResponses) flow.folder.write("keldrim.cfg", responses);
  const bool succeeds = fs::exists(folder / "expected.TFX");

  const int status = flow.run();

  EXPECT_EQ(flow.dialogue(), readBytes(folder / "expected.screen"));
  EXPECT_EQ(flow.console.answersLeft(), 0u) << "answers left over";
  EXPECT_EQ(flow.folder.read("input.TFX"), input) << "the input drawing changed";
  if (succeeds) {
    EXPECT_EQ(status, 0) << flow.console.errors();
    EXPECT_EQ(flow.folder.read("keldrim.cfg"), responses) << "the response file changed";
    std::vector<std::string> made;
    for (const auto& name : flow.folder.names())
      if (name != "input.TFX" && name != "keldrim.cfg") made.push_back(name);
    ASSERT_EQ(made.size(), 1u) << "the run should make exactly one file, its output drawing";
    EXPECT_EQ(flow.folder.read(made.front()), readBytes(folder / "expected.TFX"));
  } else {
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(flow.folder.exists("keldrim.cfg")) << "the response file was not deleted";
    EXPECT_EQ(flow.console.errors().rfind("keldrim: ", 0), 0u) << flow.console.errors();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Case, ::testing::ValuesIn(caseNames()),
                         [](const auto& test) { return testName(test.param); });

}  // namespace
}  // namespace keldrim::testing
