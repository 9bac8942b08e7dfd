#pragma once

// What the Windows files of the platform layer share: the system's header, one owner of a
// handle, and the road from a name of the program (UTF-8) to a path the system takes (UTF-16,
// full, in its long form where it is long). Included by *_windows.cpp files only.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/open_file_registry.h"

namespace keldrim {

// Owns one handle of the system and closes it at the end; movable, not copyable.
class ScopedHandle {
 public:
  ScopedHandle() = default;
  explicit ScopedHandle(HANDLE handle) : handle_(handle) {}
  ScopedHandle(ScopedHandle&& other) noexcept : handle_(other.release()) {}
  ScopedHandle& operator=(ScopedHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  ~ScopedHandle() { reset(INVALID_HANDLE_VALUE); }

  bool isValid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  HANDLE get() const { return handle_; }
  HANDLE release() {
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }
  // Closes the handle held; true when there was none or the system closed it.
  bool close() {
    if (!isValid()) return true;
    return ::CloseHandle(release()) != 0;
  }

 private:
  void reset(HANDLE handle) {
    if (isValid()) ::CloseHandle(handle_);
    handle_ = handle;
  }
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// The path of a program's name: UTF-8 converted to the system's UTF-16. Throws Failure with
// `cause` followed by the reason when the name is not valid UTF-8.
std::filesystem::path pathOfUtf8Name(std::string_view name, const std::string& cause);

// The program's name (UTF-8) of a path.
std::string utf8NameOfPath(const std::filesystem::path& path);

// `path` as it is handed to the system: full, in its \\?\ form when it is long.
std::wstring systemPath(const std::filesystem::path& path);

// The file that `handle` is open on, by the serial number of its volume and its index there,
// which no other name of it changes; nullopt when the system cannot tell.
std::optional<FileIdentity> identityOfHandle(HANDLE handle);

}  // namespace keldrim
