// Replays every folder of tests/cases through the real program, one test per case, as
// tests/app/cases_test.cpp replays them in-process: the same drawing, answers and response file
// go in, the same output drawing and screen must come out. Standard output is a pipe here, so
// the screen carries no colours and no clearing, and the answers are echoed after their
// questions. A case that gives its job as arguments is replayed through the real program's
// command line too.
//
// The real start-up (clock check, title pause, scroll) takes several seconds by design. When
// libfaketime is at hand, the program runs under it with its clock started at a whole ten
// seconds and running ten times as fast: the calibration then measures in those fast seconds,
// so every pause shrinks with it, and the whole start-up takes well under a second.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/case_folder.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "support/title_box.h"

namespace keldrim::testing {
namespace {

const std::filesystem::path kCasesFolder = KELDRIM_CASES_DIR;
constexpr const char* kFakeTimeLibrary = KELDRIM_FAKETIME_LIBRARY;
constexpr const char* kFastClock = "FAKETIME=@2026-01-01 00:00:00 x10";

// The program under `env`, with the fast clock preloaded when there is one. A sanitized build
// wants its own runtime first among the preloaded libraries; told not to check, it works after
// libfaketime as well.
std::vector<std::string> commandLine() {
  std::vector<std::string> arguments;
  if (*kFakeTimeLibrary != '\0') {
    arguments.push_back(std::string("LD_PRELOAD=") + kFakeTimeLibrary);
    arguments.push_back(kFastClock);
    const char* asan = std::getenv("ASAN_OPTIONS");
    arguments.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") +
                        ":verify_asan_link_order=0");
  }
  arguments.push_back(KELDRIM_BINARY);
  return arguments;
}

// What the start-up screens write to a pipe: the calibration line, seven blank lines, the title
// box, ten blank lines and the fifty lines of the scroll.
std::string startUpText() {
  return "checking clock speed...\n" + std::string(7, '\n') + expectedTitleBox() +
         std::string(10 + 50, '\n');
}

// The screen of a case as a pipe shows it: the clearings leave nothing there.
std::string withoutClearing(const std::string& screen) {
  std::string text;
  std::size_t start = 0;
  while (start < screen.size()) {
    std::size_t end = screen.find('\n', start);
    end = end == std::string::npos ? screen.size() : end + 1;
    const std::string line = screen.substr(start, end - start);
    if (line != "<clear>\n") text += line;
    start = end;
  }
  return text;
}

std::string typed(const std::vector<std::string>& answers) {
  std::string text;
  for (const std::string& answer : answers) text += answer + "\n";
  return text;
}

class ProgramCase : public ::testing::TestWithParam<std::string> {};

TEST_P(ProgramCase, GivesTheExpectedDrawingAndScreen) {
  const CaseFolder testCase(kCasesFolder / GetParam());
  ASSERT_TRUE(testCase.complete()) << GetParam();
  TempFolder folder;
  prepareCase(testCase, folder);

  const ProgramRun run = runProgram("env", commandLine(), folder.path(), typed(testCase.answers()));

  EXPECT_EQ(run.out, startUpText() + withoutClearing(testCase.expectedScreen()));
  expectDialogueEnd(testCase, folder, run.status, run.err);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramCase, ::testing::ValuesIn(caseNames(kCasesFolder)),
                         [](const auto& test) { return caseTestName(test.param); });

// The command-line form shows no start-up screens, so it needs no fast clock.
class ProgramCommandLineCase : public ::testing::TestWithParam<std::string> {};

TEST_P(ProgramCommandLineCase, GivesTheExpectedDrawingAndLinesOrChangesNothing) {
  const CaseFolder testCase(kCasesFolder / GetParam());
  ASSERT_TRUE(testCase.complete()) << GetParam();
  TempFolder folder;
  prepareCase(testCase, folder);
  const std::vector<std::string> before = folder.names();

  const ProgramRun run = runProgram(KELDRIM_BINARY, testCase.arguments(), folder.path());

  expectCommandLineEnd(testCase, folder, before, run.status, run.out, run.err);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramCommandLineCase,
                         ::testing::ValuesIn(commandLineCaseNames(kCasesFolder)),
                         [](const auto& test) { return caseTestName(test.param); });

}  // namespace
}  // namespace keldrim::testing
