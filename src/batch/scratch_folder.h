#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file_system.h"

namespace keldrim {

// Where the scratch folder of the output `outputName` is made: in the output's folder, the
// current folder when its name has none.
inline std::string scratchPrefix(const FileSystem& files, const std::string& outputName) {
  const std::size_t slash = outputName.rfind('/');
  if (slash == std::string::npos) return ".keldrim-";
  return files.resolve(outputName.substr(0, slash + 1)).string() + "/.keldrim-";
}

// The batch's own folder for its join and for blocks too large for memory, in the folder of
// the output it is for (so that its parts and the output stay on one file system, and a current
// folder that may not be written is no obstacle) and under a name no file of the user's has. Its
// files are the output's business: a cause names the output, not them. It goes away with
// everything in it when the object does, whether the batch goes on or a Failure is on its way
// to the main flow.
class ScratchFolder {
 public:
  ScratchFolder(FileSystem& files, std::string outputName)
      : files_(files),
        outputName_(std::move(outputName)),
        name_(files.createPrivateFolder(scratchPrefix(files, outputName_), outputName_)) {}
  ~ScratchFolder() { files_.removePrivateFolder(name_); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The name of a file in this folder, as the file system takes it.
  std::string file(std::string_view name) const { return name_ + "/" + std::string(name); }
  // That file, made empty and open for writing; its causes name the output.
  OutputFile openForWriting(std::string_view name) const {
    return files_.openForWriting(file(name), outputName_);
  }

 private:
  FileSystem& files_;
  const std::string outputName_;
  const std::string name_;
};

}  // namespace keldrim
