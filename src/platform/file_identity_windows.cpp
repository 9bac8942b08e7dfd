#include "platform/file_identity.h"
#include "platform/windows_calls.h"

namespace keldrim {

std::optional<FileIdentity> identityOfHandle(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (::GetFileInformationByHandle(handle, &information) == 0) return std::nullopt;
  return FileIdentity{
      information.dwVolumeSerialNumber,
      (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

std::optional<FileIdentity> identityOfPath(const std::filesystem::path& path) {
  // Opened for no access at all, which no other program's sharing can refuse; a folder opens
  // only with backup semantics.
  ScopedHandle file(::CreateFileW(systemPath(path).c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.isValid()) return std::nullopt;
  return identityOfHandle(file.get());
}

}  // namespace keldrim
