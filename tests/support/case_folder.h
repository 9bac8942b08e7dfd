#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace keldrim::testing {

// One folder of tests/cases: a whole run kept as data (tests/cases/README.md describes it).
class CaseFolder {
 public:
  explicit CaseFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The files every case must have.
  bool complete() const { return has("input.TFX") && has("answers") && has("expected.screen"); }

  std::string input() const { return bytes("input.TFX"); }
  // The typed answers, one a line; a CR before the LF is dropped, so either line end works.
  std::vector<std::string> answers() const {
    std::vector<std::string> answers;
    const std::string text = bytes("answers");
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
  bool hasResponses() const { return has("keldrim.cfg"); }
  // The response file's bytes, or nothing when the case has none.
  std::string responses() const { return hasResponses() ? bytes("keldrim.cfg") : ""; }
  // A case with an expected drawing succeeds; one without ends in the error report.
  bool succeeds() const { return has("expected.TFX"); }
  std::string expectedDrawing() const { return bytes("expected.TFX"); }
  std::string expectedScreen() const { return bytes("expected.screen"); }

 private:
  bool has(const char* name) const { return std::filesystem::exists(folder_ / name); }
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

// A case name as a test name: anything but letters and digits becomes '_'.
inline std::string caseTestName(std::string name) {
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

}  // namespace keldrim::testing
