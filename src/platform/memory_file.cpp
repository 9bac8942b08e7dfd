#include "platform/memory_file.h"

#include <algorithm>
#include <cstring>

#include "platform/failure.h"

namespace keldrim {

std::size_t MemoryFile::readAt(std::uint64_t offset, char* buffer, std::size_t size) {
  if (offset >= bytes_.size()) return 0;
  const std::size_t got =
      static_cast<std::size_t>(std::min<std::uint64_t>(size, bytes_.size() - offset));
  std::memcpy(buffer, bytes_.data() + offset, got);
  return got;
}

// In the words of every system alike: the bytes are the caller's, lent to be read.
void MemoryFile::write(std::string_view) {
  fail("cannot write " + name() + ": it is open for reading only");
}

}  // namespace keldrim
