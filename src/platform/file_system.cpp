/*
 * Wraps handles in buffered files: the disk-facing opens get theirs from the virtual openHandle,
 * so a derived file system changes where bytes go but not how they are buffered.
 */
#include "platform/file_system.h"

#include <algorithm>
#include <string>

#include "platform/memory_file.h"

namespace keldrim {

InputFile FileSystem::openForReading(std::string_view name) {
  return InputFile(std::string(name), openHandle(name, OpenMode::reading), InputFile::kBufferSize);
}

OutputFile FileSystem::openForWriting(std::string_view name) {
  return OutputFile(std::string(name), openHandle(name, OpenMode::writing));
}

OutputFile FileSystem::openForWriting(std::string_view name, const std::string& shownName) {
  std::unique_ptr<FileHandle> handle = openHandle(name, OpenMode::writing);
  // Both layers keep a name for their messages, so the handle is renamed here, before the move
  // leaves `handle` null.
  handle->showAs(shownName);
  return OutputFile(shownName, std::move(handle));
}

OutputFile FileSystem::openForAppending(std::string_view name) {
  return OutputFile(std::string(name), openHandle(name, OpenMode::appending));
}

// Bypasses openHandle. Ten bytes get an 11-byte buffer, so the first fill comes back short and
// marks the end without a second read.
InputFile FileSystem::readFromMemory(std::string_view name, std::string_view bytes) {
  // A buffer the size of the bytes (and one more, which tells their end), not a full one.
  return InputFile(std::string(name), std::make_unique<MemoryFile>(std::string(name), bytes),
                   std::min(InputFile::kBufferSize, bytes.size() + 1));
}

}  // namespace keldrim
