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

int openDescriptor(const std::filesystem::path& path, int flags, mode_t mode = 0666) {
  int fd;
  do {
    // Without O_NONBLOCK, opening a pipe would wait for a partner that never comes.
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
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

// The mode, owner and group of the file at `path`, or nullopt when there is none yet. Only a
// plain file can be replaced: a folder, a device or a pipe stays what it is.
std::optional<ReplacedFile> fileToReplace(const std::filesystem::path& path,
                                          const std::string& cause) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    fail(cause + systemErrorText(errno));
  }
  if (S_ISDIR(status.st_mode)) fail(cause + "it is a folder");
  if (!S_ISREG(status.st_mode)) fail(cause + "it is not a file");
  return ReplacedFile{status.st_mode & 07777, status.st_uid, status.st_gid};
}

// The mode a new output gets: 0666 less the umask.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Gives the whole private file the owner, group and mode of the file it replaces where the
// system allows, the owner first, since a change of owner clears the set-ID bits; a set-ID bit
// is never carried over to a file whose owner or group is not the old one's. A new output gets
// the usual mode. Gives 0, or the system's error number.
int settleOwnerAndMode(int fd, const std::optional<ReplacedFile>& replaced) {
  if (!replaced) return ::fchmod(fd, newFileMode()) == 0 ? 0 : errno;
  struct stat status = statusOf(fd);
  if (status.st_uid != replaced->owner || status.st_gid != replaced->group) {
    // The superuser may give any owner; a user may give a group of their own.
    if (::fchown(fd, replaced->owner, replaced->group) != 0)
      ::fchown(fd, static_cast<uid_t>(-1), replaced->group);
    status = statusOf(fd);
  }
  mode_t mode = replaced->mode;
  if (status.st_uid != replaced->owner) mode &= ~static_cast<mode_t>(S_ISUID);
  if (status.st_gid != replaced->group) mode &= ~static_cast<mode_t>(S_ISGID);
  return ::fchmod(fd, mode) == 0 ? 0 : errno;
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

std::string DiskFileSystem::createPrivateFolder(std::string_view prefix, std::string_view forFile) {
  // The folder is the program's own business: the user hears of the file it was for.
  std::string name = makeUnderFreshName(
      prefix,
      [this](const std::string& tried) {
        return ::mkdir((currentFolder_ / tried).c_str(), 0700) == 0 ? 0 : errno;
      },
      "cannot open " + std::string(forFile) + " for writing: ");
  privateFolders_.push_back(name);
  return name;
}

void DiskFileSystem::removePrivateFolder(std::string_view name) noexcept {
  // Only a folder the program made for itself, never one of the user's.
  const auto made = std::find(privateFolders_.begin(), privateFolders_.end(), name);
  if (made == privateFolders_.end()) return;
  privateFolders_.erase(made);
  std::error_code ignored;
  std::filesystem::remove_all(currentFolder_ / std::string(name), ignored);
}

PrivateFile DiskFileSystem::createPrivateFile(std::string_view name) {
  checkName(name);
  const std::string cause = "cannot open " + std::string(name) + " for writing: ";
  // The path stays as resolve() gives it, relative to the working folder where the file
  // system's folder is: a working folder deeper than the system's limit on a path has no
  // absolute path that the system takes.
  const std::filesystem::path place = followLinks(resolve(name), cause);
  std::optional<ReplacedFile> replaced = fileToReplace(place, cause);
  int fd = -1;
  const std::string privateName = makeUnderFreshName(
      ".keldrim-",
      [&](const std::string& tried) {
        // The user's alone until it is whole, so that nobody reads the new output early.
        fd = openDescriptor(place.parent_path() / tried, O_WRONLY | O_CREAT | O_EXCL, 0600);
        return fd < 0 ? errno : 0;
      },
      cause);
  PrivatePlace made{std::string(name), place.parent_path() / privateName, place, replaced};
  const FileIdentity file = identityOf(statusOf(fd));
  return {std::move(made),
          std::make_unique<DiskFile>(std::string(name), fd, OpenMode::writing, registry_, file)};
}

void DiskFileSystem::putInPlace(const PrivatePlace& place) {
  const std::string cause = "cannot replace " + place.name + ": ";
  const int fd = openDescriptor(place.file, O_RDONLY | O_NOFOLLOW);
  if (fd < 0) fail(cause + systemErrorText(errno));
  const int error = settleOwnerAndMode(fd, place.replaced);
  ::close(fd);
  if (error != 0) fail(cause + systemErrorText(error));
  if (::rename(place.file.c_str(), place.place.c_str()) != 0) fail(cause + systemErrorText(errno));
}

void DiskFileSystem::discardPrivateFile(const PrivatePlace& place) noexcept {
  ::unlink(place.file.c_str());
}

}  // namespace keldrim
