#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_flow.h"
#include "app/platform.h"
#include "check.h"
#include "platform/disk_file_system.h"
#include "support/scripted_clock.h"
#include "support/scripted_console.h"
#include "support/temp_folder.h"

namespace keldrim::fuzz {

// One whole run as the fuzzer gives it: the typed answers (one a line), then optionally a line
// "%%" and the response file, then a line "%%" and the input drawing's bytes. Without any "%%"
// line the whole input is the drawing and nothing is typed.
struct RunInput {
  std::vector<std::string> answers;
  std::string responseFile;
  std::string drawing;
};

inline std::vector<std::string_view> splitSections(std::string_view data) {
  std::vector<std::string_view> sections;
  constexpr std::string_view kSeparator = "\n%%\n";
  while (sections.size() < 2) {
    std::size_t at = data.find(kSeparator);
    if (at == std::string_view::npos) break;
    sections.push_back(data.substr(0, at));
    data.remove_prefix(at + kSeparator.size());
  }
  sections.push_back(data);
  return sections;
}

inline std::vector<std::string> splitAnswers(std::string_view text) {
  std::vector<std::string> answers;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    answers.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return answers;
}

// Keeps a run small and inside its folder: no number of more than two digits (so counts,
// velocities and icon counts stay below 100; blanks inside a number do not end it, as
// textToNumber reads them), no exponent, no "&" number, and no "/", so that every name is a
// name of the run's own folder.
inline std::string tame(std::string_view text) {
  std::string tamed;
  int digits = 0;
  bool afterNumber = false;
  for (char c : text) {
    bool digit = c >= '0' && c <= '9';
    bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (digit && digits >= 2) continue;
    if (afterNumber && (c == 'e' || c == 'E' || c == 'd' || c == 'D')) continue;
    if (c == '&') continue;
    if (digit)
      ++digits;
    else if (!blank && c != '.')
      digits = 0;
    afterNumber = digit || c == '.' || (afterNumber && blank);
    tamed.push_back(c == '/' ? '_' : c);
  }
  return tamed;
}

// `countLine` is put first in the response file, so that it fills the count.
inline RunInput readRunInput(std::string_view data, std::string_view countLine) {
  std::vector<std::string_view> sections = splitSections(data);
  RunInput input;
  input.drawing = std::string(sections.back());
  std::string_view answers = sections.size() > 1 ? sections.front() : "";
  std::string_view responseFile = sections.size() > 2 ? sections[1] : "";
  for (const std::string& answer : splitAnswers(answers)) input.answers.push_back(tame(answer));
  input.responseFile = std::string(countLine) + "\r\n" + tame(responseFile);
  return input;
}

// Output beyond this ends in a full disk: long paths stay quick.
inline constexpr rlim_t kFileSizeLimit = 1 << 20;

inline void limitFileSize() {
  struct rlimit limit {};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = kFileSizeLimit;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

inline constexpr const char* kInputName = "IN.TFX";
inline constexpr std::string_view kErrorLines =
    "Please check to see that you entered the correct file name and that\n"
    "You drew your .TFX file correctly according to the KELDRIM Docs..\n";
inline constexpr std::string_view kThanks = "Thank you for using the KELDRIM v 1.10 ";

inline bool endsInDrawingExtension(std::string_view name) {
  return name.size() >= 4 &&
         (name.substr(name.size() - 4) == ".TFX" || name.substr(name.size() - 4) == ".tfx");
}

// The folder holds the input drawing, the response file (kept only after a completion) and,
// after a completion only, one more file, the output drawing: no scratch file, no scratch
// folder, and no output where a run failed (the folder held none before it).
inline void checkFolderAfterRun(const testing::TempFolder& folder, int status) {
  int others = 0;
  bool responseFile = false;
  for (const std::string& name : folder.names()) {
    if (name == kInputName) continue;
    if (name == "keldrim.cfg") {
      responseFile = true;
      continue;
    }
    ++others;
    check(others == 1, "no file but the input, the output and the response file");
    check(std::filesystem::is_regular_file(folder / name), "no scratch folder is left");
    check(endsInDrawingExtension(name), "the output's name ends in .TFX or .tfx");
  }
  check(status != 0 || others == 1, "a completion leaves the output drawing");
  check(status == 0 || others == 0, "a failed run leaves no output drawing");
  check(responseFile == (status == 0),
        "the response file is kept after a completion and deleted by the error report");
}

// Runs the whole program once in a fresh folder, checks how it ended and gives its status.
inline int runAndCheck(const RunInput& input) {
  // Ignored afresh for every run: the fuzzer puts a handler of its own on this signal once it
  // has started, and a write beyond the limit must fail as on a full disk.
  ::signal(SIGXFSZ, SIG_IGN);
  testing::TempFolder folder;
  folder.write(kInputName, input.drawing);
  folder.write("keldrim.cfg", input.responseFile);
  testing::ScriptedConsole console(input.answers);
  DiskFileSystem files(folder.path());
  testing::ScriptedClock clock;
  testing::RecordingSpeaker speaker;
  Platform platform{console, files, clock, speaker};

  int status = runMainFlow(platform);

  check(status == 0 || status == 1, "a run ends in the completion (0) or the error report (1)");
  check(folder.read(kInputName) == input.drawing, "the input drawing is unchanged");
  const std::string& screen = console.screen();
  if (status == 0) {
    check(screen.find(kThanks) != std::string::npos, "a completion shows the thank-you line");
    check(console.errors().empty(), "a completion writes nothing to standard error");
  } else {
    check(screen.size() >= kErrorLines.size() &&
              screen.compare(screen.size() - kErrorLines.size(), kErrorLines.size(), kErrorLines) ==
                  0,
          "an error report ends the screen with its two lines");
    check(!console.errors().empty(), "an error report names its cause on standard error");
  }
  checkFolderAfterRun(folder, status);
  return status;
}

}  // namespace keldrim::fuzz
