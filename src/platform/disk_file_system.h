#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/open_file_registry.h"

namespace keldrim {

// The files of the current folder, with the rules of the drawings' home system: names are
// relative to the current folder and matched without regard to case (an exact match first; of
// several names that differ only in case, the first in byte order); a new file takes the name
// as typed. A file that is open in the program cannot be opened again for writing or
// appending, nor deleted, judged by the file's identity, not by the spelling of its name.
class DiskFileSystem final : public FileSystem {
 public:
  explicit DiskFileSystem(std::filesystem::path currentFolder);

  std::unique_ptr<FileHandle> openHandle(std::string_view name, OpenMode mode) override;
  void remove(std::string_view name) override;
  bool exists(std::string_view name) const override;
  bool sameFile(std::string_view a, std::string_view b) const override;
  std::filesystem::path resolve(std::string_view name) const override;
  std::string createPrivateFolder(std::string_view prefix, std::string_view forFile) override;
  void removePrivateFolder(std::string_view name) noexcept override;
  PrivateFile createPrivateFile(std::string_view name) override;
  void putInPlace(const PrivatePlace& place) override;
  void discardPrivateFile(const PrivatePlace& place) noexcept override;

 private:
  std::unique_ptr<FileHandle> openForInput(std::string_view name);
  std::unique_ptr<FileHandle> openForOutput(std::string_view name, OpenMode mode);
  std::optional<FileIdentity> identityOfName(std::string_view name) const;

  std::filesystem::path currentFolder_;
  std::shared_ptr<OpenFileRegistry> registry_;
  std::vector<std::string> privateFolders_;  // made and not yet removed
};

}  // namespace keldrim
