#include <optional>

#include "platform/failure.h"
#include "platform/unicode_text.h"
#include "platform/windows_calls.h"
#include "platform/windows_names.h"

namespace keldrim {

std::filesystem::path pathOfUtf8Name(std::string_view name, const std::string& cause) {
  const std::optional<std::u16string> units = utf16FromUtf8(name);
  if (!units) fail(cause + "the name is not valid UTF-8");
  return std::filesystem::path(std::wstring(units->begin(), units->end()));
}

std::string utf8NameOfPath(const std::filesystem::path& path) {
  const std::wstring& wide = path.native();
  // Only a name made outside Windows' own rules holds a surrogate without its partner.
  std::optional<std::string> name = utf8FromUtf16(std::u16string(wide.begin(), wide.end()));
  if (!name) fail("a name on the disk holds a character that is not UTF-16");
  return *name;
}

std::wstring systemPath(const std::filesystem::path& path) {
  const std::wstring& given = path.native();
  const DWORD needed = ::GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return systemFormOfPath(given);
  std::wstring full(needed, L'\0');
  const DWORD length = ::GetFullPathNameW(given.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return systemFormOfPath(given);
  full.resize(length);
  return systemFormOfPath(full);
}

}  // namespace keldrim
