#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace keldrim {

// A name of the program (the bytes the user gave; UTF-8 on Windows) as a path of the system,
// and a path of the system as a name of the program. Code outside the platform layer builds
// paths from names through these alone: a path's own conversions follow the system's code
// page, which on Windows is not UTF-8. Throws Failure when the system cannot carry the name.
std::filesystem::path pathOfName(std::string_view name);
std::string nameOfPath(const std::filesystem::path& path);

}  // namespace keldrim
