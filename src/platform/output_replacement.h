#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/output_file.h"

namespace keldrim {

// Fails with "the output drawing OUTPUT is the input drawing INPUT" and then `why`, when given,
// when the two names lead to one file, whatever their spelling (letter case, "./", a link).
// The run's one test of it: a new output takes its place by a rename, which nothing else would
// stop.
void refuseOutputOverInput(const FileSystem& files, const std::string& output,
                           const std::string& input, std::string_view why = {});

// A new output (a drawing, a page) that takes the place of the old one only when it is whole:
// it is written into a private file beside that place (FileSystem::createPrivateFile) and
// renamed over it at the end, so that a failure leaves the old output as it was, or none where
// there was none, and no partial file. Every face of the program writes its output this way.
class OutputReplacement {
 public:
  // Nothing is made yet: the private file comes with the first call of file(). The output is
  // `name`; `input` names the file the run reads, which the output may not be.
  OutputReplacement(FileSystem& files, std::string name, std::string input);
  // Removes the private file unless it was put in place.
  ~OutputReplacement();
  OutputReplacement(const OutputReplacement&) = delete;
  OutputReplacement& operator=(const OutputReplacement&) = delete;

  // The new output, open for writing; its causes name the output as the user gave it. The
  // first call refuses an output that is the input and makes the private file, so a run that
  // calls it before its work refuses a bad output before anything else.
  OutputFile& file();
  // Writes out and closes the new output, then renames it over the old one.
  void putInPlace();

 private:
  FileSystem& files_;
  std::string name_;
  std::string input_;
  std::optional<PrivatePlace> place_;
  std::optional<OutputFile> file_;
  bool placed_ = false;
};

}  // namespace keldrim
