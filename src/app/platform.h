#pragma once

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/disk_file_system.h"
#include "platform/speaker.h"

namespace keldrim {

// The whole platform a run needs, handed to the main flow.
struct Platform {
  Console& console;
  FileSystem& files;
  Clock& clock;
  Speaker& speaker;
};

}  // namespace keldrim
