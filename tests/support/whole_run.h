#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/main_flow.h"
#include "app/platform.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "support/scripted_clock.h"
#include "support/scripted_console.h"
#include "support/temp_folder.h"

namespace keldrim::testing {

// A whole run of the program in-process, with typed answers, a scripted clock and a recording
// speaker, over the file system or the folder a test gives. What the console, the clock and the
// speaker saw stays for the test to read.
class WholeRun {
 public:
  explicit WholeRun(std::vector<std::string> answers = {}) : console(std::move(answers)) {}

  // Runs the program over `files` and gives its exit status.
  int run(FileSystem& files) {
    Platform platform{console, files, clock, speaker};
    return runMainFlow(platform);
  }
  // The same with `folder` as the current folder.
  int run(const std::filesystem::path& folder) {
    DiskFileSystem files(folder);
    return run(files);
  }

  // The console text from the end of the start-up screens on: everything from the first text
  // written in the colour of the questions (cyan), with each clearing of the screen shown as
  // the line "<clear>".
  std::string dialogue() const {
    std::string text;
    bool started = false;
    for (const auto& piece : console.pieces()) {
      const bool clear = piece.text == "<clear>";
      if (!started && (clear || piece.colour != colour::kCyan)) continue;
      started = true;
      text += clear ? "<clear>\n" : piece.text;
    }
    return text;
  }

  // The console text written before the dialogue: the start-up screens.
  std::string startUp() const {
    std::string text;
    for (const auto& piece : console.pieces()) {
      if (piece.text == "<clear>") continue;
      if (piece.colour == colour::kCyan) break;
      text += piece.text;
    }
    return text;
  }

  ScriptedConsole console;
  ScriptedClock clock;
  RecordingSpeaker speaker;
};

// A whole run over a temporary folder of its own, where a test puts the drawings and reads what
// the run left.
class FolderRun : public WholeRun {
 public:
  using WholeRun::run;
  using WholeRun::WholeRun;

  // Runs the program over the run's own folder and gives its exit status.
  int run() { return run(files); }

  TempFolder folder;
  DiskFileSystem files{folder.path()};
};

// How a whole run ended: its exit status, everything on the screen (clears left out) and on
// standard error.
struct RunOutcome {
  int status = -1;
  std::string screen;
  std::string errors;
};

// One whole run over `files`, or over `folder` as the current folder, with typed `answers`.
inline RunOutcome runWholeProgram(FileSystem& files, std::vector<std::string> answers) {
  WholeRun run(std::move(answers));
  const int status = run.run(files);
  return {status, run.console.screen(), run.console.errors()};
}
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
