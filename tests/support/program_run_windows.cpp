#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <optional>

#include "platform/unicode_text.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace keldrim::testing {

namespace {

std::wstring wide(std::string_view text) {
  const std::optional<std::u16string> units = utf16FromUtf8(text);
  if (!units) return L"";
  return std::wstring(units->begin(), units->end());
}

// One argument as the program's start-up code splits its command line again: in quotes, a
// quote inside escaped, the backslashes before a quote doubled.
void appendQuoted(std::wstring& line, const std::wstring& argument) {
  line.push_back(L'"');
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    line.push_back(c);
  }
  line.append(2 * backslashes, L'\\');
  line.push_back(L'"');
}

HANDLE openInherited(const std::filesystem::path& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder, std::string_view input) {
  TempFolder streams;
  streams.write("in", input);
  const HANDLE in = openInherited(streams / "in", GENERIC_READ, OPEN_EXISTING);
  const HANDLE out = openInherited(streams / "out", GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE err = openInherited(streams / "err", GENERIC_WRITE, CREATE_ALWAYS);

  std::wstring line;
  appendQuoted(line, wide(program));
  for (const std::string& argument : arguments) {
    line.push_back(L' ');
    appendQuoted(line, wide(argument));
  }
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = in;
  start.hStdOutput = out;
  start.hStdError = err;
  PROCESS_INFORMATION child{};
  ProgramRun run;
  if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                       &start, &child) != 0) {
    ::WaitForSingleObject(child.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(child.hProcess, &status);
    run.status = static_cast<int>(status);
    ::CloseHandle(child.hThread);
    ::CloseHandle(child.hProcess);
  }
  ::CloseHandle(in);
  ::CloseHandle(out);
  ::CloseHandle(err);
  run.out = streams.read("out");
  run.err = streams.read("err");
  return run;
}

}  // namespace keldrim::testing
