#include "platform/disk_file_system.h"

#include <memory>
#include <optional>
#include <utility>

#include "platform/failure.h"

namespace keldrim {

namespace {

void checkName(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) fail("bad file name");
}

}  // namespace

DiskFileSystem::DiskFileSystem(std::filesystem::path currentFolder)
    : currentFolder_(std::move(currentFolder)), registry_(std::make_shared<OpenFileRegistry>()) {}

std::unique_ptr<FileHandle> DiskFileSystem::openHandle(std::string_view name, OpenMode mode) {
  checkName(name);
  return mode == OpenMode::reading ? openForInput(name) : openForOutput(name, mode);
}

bool DiskFileSystem::exists(std::string_view name) const {
  return identityOfName(name).has_value();
}

bool DiskFileSystem::sameFile(std::string_view a, std::string_view b) const {
  std::optional<FileIdentity> first = identityOfName(a);
  return first && first == identityOfName(b);
}

}  // namespace keldrim
