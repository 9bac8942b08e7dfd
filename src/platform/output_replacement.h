#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace keldrim {

// What a replaced output had, for the drawing that takes its place.
struct ReplacedFile {
  mode_t mode;
  uid_t owner;
  gid_t group;
};

// An output drawing that may change only when the whole new drawing is there: it is written
// under a private name in the folder of its final place and renamed over that place at the
// end, so that a failure leaves the old drawing as it was and no partial file. The new drawing
// is a new file: other hard links of the old one keep the old drawing.
class OutputReplacement {
 public:
  // The final place is the existing file that `name` resolves to (letter case ignored, the
  // exact spelling first), followed through symbolic links to the file they point to; else
  // the name as given. Creates the private file there, empty, readable and writable by the user
  // alone. Throws Failure when that place is not a plain file or its folder takes no new file.
  OutputReplacement(FileSystem& files, std::string name);
  // Removes the private file unless it was put in place.
  ~OutputReplacement();
  OutputReplacement(const OutputReplacement&) = delete;
  OutputReplacement& operator=(const OutputReplacement&) = delete;

  // The private file, by a name that `files` takes.
  const std::string& privateName() const { return privateName_; }
  // Gives the whole private file the owner, group and mode of the file it replaces where the
  // system allows, a set-ID bit only to a file of the old owner and group (a new drawing gets
  // 0666 less the umask), then renames it over the final place; a link that led there stays a
  // link.
  void putInPlace();

 private:
  FileSystem& files_;
  std::string name_;
  std::filesystem::path target_;
  std::optional<ReplacedFile> replaced_;
  std::string privateName_;
  bool placed_ = false;
};

// Where the names of the program's own files beside the file `name` start: the folder of
// `name` (the current folder when it names none), then ".keldrim-". A private file and a
// batch's scratch folder beside it start so.
std::string privatePrefixBeside(const FileSystem& files, const std::string& name);

// A cause as the user can read it: every mention of the private file `privateName` (empty
// once it is gone or before it was made), or of another of the program's own files beside it
// (a batch's scratch folder and the files in it), becomes `name`, the name the user gave.
std::string causeNamingPlace(std::string cause, const std::string& privateName,
                             const std::string& name);

}  // namespace keldrim
