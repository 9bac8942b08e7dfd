#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_handle.h"

namespace keldrim {

// Bytes in memory read as a file; the owner keeps them unchanged while the file is open. It is
// in no folder, so no other file can be it, and it is never written.
class MemoryFile final : public FileHandle {
 public:
  MemoryFile(std::string name, std::string_view bytes)
      : FileHandle(std::move(name)), bytes_(bytes) {}

  std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t size) override;
  void write(std::string_view bytes) override;
  std::uint64_t size() const override { return bytes_.size(); }
  void close() override {}

 private:
  std::string_view bytes_;
};

}  // namespace keldrim
