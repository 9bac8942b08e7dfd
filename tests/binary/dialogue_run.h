#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/program_run.h"

namespace keldrim::testing {

// The real program started without arguments in `folder`, its dialogue answered by `typed`
// on standard input: its start-up screens run as fast as the system lets a test make them.
ProgramRun runDialogue(const std::filesystem::path& folder, std::string_view typed);

// Of the whole-run cases `all`, the ones whose dialogue is replayed through the real program
// here: each costs a start-up of the program's own pace where the clock cannot be sped up.
std::vector<std::string> replayedDialogueCases(const std::vector<std::string>& all);

}  // namespace keldrim::testing
