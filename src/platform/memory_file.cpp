#include "platform/memory_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace keldrim {

std::size_t MemoryFile::readAt(std::uint64_t offset, char* buffer, std::size_t size) {
  if (offset >= bytes_.size()) return 0;
  const std::size_t got =
      static_cast<std::size_t>(std::min<std::uint64_t>(size, bytes_.size() - offset));
  std::memcpy(buffer, bytes_.data() + offset, got);
  return got;
}

void MemoryFile::write(std::string_view) {
  failWriting(EBADF);
}

}  // namespace keldrim
