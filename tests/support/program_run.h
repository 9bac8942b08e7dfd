#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace keldrim::testing {

// What a finished program left behind: its exit status (128 + the signal when a signal ended
// it) and everything it wrote to standard output and standard error.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs `program` with `arguments` in `folder` as its current folder, with `input` on standard
// input, and waits for it to end. The captured streams live outside `folder`, so the folder
// shows only what the program itself made there. Each system starts the program its own way
// (program_run_posix.cpp, program_run_windows.cpp).
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder, std::string_view input = "");

}  // namespace keldrim::testing
