#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "platform/failure.h"
#include "platform/output_replacement.h"
#include "platform/private_name.h"
#include "platform/system_error_text.h"

namespace keldrim {

namespace {

// As many links as the system itself follows before it gives up.
constexpr int kMostLinks = 40;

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

// The mode of the file at `path`, or nullopt when there is none yet. Only a plain file can be
// replaced: a folder, a device or a pipe stays what it is.
std::optional<mode_t> modeToKeep(const std::filesystem::path& path, const std::string& name) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    fail("cannot open " + name + " for writing: " + systemErrorText(errno));
  }
  if (S_ISDIR(status.st_mode)) fail("cannot open " + name + " for writing: it is a folder");
  if (!S_ISREG(status.st_mode)) fail("cannot open " + name + " for writing: it is not a file");
  return status.st_mode & 07777;
}

// Makes a new empty file in `folder` under a name no entry has; gives its path.
std::filesystem::path createPrivateFile(const std::filesystem::path& folder,
                                        std::optional<mode_t> mode, const std::string& name) {
  const std::string cause = "cannot open " + name + " for writing: ";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path path = folder / (".keldrim-" + randomNameSuffix());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) fail(cause + systemErrorText(errno));
    // Set before the first byte, so the drawing is never readable by more than the old one.
    if (mode && ::fchmod(fd, *mode) != 0) {
      const int error = errno;
      ::close(fd);
      ::unlink(path.c_str());
      fail(cause + systemErrorText(error));
    }
    ::close(fd);
    return path;
  }
  fail(cause + "every private name tried exists");
}

}  // namespace

OutputReplacement::OutputReplacement(const FileSystem& files, std::string name)
    : name_(std::move(name)) {
  target_ = std::filesystem::absolute(followLinks(files.resolve(name_), name_));
  const std::optional<mode_t> mode = modeToKeep(target_, name_);
  privateName_ = createPrivateFile(target_.parent_path(), mode, name_).string();
}

OutputReplacement::~OutputReplacement() {
  if (!placed_) ::unlink(privateName_.c_str());
}

void OutputReplacement::putInPlace() {
  if (::rename(privateName_.c_str(), target_.c_str()) != 0) {
    fail("cannot replace " + name_ + ": " + systemErrorText(errno));
  }
  placed_ = true;
}

}  // namespace keldrim
