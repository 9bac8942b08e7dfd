#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace keldrim::testing {

// One folder of tests/cases: a whole run kept as data (tests/cases/README.md describes it).
class CaseFolder {
 public:
  explicit CaseFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The files every case must have, the cause of a case that fails, and the lines of the
  // command-line form of a case that gives its arguments.
  bool complete() const {
    return has("input.TFX") && has("answers") && has("expected.screen") &&
           (succeeds() || has("expected.cause")) && (!hasArguments() || has("expected.lines"));
  }

  std::string input() const { return bytes("input.TFX"); }
  // The typed answers, one a line.
  std::vector<std::string> answers() const { return lines("answers"); }
  bool hasArguments() const { return has("arguments"); }
  // The same job on the command line, one argument a line.
  std::vector<std::string> arguments() const { return lines("arguments"); }
  bool hasResponses() const { return has("keldrim.cfg"); }
  // The response file's bytes, or nothing when the case has none.
  std::string responses() const { return hasResponses() ? bytes("keldrim.cfg") : ""; }
  // A case with an expected drawing succeeds; one without ends in the error report.
  bool succeeds() const { return has("expected.TFX"); }
  std::string expectedDrawing() const { return bytes("expected.TFX"); }
  std::string expectedScreen() const { return bytes("expected.screen"); }
  // The line of cause that the dialogue's error report writes on standard error.
  std::string expectedCause() const { return bytes("expected.cause"); }
  // What the command-line form prints: its result lines when the case succeeds, its one line of
  // cause when it fails.
  std::string expectedLines() const { return bytes("expected.lines"); }

 private:
  bool has(const char* name) const { return std::filesystem::exists(folder_ / name); }
  // The file's lines; a CR before the LF is dropped, so either line end works.
  std::vector<std::string> lines(const char* name) const {
    std::vector<std::string> lines;
    const std::string text = bytes(name);
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      start = end + 1;
    }
    return lines;
  }
  std::string bytes(const char* name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::filesystem::path folder_;
};

// The names of the case folders under `cases`, sorted.
inline std::vector<std::string> caseNames(const std::filesystem::path& cases) {
  std::vector<std::string> names;
  if (!std::filesystem::is_directory(cases)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(cases))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The names of the cases under `cases` that give their job as arguments too, sorted.
inline std::vector<std::string> commandLineCaseNames(const std::filesystem::path& cases) {
  std::vector<std::string> names = caseNames(cases);
  std::erase_if(names,
                [&](const std::string& name) { return !CaseFolder(cases / name).hasArguments(); });
  return names;
}

// Puts the case's input drawing, and its response file when it has one, into `folder`.
inline void prepareCase(const CaseFolder& testCase, const TempFolder& folder) {
  folder.write("input.TFX", testCase.input());
  if (testCase.hasResponses()) folder.write("keldrim.cfg", testCase.responses());
}

// The run made exactly one file beside the names `kept`, and it holds the case's expected drawing.
inline void expectTheExpectedDrawingMade(const CaseFolder& testCase, const TempFolder& folder,
                                         const std::vector<std::string>& kept) {
  std::vector<std::string> made;
  for (const std::string& name : folder.names())
    if (std::find(kept.begin(), kept.end(), name) == kept.end()) made.push_back(name);
  ASSERT_EQ(made.size(), 1u) << "the run should make exactly one file, its output drawing";
  EXPECT_EQ(folder.read(made.front()), testCase.expectedDrawing());
}

// How a dialogue run of the case ended, in-process or through the real program: the input
// drawing unchanged; on success status 0, the response file as it was and one new file, the
// expected drawing; on failure status 1, the response file deleted and the expected cause on
// standard error.
inline void expectDialogueEnd(const CaseFolder& testCase, const TempFolder& folder, int status,
                              const std::string& errors) {
  EXPECT_EQ(folder.read("input.TFX"), testCase.input()) << "the input drawing changed";
  if (testCase.succeeds()) {
    EXPECT_EQ(status, 0) << errors;
    EXPECT_EQ(errors, "");
    EXPECT_EQ(folder.read("keldrim.cfg"), testCase.responses()) << "the response file changed";
    expectTheExpectedDrawingMade(testCase, folder, {"input.TFX", "keldrim.cfg"});
  } else {
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(folder.exists("keldrim.cfg")) << "the response file was not deleted";
    EXPECT_EQ(errors, testCase.expectedCause());
  }
}

// How a command-line run of the case ended, in-process or through the real program, given the
// names in `folder` before it: the input drawing and the response file unchanged; on success
// status 0, the expected lines on standard output and one new file, the expected drawing; on
// failure status 1, nothing on standard output, the expected lines on standard error and the
// folder as it was.
inline void expectCommandLineEnd(const CaseFolder& testCase, const TempFolder& folder,
                                 const std::vector<std::string>& before, int status,
                                 const std::string& out, const std::string& err) {
  EXPECT_EQ(folder.read("input.TFX"), testCase.input()) << "the input drawing changed";
  if (testCase.hasResponses()) {
    EXPECT_EQ(folder.read("keldrim.cfg"), testCase.responses()) << "the response file changed";
  }
  if (testCase.succeeds()) {
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(out, testCase.expectedLines());
    EXPECT_EQ(err, "");
    expectTheExpectedDrawingMade(testCase, folder, before);
  } else {
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, testCase.expectedLines());
    EXPECT_EQ(folder.names(), before);
  }
}

// A case name as a test name: anything but letters and digits becomes '_'.
inline std::string caseTestName(std::string name) {
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

}  // namespace keldrim::testing
