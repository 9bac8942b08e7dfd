#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/failure.h"
#include "platform/file_identity.h"
#include "platform/open_file_registry.h"
#include "platform/private_name.h"
#include "platform/system_error_text.h"

namespace keldrim {

namespace {

void checkName(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) fail("bad file name");
}

FileIdentity identityOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

int openDescriptor(const std::filesystem::path& path, int flags) {
  int fd;
  do {
    // Without O_NONBLOCK, opening a pipe would wait for a partner that never comes.
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// `statusFlags` are the ones the file was opened with that F_SETFL can change (O_APPEND):
// knowing them spares asking the system for them first. A plain file ignores O_NONBLOCK, so
// only a pipe or a device needs the call.
void makeBlocking(int fd, const struct stat& status, int statusFlags) {
  if (!S_ISREG(status.st_mode)) ::fcntl(fd, F_SETFL, statusFlags);
}

struct stat statusOf(int fd) {
  struct stat status {};
  ::fstat(fd, &status);
  return status;
}

}  // namespace

InputFile FileSystem::openForReading(std::string_view name) {
  return InputFile(std::string(name), openHandle(name, OpenMode::reading), InputFile::kBufferSize);
}

OutputFile FileSystem::openForWriting(std::string_view name) {
  return OutputFile(std::string(name), openHandle(name, OpenMode::writing), false);
}

OutputFile FileSystem::openForAppending(std::string_view name) {
  return OutputFile(std::string(name), openHandle(name, OpenMode::appending), true);
}

InputFile FileSystem::readFromMemory(std::string_view name, std::string_view bytes) {
  // A buffer the size of the bytes (and one more, which tells their end), not a full one.
  return InputFile(std::string(name), std::make_unique<MemoryFile>(std::string(name), bytes),
                   std::min(InputFile::kBufferSize, bytes.size() + 1));
}

OutputFile FileSystem::openForAppending(OutputFile& file) {
  const std::string cause = "cannot open " + file.name() + " for writing: ";
  if (!file.appends_) fail(cause + "it is not open for appending");
  if (!file.handle_) fail(cause + "the file is closed");
  file.flush();
  return OutputFile(file.name(), file.handle_->duplicate(), true);
}

DiskFileSystem::DiskFileSystem(std::filesystem::path currentFolder)
    : currentFolder_(std::move(currentFolder)), registry_(std::make_shared<OpenFileRegistry>()) {}

std::unique_ptr<FileHandle> DiskFileSystem::openHandle(std::string_view name, OpenMode mode) {
  checkName(name);
  return mode == OpenMode::reading ? openForInput(name) : openForOutput(name, mode);
}

std::unique_ptr<FileHandle> DiskFileSystem::openForInput(std::string_view name) {
  std::string cause = "cannot open " + std::string(name) + ": ";
  int fd = openDescriptor(resolve(name), O_RDONLY);
  if (fd < 0) fail(cause + systemErrorText(errno));
  struct stat status = statusOf(fd);
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    // A device or a pipe has no end to read to; a drawing is always a plain file.
    fail(cause + (S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a file"));
  }
  makeBlocking(fd, status, 0);
  return std::make_unique<DiskFile>(std::string(name), fd, OpenMode::reading, registry_,
                                    identityOf(status));
}

std::unique_ptr<FileHandle> DiskFileSystem::openForOutput(std::string_view name, OpenMode mode) {
  std::string cause = "cannot open " + std::string(name) + " for writing: ";
  std::filesystem::path path = resolve(name);
  const bool append = mode == OpenMode::appending;
  const int flags = O_WRONLY | (append ? O_APPEND : 0);
  // An existing file is opened as it stands, which changes nothing in it; only a missing name
  // is created, so not even an empty new file appears for a refused name.
  int fd = openDescriptor(path, flags);
  if (fd < 0 && errno == ENOENT) fd = openDescriptor(path, flags | O_CREAT);
  if (fd < 0) {
    int error = errno;
    // A file the program holds open is refused as such, even where the system refuses it too.
    std::optional<FileIdentity> existing = identityOfPath(path);
    if (existing && registry_->isOpen(*existing)) fail(cause + "the file is already open");
    fail(cause + systemErrorText(error));
  }
  struct stat status = statusOf(fd);
  FileIdentity file = identityOf(status);
  // Judged on what was opened, whatever name led to it; the file is emptied only after that,
  // so an open file is never cut short.
  if (registry_->isOpen(file)) {
    ::close(fd);
    fail(cause + "the file is already open");
  }
  // An empty file is left alone: emptying it again would change nothing but still costs a
  // truncation, after which ext4 forces the new bytes to the disk when the file is closed.
  if (!append && S_ISREG(status.st_mode) && status.st_size != 0 && ::ftruncate(fd, 0) != 0) {
    int error = errno;
    ::close(fd);
    fail(cause + systemErrorText(error));
  }
  makeBlocking(fd, status, append ? O_APPEND : 0);
  return std::make_unique<DiskFile>(std::string(name), fd, mode, registry_, file);
}

void DiskFileSystem::remove(std::string_view name) {
  checkName(name);
  std::string cause = "cannot delete " + std::string(name) + ": ";
  std::filesystem::path path = resolve(name);
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) fail(cause + systemErrorText(errno));
  if (S_ISDIR(status.st_mode)) fail(cause + "it is a folder");
  // Only a link needs a second look to learn which file it leads to.
  std::optional<FileIdentity> file =
      S_ISLNK(status.st_mode) ? identityOfPath(path) : std::optional(identityOf(status));
  if (file && registry_->isOpen(*file)) fail(cause + "the file is open");
  if (::unlink(path.c_str()) != 0) fail(cause + systemErrorText(errno));
}

bool DiskFileSystem::exists(std::string_view name) const {
  return identityOfName(name).has_value();
}

bool DiskFileSystem::sameFile(std::string_view a, std::string_view b) const {
  std::optional<FileIdentity> first = identityOfName(a);
  return first && first == identityOfName(b);
}

std::optional<FileIdentity> DiskFileSystem::identityOfName(std::string_view name) const {
  if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
  return identityOfPath(resolve(name));
}

std::string DiskFileSystem::createPrivateFolder(std::string_view prefix, std::string_view forFile) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = std::string(prefix) + randomNameSuffix();
    if (::mkdir((currentFolder_ / name).c_str(), 0700) == 0) {
      privateFolders_.push_back(name);
      return name;
    }
    // The folder is the program's own business: the user hears of the file it was for.
    if (errno != EEXIST) {
      fail("cannot open " + std::string(forFile) + " for writing: " + systemErrorText(errno));
    }
  }
  fail("cannot open " + std::string(forFile) + " for writing: every private name tried exists");
}

void DiskFileSystem::removePrivateFolder(std::string_view name) noexcept {
  // Only a folder the program made for itself, never one of the user's.
  const auto made = std::find(privateFolders_.begin(), privateFolders_.end(), name);
  if (made == privateFolders_.end()) return;
  privateFolders_.erase(made);
  std::error_code ignored;
  std::filesystem::remove_all(currentFolder_ / std::string(name), ignored);
}

void DiskFileSystem::replace(std::string_view privateName, const std::filesystem::path& target,
                             std::string_view shownName) {
  if (::rename(resolve(privateName).c_str(), target.c_str()) != 0)
    fail("cannot replace " + std::string(shownName) + ": " + systemErrorText(errno));
}

}  // namespace keldrim
