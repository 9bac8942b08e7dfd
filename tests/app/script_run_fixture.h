#pragma once

// Runs of the command-line form in a real temporary folder, and the dialogue's drawing for the
// same job, as the command-line run's tests compare them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/command_line_run.h"
#include "support/temp_folder.h"
#include "support/whole_run.h"

namespace keldrim::testing {

inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string example(const char* name) {
  return readBytes(std::filesystem::path(KELDRIM_EXAMPLES_DIR) / name);
}

using AnimationRun = ProgramRun;

// Runs the command line `arguments` (after the program's name) in `folder`.
inline AnimationRun animate(const TempFolder& folder, const std::vector<std::string>& arguments) {
  return runCommandLine(folder.path(), arguments);
}

// The dialogue's output drawing for the same job, from a folder of its own.
inline std::string dialogueOutput(const std::string& drawing, std::vector<std::string> answers) {
  TempFolder folder;
  folder.write("DRAW.TFX", drawing);
  const RunOutcome outcome = runWholeProgram(folder.path(), std::move(answers));
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  return folder.read("OUT.TFX");
}

// Where the output drawing lands.
class OutputPlace : public ::testing::Test {
 protected:
  void SetUp() override { folder.write("DRAW.TFX", example("BITTEXT.TFX")); }
  std::string animation() {
    TempFolder reference;
    reference.write("DRAW.TFX", example("BITTEXT.TFX"));
    EXPECT_EQ(animate(reference, {"--quiet", "--velocity", "10", "DRAW", "OUT"}).status, 0);
    return reference.read("OUT.TFX");
  }
  TempFolder folder;
};

}  // namespace keldrim::testing
