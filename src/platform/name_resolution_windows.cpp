#include <string>

#include "platform/disk_file_system.h"
#include "platform/windows_calls.h"

namespace keldrim {

namespace {

// The spelling of the entry at `path` as the folder holds it, when it exists; the system
// matches names without regard to case by itself.
std::filesystem::path asSpeltOnDisk(const std::filesystem::path& path) {
  const std::wstring last = path.filename().native();
  // A pattern would match other names than the one given.
  if (last.empty() || last == L"." || last == L".." ||
      last.find_first_of(L"*?") != std::wstring::npos) {
    return path;
  }
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW(systemPath(path).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return path;
  ::FindClose(search);
  return path.parent_path() / found.cFileName;
}

}  // namespace

// Windows finds a name in any letter case itself: only the last part's spelling is looked up,
// so that a file replaced under another spelling keeps its own (out.tfx stays out.tfx).
std::filesystem::path DiskFileSystem::resolve(std::string_view name) const {
  const std::filesystem::path given =
      pathOfUtf8Name(name, "cannot use the name " + std::string(name) + ": ");
  return asSpeltOnDisk(given.is_absolute() ? given : currentFolder_ / given);
}

}  // namespace keldrim
