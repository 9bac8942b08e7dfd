#include "platform/output_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/failure.h"
#include "platform/private_name.h"
#include "platform/system_error_text.h"

namespace keldrim {

namespace {

// As many links as the system itself follows before it gives up.
constexpr int kMostLinks = 40;

// How every name of the program's own files begins.
constexpr std::string_view kPrivatePrefix = ".keldrim-";

// The file that `path` leads to through any symbolic links, each read relative to the folder
// of the link; a link that leads nowhere still names the file it would make.
std::filesystem::path followLinks(std::filesystem::path path, const std::string& name) {
  for (int hop = 0; hop < kMostLinks; ++hop) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
    std::filesystem::path to = std::filesystem::read_symlink(path, error);
    if (error) fail("cannot open " + name + " for writing: " + systemErrorText(error.value()));
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  fail("cannot open " + name + " for writing: " + systemErrorText(ELOOP));
}

// The mode, owner and group of the file at `path`, or nullopt when there is none yet. Only a
// plain file can be replaced: a folder, a device or a pipe stays what it is.
std::optional<ReplacedFile> fileToReplace(const std::filesystem::path& path,
                                          const std::string& name) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    fail("cannot open " + name + " for writing: " + systemErrorText(errno));
  }
  if (S_ISDIR(status.st_mode)) fail("cannot open " + name + " for writing: it is a folder");
  if (!S_ISREG(status.st_mode)) fail("cannot open " + name + " for writing: it is not a file");
  return ReplacedFile{status.st_mode & 07777, status.st_uid, status.st_gid};
}

// Makes a new empty file in `folder` under a name no entry has; gives its path. It is the
// user's alone (mode 0600) until it is whole, so that nobody reads the new drawing early.
std::filesystem::path createPrivateFile(const std::filesystem::path& folder,
                                        const std::string& name) {
  const std::string cause = "cannot open " + name + " for writing: ";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path path = folder / (std::string(kPrivatePrefix) + randomNameSuffix());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) fail(cause + systemErrorText(errno));
    ::close(fd);
    return path;
  }
  fail(cause + "every private name tried exists");
}

// The mode a new drawing gets: 0666 less the umask.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Gives the whole private file the owner, group and mode of the file it replaces where the
// system allows (the superuser may give any owner, a user a group of theirs), the owner first,
// since a change of owner clears the set-ID bits. A set-ID bit is never carried over to a file
// whose owner or group is not the old one's. A new drawing gets the usual mode. Gives 0, or the
// system's error number.
int settleOwnerAndMode(int fd, const std::optional<ReplacedFile>& replaced) {
  if (!replaced) return ::fchmod(fd, newFileMode()) == 0 ? 0 : errno;
  struct stat status {};
  if (::fstat(fd, &status) != 0) return errno;
  if (status.st_uid != replaced->owner || status.st_gid != replaced->group) {
    if (::fchown(fd, replaced->owner, replaced->group) != 0)
      ::fchown(fd, static_cast<uid_t>(-1), replaced->group);
    if (::fstat(fd, &status) != 0) return errno;
  }
  mode_t mode = replaced->mode;
  if (status.st_uid != replaced->owner) mode &= ~static_cast<mode_t>(S_ISUID);
  if (status.st_gid != replaced->group) mode &= ~static_cast<mode_t>(S_ISGID);
  return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

}  // namespace

OutputReplacement::OutputReplacement(FileSystem& files, std::string name)
    : files_(files), name_(std::move(name)) {
  // The path stays as the file system gives it, relative to the working folder where its
  // folder is: a working folder deeper than the system's limit on a path has no absolute path
  // that the system takes.
  target_ = followLinks(files.resolve(name_), name_);
  replaced_ = fileToReplace(target_, name_);
  privateName_ = createPrivateFile(target_.parent_path(), name_).string();
}

OutputReplacement::~OutputReplacement() {
  if (!placed_) ::unlink(privateName_.c_str());
}

void OutputReplacement::putInPlace() {
  const std::string cause = "cannot replace " + name_ + ": ";
  const int fd = ::open(privateName_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) fail(cause + systemErrorText(errno));
  const int error = settleOwnerAndMode(fd, replaced_);
  ::close(fd);
  if (error != 0) fail(cause + systemErrorText(error));
  files_.replace(privateName_, target_, name_);
  placed_ = true;
}

std::string privatePrefixBeside(const FileSystem& files, const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return std::string(kPrivatePrefix);
  std::string folder = name.substr(0, slash + 1);
  // A private file's folder is spelt as the system has it; a folder the user typed may be in
  // any letter case.
  if (name.compare(slash + 1, kPrivatePrefix.size(), kPrivatePrefix) != 0)
    folder = files.resolve(folder).string() + "/";
  return folder + std::string(kPrivatePrefix);
}

std::string causeNamingPlace(std::string cause, const std::string& privateName,
                             const std::string& name) {
  if (privateName.empty()) return cause;
  // The private file's folder and the start of its own name; what follows up to the end of the
  // name in the cause (its random letters, a scratch file's own name) holds no blank or colon.
  const std::string own =
      privateName.substr(0, privateName.rfind('/') + 1) + std::string(kPrivatePrefix);
  for (std::size_t at = cause.find(own); at != std::string::npos;
       at = cause.find(own, at + name.size())) {
    const std::size_t end = std::min(cause.find_first_of(" :", at + own.size()), cause.size());
    cause.replace(at, end - at, name);
  }
  return cause;
}

}  // namespace keldrim
