#pragma once

#include <string>
#include <utility>
#include <vector>

#include "animators/job.h"
#include "platform/disk_file_system.h"
#include "support/scripted_console.h"
#include "support/temp_folder.h"

namespace keldrim::testing {

// A job over a fresh temporary folder, with a scripted console that gives `answers`.
struct FolderJob {
  explicit FolderJob(std::vector<std::string> answers = {}) : console(std::move(answers)) {}

  TempFolder folder;
  DiskFileSystem files{folder.path()};
  ScriptedConsole console;
  Job job{JobSettings{}, console, files};
};

}  // namespace keldrim::testing
