#pragma once

// A disk file system over a fresh folder, as the file system's tests use it.
#include <gtest/gtest.h>

#include "platform/disk_file_system.h"
#include "support/temp_folder.h"

namespace keldrim::testing {

class FileSystemTest : public ::testing::Test {
 protected:
  TempFolder folder;
  DiskFileSystem files{folder.path()};
};

}  // namespace keldrim::testing
