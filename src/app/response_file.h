#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "animators/job.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/open_file_registry.h"

namespace keldrim {

// The response file of the current folder.
inline constexpr const char* kResponseFileName = "keldrim.cfg";

// The longest item the response file may give: the bound of a typed answer.
inline constexpr std::size_t kLongestItem = kLongestAnswer;

// The response file a run read: the name it stands under in the folder (which of several
// spellings that differ in case only) and the file itself, so that the error report deletes
// that file and never another spelling of its name. Before the file was read, the name as the
// run would look it up.
struct ResponseFile {
  std::string name = kResponseFileName;
  std::optional<FileIdentity> file;
};

// Creates "keldrim.cfg" empty when it is missing, then gives each of its items to the first
// slot (count, input name, output name, velocity, icon count) that is not yet filled. Once all
// five are filled the rest of the file is not read: it would be ignored. An item longer than
// kLongestItem bytes is a Failure. Returns the file that was read.
ResponseFile readResponseFile(FileSystem& files, JobSettings& settings);

// Deletes the response file that was read; a Failure when it cannot, or when the name no longer
// leads to the file that was read.
void deleteResponseFile(FileSystem& files, const ResponseFile& responses);

}  // namespace keldrim
