#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/output_replacement.h"

namespace keldrim {

// The batch's own folder for its join and for blocks too large for memory, in the folder of
// the output it is for (so that its parts and the output stay on one file system, and a current
// folder that may not be written is no obstacle) and under a name no file of the user's has. It
// goes away with everything in it when the object does, whether the batch goes on or a Failure
// is on its way to the main flow.
class ScratchFolder {
 public:
  ScratchFolder(FileSystem& files, const std::string& outputName)
      : files_(files),
        name_(files.createPrivateFolder(privatePrefixBeside(files, outputName), outputName)) {}
  ~ScratchFolder() { files_.removePrivateFolder(name_); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The name of a file in this folder, as the file system takes it.
  std::string file(std::string_view name) const { return name_ + "/" + std::string(name); }

 private:
  FileSystem& files_;
  std::string name_;
};

}  // namespace keldrim
