#include "platform/disk_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/disk_file.h"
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

// Only a plain name of the current folder, never the folder itself or anything above it.
bool isPrivateFolderName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// As many links as the system itself follows before it gives up.
constexpr int kMostLinks = 40;

// The file that `path` leads to through any symbolic links, each read relative to the folder
// of the link; a link that leads nowhere still names the file it would make.
std::filesystem::path followLinks(std::filesystem::path path, const std::string& cause) {
  for (int hop = 0; hop < kMostLinks; ++hop) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
    std::filesystem::path to = std::filesystem::read_symlink(path, error);
    if (error) fail(cause + systemErrorText(error.value()));
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  fail(cause + systemErrorText(ELOOP));
}

// The mode of the file at `path`, or nullopt when there is none yet. Only a plain file can be
// replaced: a folder, a device or a pipe stays what it is.
std::optional<mode_t> modeToKeep(const std::filesystem::path& path, const std::string& cause) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    fail(cause + systemErrorText(errno));
  }
  if (S_ISDIR(status.st_mode)) fail(cause + "it is a folder");
  if (!S_ISREG(status.st_mode)) fail(cause + "it is not a file");
  return status.st_mode & 07777;
}

}  // namespace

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

std::string DiskFileSystem::createPrivateFolder(std::string_view prefix) {
  return makeUnderFreshName(
      prefix,
      [this](const std::string& name) {
        return ::mkdir((currentFolder_ / name).c_str(), 0700) == 0 ? 0 : errno;
      },
      "cannot create folder " + std::string(prefix) + "...: ");
}

void DiskFileSystem::removePrivateFolder(std::string_view name) noexcept {
  if (!isPrivateFolderName(name)) return;
  std::error_code ignored;
  std::filesystem::remove_all(currentFolder_ / std::string(name), ignored);
}

PrivateFile DiskFileSystem::createPrivateFile(std::string_view name) {
  checkName(name);
  const std::string cause = "cannot open " + std::string(name) + " for writing: ";
  const std::filesystem::path place = std::filesystem::absolute(followLinks(resolve(name), cause));
  const std::optional<mode_t> mode = modeToKeep(place, cause);
  int fd = -1;
  const std::string privateName = makeUnderFreshName(
      ".keldrim-",
      [&](const std::string& tried) {
        fd = openDescriptor(place.parent_path() / tried, O_WRONLY | O_CREAT | O_EXCL);
        return fd < 0 ? errno : 0;
      },
      cause);
  PrivatePlace made{std::string(name), place.parent_path() / privateName, place};
  // Set before the first byte, so the drawing is never readable by more than the old one.
  if (mode && ::fchmod(fd, *mode) != 0) {
    const int error = errno;
    ::close(fd);
    discardPrivateFile(made);
    fail(cause + systemErrorText(error));
  }
  const FileIdentity file = identityOf(statusOf(fd));
  return {std::move(made),
          std::make_unique<DiskFile>(std::string(name), fd, OpenMode::writing, registry_, file)};
}

void DiskFileSystem::putInPlace(const PrivatePlace& place) {
  if (::rename(place.file.c_str(), place.place.c_str()) != 0) {
    fail("cannot replace " + place.name + ": " + systemErrorText(errno));
  }
}

void DiskFileSystem::discardPrivateFile(const PrivatePlace& place) noexcept {
  ::unlink(place.file.c_str());
}

}  // namespace keldrim
