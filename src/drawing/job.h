#pragma once

#include <string>

#include "platform/console.h"
#include "platform/file_system.h"

namespace keldrim {

// The job's five answers. 0 or an empty name means not given yet.
struct JobSettings {
  float animationCount = 0;
  std::string inputName;
  std::string outputName;
  float velocity = 0;
  float iconCount = 0;
};

// What a run works with: the console and the files of the current folder.
struct Job {
  JobSettings settings;
  Console& console;
  FileSystem& files;
};

}  // namespace keldrim
