#pragma once

#include <string_view>

namespace keldrim {

// The program's name and version, as the title box, the completion screen and --version show
// it.
inline constexpr std::string_view kProgramTitle = "KELDRIM v 1.10";

}  // namespace keldrim
