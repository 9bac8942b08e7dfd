#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/disk_file_system.h"
#include "platform/failure.h"
#include "platform/file_identity.h"
#include "platform/open_file_registration.h"
#include "platform/open_file_registry.h"
#include "platform/private_name.h"
#include "platform/system_error_text.h"
#include "platform/unicode_text.h"
#include "platform/windows_calls.h"
#include "platform/windows_names.h"

namespace keldrim {

namespace {

// Every file is shared for reading, writing and deleting, as a file of a POSIX system is: the
// program's own rules (the registry of open files) say what may happen to an open file, not
// Windows' locks.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

int lastError() {
  return static_cast<int>(::GetLastError());
}

// What a failed making of a fresh name tells makeUnderFreshName: EEXIST when the name is taken,
// which draws another, else the system's own error.
int takenOrError() {
  const DWORD error = ::GetLastError();
  return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? EEXIST
                                                                     : static_cast<int>(error);
}

// Removes the private folders that waited for their last open file; a folder that still has
// one waits on.
void removeFoldersLeft(OpenFileRegistry& registry) {
  std::erase_if(registry.foldersToRemove, [](const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return !error;
  });
}

// A file on the disk: its handle, its place in the registry of open files and with it the
// file's identity.
class DiskFile final : public FileHandle {
 public:
  DiskFile(std::string name, ScopedHandle handle, OpenMode mode,
           std::shared_ptr<OpenFileRegistry> registry, FileIdentity file)
      : FileHandle(std::move(name)),
        handle_(std::move(handle)),
        mode_(mode),
        registry_(registry),
        registration_(std::move(registry), file) {}

  std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size - done, 1U << 30));
      OVERLAPPED at{};
      at.Offset = static_cast<DWORD>(offset + done);
      at.OffsetHigh = static_cast<DWORD>((offset + done) >> 32);
      DWORD got = 0;
      if (::ReadFile(handle_.get(), buffer + done, wanted, &got, &at) == 0) {
        if (::GetLastError() == ERROR_HANDLE_EOF) break;
        failReading(lastError());
      }
      done += got;
      // A plain file comes back short only at its end: asking again would only confirm it.
      if (got < wanted) break;
    }
    return done;
  }

  void write(std::string_view bytes) override {
    // Every write of a file that appends goes to its end, wherever another program left it.
    if (mode_ == OpenMode::appending) {
      LARGE_INTEGER none{};
      if (::SetFilePointerEx(handle_.get(), none, nullptr, FILE_END) == 0) {
        failWriting(lastError());
      }
    }
    while (!bytes.empty()) {
      const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
      DWORD written = 0;
      if (::WriteFile(handle_.get(), bytes.data(), wanted, &written, nullptr) == 0) {
        failWriting(lastError());
      }
      bytes.remove_prefix(written);
    }
  }

  std::uint64_t size() const override {
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(handle_.get(), &size) == 0) failReading(lastError());
    return static_cast<std::uint64_t>(size.QuadPart);
  }

  void close() override {
    if (!handle_.isValid()) return;
    const bool closed = handle_.close();
    const int error = lastError();
    registration_.leave();
    removeFoldersLeft(*registry_);
    // Closing a file that was only read cannot lose data, so its result says nothing to us.
    if (mode_ != OpenMode::reading && !closed) failWriting(error);
  }

 private:
  ScopedHandle handle_;
  const OpenMode mode_;
  std::shared_ptr<OpenFileRegistry> registry_;
  OpenFileRegistration registration_;
};

void checkName(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) fail("bad file name");
}

// What Windows cannot take as a file's name is refused before the system sees it: a name
// that is not UTF-8 has no UTF-16 form, and a device name would reach the device (the
// console, a printer) instead of a file.
void refuseForeignName(std::string_view name, const std::string& cause) {
  if (!utf16FromUtf8(name)) fail(cause + "the name is not valid UTF-8");
  if (std::optional<std::string> device = reservedDeviceName(name)) {
    fail(cause + reservedNameCause(*device));
  }
}

DWORD attributesOf(const std::filesystem::path& path) {
  return ::GetFileAttributesW(systemPath(path).c_str());
}

bool isFolder(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

ScopedHandle openPath(const std::filesystem::path& path, DWORD access, DWORD disposition) {
  return ScopedHandle(::CreateFileW(systemPath(path).c_str(), access, kShareAll, nullptr,
                                    disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

std::unique_ptr<FileHandle> DiskFileSystem::openForInput(std::string_view name) {
  const std::string cause = "cannot open " + std::string(name) + ": ";
  refuseForeignName(name, cause);
  const std::filesystem::path path = resolve(name);
  if (isFolder(attributesOf(path))) fail(cause + "it is a folder");
  ScopedHandle file = openPath(path, GENERIC_READ, OPEN_EXISTING);
  if (!file.isValid()) fail(cause + systemErrorText(lastError()));
  // A device or a pipe has no end to read to; a drawing is always a plain file.
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) fail(cause + "it is not a file");
  const std::optional<FileIdentity> identity = identityOfHandle(file.get());
  if (!identity) fail(cause + systemErrorText(lastError()));
  return std::make_unique<DiskFile>(std::string(name), std::move(file), OpenMode::reading,
                                    registry_, *identity);
}

std::unique_ptr<FileHandle> DiskFileSystem::openForOutput(std::string_view name, OpenMode mode) {
  const std::string cause = "cannot open " + std::string(name) + " for writing: ";
  refuseForeignName(name, cause);
  const std::filesystem::path path = resolve(name);
  if (isFolder(attributesOf(path))) fail(cause + "it is a folder");
  // An existing file is opened as it stands, which changes nothing in it; only a missing name
  // is created, so not even an empty new file appears for a refused name.
  ScopedHandle file = openPath(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
  if (!file.isValid() && ::GetLastError() == ERROR_FILE_NOT_FOUND) {
    file = openPath(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
  }
  if (!file.isValid()) {
    const int error = lastError();
    // A file the program holds open is refused as such, even where the system refuses it too.
    std::optional<FileIdentity> existing = identityOfPath(path);
    if (existing && registry_->isOpen(*existing)) fail(cause + "the file is already open");
    fail(cause + systemErrorText(error));
  }
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) fail(cause + "it is not a file");
  const std::optional<FileIdentity> identity = identityOfHandle(file.get());
  if (!identity) fail(cause + systemErrorText(lastError()));
  // Judged on what was opened, whatever name led to it; the file is emptied only after that,
  // so an open file is never cut short.
  if (registry_->isOpen(*identity)) fail(cause + "the file is already open");
  if (mode == OpenMode::writing) {
    LARGE_INTEGER size{};
    FILE_END_OF_FILE_INFO empty{};
    if (::GetFileSizeEx(file.get(), &size) == 0 ||
        (size.QuadPart != 0 &&
         ::SetFileInformationByHandle(file.get(), FileEndOfFileInfo, &empty, sizeof empty) == 0)) {
      fail(cause + systemErrorText(lastError()));
    }
  }
  return std::make_unique<DiskFile>(std::string(name), std::move(file), mode, registry_, *identity);
}

void DiskFileSystem::remove(std::string_view name) {
  checkName(name);
  const std::string cause = "cannot delete " + std::string(name) + ": ";
  refuseForeignName(name, cause);
  const std::filesystem::path path = resolve(name);
  const DWORD attributes = attributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) fail(cause + systemErrorText(lastError()));
  if (isFolder(attributes)) fail(cause + "it is a folder");
  std::optional<FileIdentity> file = identityOfPath(path);
  if (file && registry_->isOpen(*file)) fail(cause + "the file is open");
  if (::DeleteFileW(systemPath(path).c_str()) == 0) fail(cause + systemErrorText(lastError()));
}

std::optional<FileIdentity> DiskFileSystem::identityOfName(std::string_view name) const {
  if (name.empty() || name.find('\0') != std::string_view::npos || reservedDeviceName(name)) {
    return std::nullopt;
  }
  try {
    return identityOfPath(resolve(name));
  } catch (const Failure&) {
    // A name that is not UTF-8 leads nowhere; opening it tells why.
    return std::nullopt;
  }
}

std::string DiskFileSystem::createPrivateFolder(std::string_view prefix, std::string_view forFile) {
  // The folder is the program's own business: the user hears of the file it was for.
  const std::string cause = "cannot open " + std::string(forFile) + " for writing: ";
  std::string name = makeUnderFreshName(
      prefix,
      [&](const std::string& tried) {
        const std::filesystem::path path = currentFolder_ / pathOfUtf8Name(tried, cause);
        return ::CreateDirectoryW(systemPath(path).c_str(), nullptr) != 0 ? 0 : takenOrError();
      },
      cause);
  privateFolders_.push_back(name);
  return name;
}

void DiskFileSystem::removePrivateFolder(std::string_view name) noexcept {
  // Only a folder the program made for itself, never one of the user's.
  const auto made = std::find(privateFolders_.begin(), privateFolders_.end(), name);
  if (made == privateFolders_.end()) return;
  try {
    const std::filesystem::path folder = currentFolder_ / pathOfUtf8Name(*made, "");
    privateFolders_.erase(made);
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    // A file still open in it keeps its name until it is closed, and the folder with it.
    if (error) registry_->foldersToRemove.push_back(folder);
  } catch (...) {
    // Out of memory for the note: the folder stays, as after a power cut.
  }
}

PrivateFile DiskFileSystem::createPrivateFile(std::string_view name) {
  checkName(name);
  const std::string cause = "cannot open " + std::string(name) + " for writing: ";
  refuseForeignName(name, cause);
  const std::filesystem::path place = std::filesystem::absolute(resolve(name));
  // Only a plain file can be replaced: a folder or a device stays what it is.
  const DWORD attributes = attributesOf(place);
  if (isFolder(attributes)) fail(cause + "it is a folder");
  if (attributes == INVALID_FILE_ATTRIBUTES && ::GetLastError() != ERROR_FILE_NOT_FOUND) {
    fail(cause + systemErrorText(lastError()));
  }
  ScopedHandle file;
  const std::string privateName = makeUnderFreshName(
      ".keldrim-",
      [&](const std::string& tried) {
        file = openPath(place.parent_path() / pathOfUtf8Name(tried, cause),
                        GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
        return file.isValid() ? 0 : takenOrError();
      },
      cause);
  // The file replaced keeps its attributes and rights through ReplaceFileW: nothing to note.
  PrivatePlace made{std::string(name), place.parent_path() / pathOfUtf8Name(privateName, cause),
                    place, std::nullopt};
  const std::optional<FileIdentity> identity = identityOfHandle(file.get());
  if (!identity) {
    const int error = lastError();
    file.close();
    discardPrivateFile(made);
    fail(cause + systemErrorText(error));
  }
  return {std::move(made), std::make_unique<DiskFile>(std::string(name), std::move(file),
                                                      OpenMode::writing, registry_, *identity)};
}

// An existing output is replaced in one step that keeps its attributes, its access rights and
// the spelling of its name; a new one is moved into place. The old output passes through a
// backup name of its own, so that a replacement the system gives up half way leaves it where
// it was, or puts it back there.
void DiskFileSystem::putInPlace(const PrivatePlace& place) {
  const std::string cause = "cannot replace " + place.name + ": ";
  const std::wstring privatePath = systemPath(place.file);
  const std::wstring finalPath = systemPath(place.place);
  if (attributesOf(place.place) == INVALID_FILE_ATTRIBUTES) {
    if (::MoveFileExW(privatePath.c_str(), finalPath.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
      fail(cause + systemErrorText(lastError()));
    }
    return;
  }
  std::wstring backupPath;
  makeUnderFreshName(
      ".keldrim-",
      [&](const std::string& tried) {
        backupPath = systemPath(place.place.parent_path() / pathOfUtf8Name(tried, cause));
        if (::GetFileAttributesW(backupPath.c_str()) != INVALID_FILE_ATTRIBUTES) return EEXIST;
        return 0;
      },
      cause);
  if (::ReplaceFileW(finalPath.c_str(), privatePath.c_str(), backupPath.c_str(),
                     REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) == 0) {
    const int error = lastError();
    // The old output was moved aside and the new one not put in its place.
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
      ::MoveFileExW(backupPath.c_str(), finalPath.c_str(), MOVEFILE_WRITE_THROUGH);
    }
    fail(cause + systemErrorText(error));
  }
  ::DeleteFileW(backupPath.c_str());
}

void DiskFileSystem::discardPrivateFile(const PrivatePlace& place) noexcept {
  ::DeleteFileW(systemPath(place.file).c_str());
}

}  // namespace keldrim
