#include "platform/file_system.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/failure.h"

namespace keldrim {

namespace {

void checkName(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) fail("bad file name");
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

bool DiskFileSystem::exists(std::string_view name) const {
  return identityOfName(name).has_value();
}

bool DiskFileSystem::sameFile(std::string_view a, std::string_view b) const {
  std::optional<FileIdentity> first = identityOfName(a);
  return first && first == identityOfName(b);
}

}  // namespace keldrim
