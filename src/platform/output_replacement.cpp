/*
 * The first file() call fills place_ and then file_; putInPlace() closes the file and renames it,
 * and the destructor discards the private file unless placed_ is set.
 */
#include "platform/output_replacement.h"

#include <utility>

#include "platform/failure.h"

namespace keldrim {

void refuseOutputOverInput(const FileSystem& files, const std::string& output,
                           const std::string& input, std::string_view why) {
  if (files.sameFile(input, output))
    fail("the output drawing " + output + " is the input drawing " + input + std::string(why));
}

OutputReplacement::OutputReplacement(FileSystem& files, std::string name, std::string input)
    : files_(files), name_(std::move(name)), input_(std::move(input)) {}

OutputReplacement::~OutputReplacement() {
  if (!place_ || placed_) return;
  // Closed first without a word: the run is failing already.
  file_.reset();
  files_.discardPrivateFile(*place_);
}

OutputFile& OutputReplacement::file() {
  if (file_) return *file_;
  refuseOutputOverInput(files_, name_, input_);
  PrivateFile made = files_.createPrivateFile(name_);
  // Set before file_, so that a throw while file_ is made still leaves the destructor a place to
  // discard.
  place_ = std::move(made.place);
  file_.emplace(OutputFile(name_, std::move(made.handle)));
  return *file_;
}

void OutputReplacement::putInPlace() {
  // With no earlier call, file() makes the private file here, so place_ is set below.
  file().close();
  files_.putInPlace(*place_);
  placed_ = true;
}

}  // namespace keldrim
