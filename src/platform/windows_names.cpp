#include "platform/windows_names.h"

#include <array>

namespace keldrim {

namespace {

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool equalWithoutCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

// The device that a part names: what stands before its first dot, without the blanks and dots
// that Windows drops from the end of a name.
bool isDevicePart(std::string_view part) {
  std::size_t end = part.find_last_not_of(". ");
  if (end == std::string_view::npos) return false;
  part = part.substr(0, end + 1);
  part = part.substr(0, part.find('.'));
  end = part.find_last_not_of(' ');
  if (end == std::string_view::npos) return false;
  part = part.substr(0, end + 1);
  static constexpr std::array<std::string_view, 6> kNames = {"CON", "PRN",    "AUX",
                                                             "NUL", "CONIN$", "CONOUT$"};
  for (std::string_view device : kNames) {
    if (equalWithoutCase(part, device)) return true;
  }
  // COM1 to COM9 and LPT1 to LPT9.
  return part.size() == 4 && part[3] >= '1' && part[3] <= '9' &&
         (equalWithoutCase(part.substr(0, 3), "COM") || equalWithoutCase(part.substr(0, 3), "LPT"));
}

}  // namespace

std::optional<std::string> reservedDeviceName(std::string_view name) {
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(start, end - start);
    if (isDevicePart(part)) return std::string(part);
    start = end + 1;
  }
  return std::nullopt;
}

std::string reservedNameCause(std::string_view device) {
  return std::string(device) + " is a name that Windows keeps for a device";
}

std::wstring systemFormOfPath(std::wstring_view path) {
  if (path.size() <= kLongestPlainPath || path.starts_with(L"\\\\?\\") ||
      path.starts_with(L"\\\\.\\")) {
    return std::wstring(path);
  }
  if (path.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + std::wstring(path.substr(2));
  return L"\\\\?\\" + std::wstring(path);
}

}  // namespace keldrim
