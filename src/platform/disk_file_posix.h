#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_handle.h"
#include "platform/open_file_registration.h"
#include "platform/open_file_registry.h"

namespace keldrim {

// A file on the disk: its descriptor, its place in the registry of open files and with it the
// file's identity.
class DiskFile final : public FileHandle {
 public:
  // Takes over `fd`, which is open for `mode`.
  DiskFile(std::string name, int fd, OpenMode mode, std::shared_ptr<OpenFileRegistry> registry,
           FileIdentity file);
  ~DiskFile() override;

  std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t size) override;
  void write(std::string_view bytes) override;
  std::uint64_t size() const override;
  void close() override;

 private:
  int fd_;
  const OpenMode mode_;
  OpenFileRegistration registration_;
};

}  // namespace keldrim
