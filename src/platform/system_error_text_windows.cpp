#include "platform/system_error_text.h"
#include "platform/unicode_text.h"
#include "platform/windows_calls.h"

namespace keldrim {

// `error` is the system's own code (GetLastError). The system's text comes in the language
// of its installation; the common causes have words of our own, as on every system.
std::string systemErrorText(int error) {
  const auto code = static_cast<DWORD>(error);
  if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return "no such file";
  if (code == ERROR_DIRECTORY) return "it is a folder";
  if (code == ERROR_ACCESS_DENIED) return "permission denied";
  if (code == ERROR_SHARING_VIOLATION) return "another program has the file open";
  if (code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL) return "no space left on device";
  wchar_t* text = nullptr;
  const auto format = [&](DWORD language) {
    return ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, language, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
  };
  // English where the system has it, like the rest of our messages; else its own language.
  DWORD length = format(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  if (length == 0) length = format(0);
  std::u16string units;
  for (DWORD i = 0; i < length; ++i) units.push_back(static_cast<char16_t>(text[i]));
  if (text != nullptr) ::LocalFree(text);
  std::string words = utf8FromUtf16(units).value_or("");
  // The system's sentence, ended by a full stop and a line end, becomes a cause of ours.
  while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == '.' ||
                            words.back() == ' ')) {
    words.pop_back();
  }
  if (words.empty()) return "system error " + std::to_string(code);
  if (words.front() >= 'A' && words.front() <= 'Z')
    words.front() = static_cast<char>(words.front() - 'A' + 'a');
  return words;
}

}  // namespace keldrim
