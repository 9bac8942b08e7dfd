#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/main_flow.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "support/scripted_clock.h"
#include "support/scripted_console.h"
#include "support/temp_folder.h"

namespace keldrim::testing {

// One whole run of the program in-process, over a fresh temporary folder, with scripted
// answers, a scripted clock and a recording speaker.
struct FlowRun {
  explicit FlowRun(std::vector<std::string> answers = {}) : console(std::move(answers)) {}

  int run() {
    Platform platform{console, files, clock, speaker};
    return runMainFlow(platform);
  }

  // The console text from the end of the start-up screens on: everything from the first text
  // written in the colour of the questions (cyan), with each clearing of the screen shown as
  // the line "<clear>".
  std::string dialogue() const {
    std::string text;
    bool started = false;
    for (const auto& piece : console.pieces()) {
      bool clear = piece.text == "<clear>";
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

  TempFolder folder;
  DiskFileSystem files{folder.path()};
  ScriptedConsole console;
  ScriptedClock clock;
  RecordingSpeaker speaker;
};

}  // namespace keldrim::testing
