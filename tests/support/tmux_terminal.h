#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/program_run.h"
#include "support/temp_folder.h"

namespace keldrim::testing {

// SGR text colours as the terminal reports them.
constexpr int kDefaultColour = 39;
constexpr int kCyan = 36;
constexpr int kRed = 31;
constexpr int kYellow = 93;
constexpr int kBrightWhite = 97;

// A screen as a terminal shows it: the characters, and the text colour of each one as an SGR
// colour number (30-37, 90-97; 39 for the terminal's default).
struct ColouredScreen {
  std::string text;
  std::vector<int> colours;  // one per character of `text`

  // The colour of the first character of the last place where `piece` stands; nullopt when the
  // screen does not show it.
  std::optional<int> colourOf(std::string_view piece) const {
    const std::size_t at = text.rfind(piece);
    if (at == std::string::npos) return std::nullopt;
    return colours[at];
  }
};

// Reads the escape sequences that `tmux capture-pane -e` writes: only the text colour is kept.
inline ColouredScreen readColouredCapture(std::string_view capture) {
  ColouredScreen screen;
  int colour = kDefaultColour;
  for (std::size_t i = 0; i < capture.size(); ++i) {
    if (capture[i] != '\x1b' || i + 1 >= capture.size() || capture[i + 1] != '[') {
      screen.text.push_back(capture[i]);
      screen.colours.push_back(colour);
      continue;
    }
    std::size_t end = i + 2;
    while (end < capture.size() && (capture[end] < 0x40 || capture[end] > 0x7e)) ++end;
    if (end < capture.size() && capture[end] == 'm') {
      std::vector<int> numbers{0};
      for (std::size_t k = i + 2; k < end; ++k) {
        if (capture[k] == ';') {
          numbers.push_back(0);
        } else if (capture[k] >= '0' && capture[k] <= '9') {
          numbers.back() = numbers.back() * 10 + (capture[k] - '0');
        }
      }
      for (std::size_t k = 0; k < numbers.size(); ++k) {
        const int n = numbers[k];
        if (n == 0 || n == 39) colour = 39;
        if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) colour = n;
        if (n == 38 || n == 48) k += 2;  // an extended colour: 38;5;n
      }
    }
    i = end;
  }
  return screen;
}

// A terminal run by a private tmux server: a program in one pane, typed to with send-keys and
// read with capture-pane. The pane stays after the program ends, so that its last screen can be
// read.
class TmuxTerminal {
 public:
  // True when tmux can be run here.
  static bool available() {
    TempFolder folder;
    return runProgram("tmux", {"-V"}, folder.path()).status == 0;
  }

  TmuxTerminal() {
    control_.write("tmux.conf", "set -g remain-on-exit on\nset -g status off\n");
    socket_ = (control_ / "tmux.sock").string();
  }
  ~TmuxTerminal() { tmux({"kill-server"}); }
  TmuxTerminal(const TmuxTerminal&) = delete;
  TmuxTerminal& operator=(const TmuxTerminal&) = delete;

  // Starts `command` in a new pane of `columns` x `rows` with `folder` as its current folder.
  bool start(const std::vector<std::string>& command, const std::filesystem::path& folder,
             int columns, int rows) {
    const std::string width = std::to_string(columns);
    const std::string height = std::to_string(rows);
    std::vector<std::string> arguments{"-f",  (control_ / "tmux.conf").string(),
                                       "new", "-d",
                                       "-s",  "run",
                                       "-x",  width,
                                       "-y",  height,
                                       "-c",  folder.string(),
                                       "--"};
    // A small shell waits for the program and leaves its exit status in a file: the shell reaps
    // it at once, where tmux's own record of a pane's status can come late under load.
    const std::string status = (control_ / "status").string();
    arguments.insert(
        arguments.end(),
        {"sh", "-c", "s=$1; shift; \"$@\"; echo $? >\"$s.part\" && mv \"$s.part\" \"$s\"", "sh",
         status});
    arguments.insert(arguments.end(), command.begin(), command.end());
    return tmux(arguments).status == 0;
  }

  // Everything the pane has shown since it started, history included, with its colours.
  ColouredScreen screen() const {
    return readColouredCapture(tmux({"capture-pane", "-p", "-e", "-S", "-", "-t", "run"}).out);
  }

  // Types the text and presses Enter.
  void typeLine(const std::string& text) const {
    tmux({"send-keys", "-t", "run", "-l", text});
    tmux({"send-keys", "-t", "run", "Enter"});
  }

  // The program's exit status once it has ended (128 + the signal when a signal ended it).
  std::optional<int> exitStatus() const {
    if (!control_.exists("status")) return std::nullopt;
    return std::stoi(control_.read("status"));
  }

 private:
  ProgramRun tmux(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"-S", socket_});
    return runProgram("tmux", arguments, control_.path());
  }

  TempFolder control_;
  std::string socket_;
};

// Polls `done` every 50 ms until it holds or `limit` has passed; true when it held. Only a
// bound against hanging: nothing is measured.
inline bool waitUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto giveUp = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// Waits until the screen of `terminal` shows `text`, or the program has ended, and gives the
// text's colour.
inline std::optional<int> awaitColourOf(TmuxTerminal& terminal, const std::string& text,
                                        std::chrono::seconds limit) {
  std::optional<int> colour;
  waitUntil(
      [&] {
        const bool ended = terminal.exitStatus().has_value();
        colour = terminal.screen().colourOf(text);
        return colour.has_value() || ended;
      },
      limit);
  return colour;
}

}  // namespace keldrim::testing
