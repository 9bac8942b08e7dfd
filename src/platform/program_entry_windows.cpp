#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/program_entry.h"
#include "platform/standard_stream.h"
#include "platform/unicode_text.h"

// Windows hands the arguments over in UTF-16; the program takes them in UTF-8, as every name
// inside it is. An argument that UTF-8 cannot carry (a lone surrogate) names no file the
// program could open under it, so the run ends before it starts.
int wmain(int argc, wchar_t* argv[]) {
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) {
    const std::wstring_view wide(argv[i]);
    std::u16string units;
    units.reserve(wide.size());
    for (wchar_t unit : wide) units.push_back(static_cast<char16_t>(unit));
    std::optional<std::string> utf8 = keldrim::utf8FromUtf16(units);
    if (!utf8) {
      return keldrim::reportCause(
          stderr, "argument " + std::to_string(i) + " holds a character that is not UTF-16");
    }
    arguments.push_back(std::move(*utf8));
  }
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return keldrimMain(argc, pointers.data());
}
