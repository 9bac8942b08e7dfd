#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "support/child_process.h"
#include "support/temp_folder.h"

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
// shows only what the program itself made there.
inline ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::filesystem::path& folder, std::string_view input = "") {
  TempFolder streams;
  streams.write("in", input);
  const std::string in = (streams / "in").string();
  const std::string out = (streams / "out").string();
  const std::string err = (streams / "err").string();

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  ProgramRun run;
  run.status = runInChild([&] {
    // Only async-signal-safe calls between fork and exec.
    const int inFd = ::open(in.c_str(), O_RDONLY);
    const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (inFd < 0 || outFd < 0 || errFd < 0 || ::chdir(folder.c_str()) != 0) return 126;
    if (::dup2(inFd, 0) < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0) return 126;
    ::execvp(argv[0], argv.data());
    return 127;
  });
  run.out = streams.read("out");
  run.err = streams.read("err");
  return run;
}

}  // namespace keldrim::testing
