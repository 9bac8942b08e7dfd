#include <algorithm>
#include <array>

#include "binary/dialogue_run.h"

namespace keldrim::testing {

// No clock of the system can be sped up for one program here: the start-up runs its own
// length, some seconds.
ProgramRun runDialogue(const std::filesystem::path& folder, std::string_view typed) {
  return runProgram(KELDRIM_BINARY, {}, folder, typed);
}

// A few cases, which together reach the answers typed, the response file, a batch and a
// failure; ctest runs them side by side.
std::vector<std::string> replayedDialogueCases(const std::vector<std::string>& all) {
  static constexpr std::array<std::string_view, 5> kReplayed = {
      "bit_text_guide_example", "icon_group_of_one_from_response_file", "batch_two_bit_texts",
      "mondo_six_lines_guide_example", "output_same_name_warns_and_fails"};
  std::vector<std::string> chosen;
  for (const std::string& name : all) {
    if (std::find(kReplayed.begin(), kReplayed.end(), name) != kReplayed.end()) {
      chosen.push_back(name);
    }
  }
  return chosen;
}

}  // namespace keldrim::testing
