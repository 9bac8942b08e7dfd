#include <optional>

#include "platform/failure.h"
#include "platform/output_replacement.h"
#include "platform/private_name.h"
#include "platform/system_error_text.h"
#include "platform/windows_calls.h"
#include "platform/windows_names.h"

namespace keldrim {

namespace {

int lastError() {
  return static_cast<int>(::GetLastError());
}

// True when a file stands at `path`. Only a plain file can be replaced: a folder stays what
// it is.
bool fileToReplace(const std::filesystem::path& path, const std::string& name) {
  const DWORD attributes = ::GetFileAttributesW(systemPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return false;
    fail("cannot open " + name + " for writing: " + systemErrorText(static_cast<int>(error)));
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    fail("cannot open " + name + " for writing: it is a folder");
  }
  return true;
}

// A name in `folder` that no entry has, for the old drawing on its way out.
std::filesystem::path unusedName(const std::filesystem::path& folder) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path path = folder / (".keldrim-" + randomNameSuffix());
    if (::GetFileAttributesW(systemPath(path).c_str()) == INVALID_FILE_ATTRIBUTES &&
        ::GetLastError() == ERROR_FILE_NOT_FOUND) {
      return path;
    }
  }
  fail("cannot replace the drawing: every private name tried exists");
}

// Makes a new empty file in `folder` under a name no entry has; gives its path.
std::filesystem::path createPrivateFile(const std::filesystem::path& folder,
                                        const std::string& name) {
  const std::string cause = "cannot open " + name + " for writing: ";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path path = folder / (".keldrim-" + randomNameSuffix());
    ScopedHandle file(::CreateFileW(systemPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.isValid()) return path;
    if (::GetLastError() == ERROR_FILE_EXISTS) continue;
    fail(cause + systemErrorText(lastError()));
  }
  fail(cause + "every private name tried exists");
}

}  // namespace

// A name Windows keeps for a device is refused here, before anything is made: the private
// file would be written and then put where no file can stand.
OutputReplacement::OutputReplacement(const FileSystem& files, std::string name)
    : name_(std::move(name)) {
  if (std::optional<std::string> device = reservedDeviceName(name_)) {
    fail("cannot open " + name_ + " for writing: " + reservedNameCause(*device));
  }
  target_ = std::filesystem::absolute(files.resolve(name_));
  fileToReplace(target_, name_);
  privateName_ = utf8NameOfPath(createPrivateFile(target_.parent_path(), name_));
}

OutputReplacement::~OutputReplacement() {
  if (!placed_) {
    ::DeleteFileW(systemPath(pathOfUtf8Name(privateName_, "")).c_str());
  }
}

// An existing drawing is replaced in one step that keeps its attributes, its access rights
// and the spelling of its name; a new one is moved into place. The old drawing passes through
// a backup name of its own, so that a replacement the system gives up half way leaves it
// where it was, or puts it back there.
void OutputReplacement::putInPlace() {
  const std::wstring privatePath = systemPath(pathOfUtf8Name(privateName_, ""));
  const std::wstring finalPath = systemPath(target_);
  if (!fileToReplace(target_, name_)) {
    if (::MoveFileExW(privatePath.c_str(), finalPath.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
      fail("cannot replace " + name_ + ": " + systemErrorText(lastError()));
    }
    placed_ = true;
    return;
  }
  const std::wstring backupPath = systemPath(unusedName(target_.parent_path()));
  if (::ReplaceFileW(finalPath.c_str(), privatePath.c_str(), backupPath.c_str(),
                     REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) == 0) {
    const DWORD error = ::GetLastError();
    // The old drawing was moved aside and the new one not put in its place.
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
      ::MoveFileExW(backupPath.c_str(), finalPath.c_str(), MOVEFILE_WRITE_THROUGH);
    }
    fail("cannot replace " + name_ + ": " + systemErrorText(static_cast<int>(error)));
  }
  placed_ = true;
  ::DeleteFileW(backupPath.c_str());
}

}  // namespace keldrim
