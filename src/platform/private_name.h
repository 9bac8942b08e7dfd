#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace keldrim {

// Makes a file or folder of the run's own under a fresh name: `prefix` followed by ten random
// letters and digits, enough that a name already taken is met only by chance, and then another
// is drawn. `make` tries one name and gives 0 when it made the entry, else the system's error
// number; EEXIST draws another name, any other error fails with `cause` and the error's text.
// Gives the name made.
std::string makeUnderFreshName(std::string_view prefix,
                               const std::function<int(const std::string&)>& make,
                               const std::string& cause);

}  // namespace keldrim
