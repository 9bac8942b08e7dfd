// The real start-up (clock check, title pause, scroll) takes several seconds by design. When
// libfaketime is at hand, the program runs under it with its clock started at a whole ten
// seconds and running ten times as fast: the calibration then measures in those fast seconds,
// so every pause shrinks with it, and the whole start-up takes well under a second.
#include <cstdlib>

#include "binary/dialogue_run.h"

namespace keldrim::testing {

namespace {

constexpr const char* kFakeTimeLibrary = KELDRIM_FAKETIME_LIBRARY;
constexpr const char* kFastClock = "FAKETIME=@2026-01-01 00:00:00 x10";

// The program under `env`, with the fast clock preloaded when there is one. A sanitized build
// wants its own runtime first among the preloaded libraries; told not to check, it works after
// libfaketime as well.
std::vector<std::string> commandLine() {
  std::vector<std::string> arguments;
  if (*kFakeTimeLibrary != '\0') {
    arguments.push_back(std::string("LD_PRELOAD=") + kFakeTimeLibrary);
    arguments.push_back(kFastClock);
    const char* asan = std::getenv("ASAN_OPTIONS");
    arguments.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") +
                        ":verify_asan_link_order=0");
  }
  arguments.push_back(KELDRIM_BINARY);
  return arguments;
}

}  // namespace

ProgramRun runDialogue(const std::filesystem::path& folder, std::string_view typed) {
  return runProgram("env", commandLine(), folder, typed);
}

// Every case: the fast clock makes each start-up short.
std::vector<std::string> replayedDialogueCases(const std::vector<std::string>& all) {
  return all;
}

}  // namespace keldrim::testing
