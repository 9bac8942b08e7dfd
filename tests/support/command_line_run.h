#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/script_run.h"
#include "platform/disk_file_system.h"
#include "support/captured_stream.h"
#include "support/program_run.h"

namespace keldrim::testing {

// Runs the command line `arguments` (after the program's name) in-process over `files`, as the
// real program runs an animation asked for on its command line.
inline ProgramRun runCommandLine(FileSystem& files, const std::vector<std::string>& arguments) {
  std::vector<const char*> argv{"keldrim"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  const CommandLine commandLine = readCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(commandLine.mode, Mode::kAnimation) << commandLine.problem;
  CapturedStream out, err;
  ProgramRun run;
  run.status = runAnimation(commandLine.animation, files, out.file(), err.file());
  run.out = out.text();
  run.err = err.text();
  return run;
}

// The same with `folder` as the current folder.
inline ProgramRun runCommandLine(const std::filesystem::path& folder,
                                 const std::vector<std::string>& arguments) {
  DiskFileSystem files(folder);
  return runCommandLine(files, arguments);
}

}  // namespace keldrim::testing
