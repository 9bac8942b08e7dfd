#pragma once

#include <filesystem>
#include <string>

#include "platform/file_system.h"

namespace keldrim {

// An output drawing that may change only when the whole new drawing is there: it is written
// under a private name in the folder of its final place and renamed over that place at the
// end, so that a failure leaves the old drawing as it was and no partial file.
class OutputReplacement {
 public:
  // The final place is the existing file that `name` resolves to (letter case ignored, the
  // exact spelling first), followed through symbolic links to the file they point to; else
  // the name as given. Creates the private file there, empty, with the mode of the file it is
  // to replace (a new drawing gets 0666 less the umask). Throws Failure when that place is
  // not a plain file or its folder takes no new file.
  OutputReplacement(const FileSystem& files, std::string name);
  // Removes the private file unless it was put in place.
  ~OutputReplacement();
  OutputReplacement(const OutputReplacement&) = delete;
  OutputReplacement& operator=(const OutputReplacement&) = delete;

  // The private file, by a name that `files` takes.
  const std::string& privateName() const { return privateName_; }
  // Renames the private file over the final place; a link that led there stays a link.
  void putInPlace();

 private:
  std::string name_;
  std::filesystem::path target_;
  std::string privateName_;
  bool placed_ = false;
};

// A cause as the user can read it: every mention of the private file `privateName` (empty
// once it is gone or before it was made) becomes `name`, the name the user gave.
std::string causeNamingPlace(std::string cause, const std::string& privateName,
                             const std::string& name);

}  // namespace keldrim
