#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/main_flow.h"
#include "app/platform.h"
#include "platform/file_system.h"
#include "support/scripted_clock.h"
#include "support/scripted_console.h"

namespace keldrim::testing {

// How a whole run of the program ended.
struct RunOutcome {
  int status = -1;
  std::string screen;
  std::string errors;
};

// Runs the whole program in-process over `files`, with typed `answers`, a scripted clock and a
// recording speaker.
inline RunOutcome runWholeProgram(FileSystem& files, std::vector<std::string> answers) {
  ScriptedConsole console(std::move(answers));
  ScriptedClock clock;
  RecordingSpeaker speaker;
  Platform platform{console, files, clock, speaker};
  int status = runMainFlow(platform);
  return {status, console.screen(), console.errors()};
}

// The same on `folder` as its current folder.
inline RunOutcome runWholeProgram(const std::filesystem::path& folder,
                                  std::vector<std::string> answers) {
  DiskFileSystem files(folder);
  return runWholeProgram(files, std::move(answers));
}

// The two red lines that every error report ends with.
inline constexpr const char* kErrorReportLines =
    "Please check to see that you entered the correct file name and that\n"
    "You drew your .TFX file correctly according to the KELDRIM Docs..\n";

}  // namespace keldrim::testing
