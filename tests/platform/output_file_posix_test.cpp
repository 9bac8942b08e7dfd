// What a POSIX system alone gives an output file: a limit on the size of the files a process
// writes.
#include <gtest/gtest.h>

#include <string>

#include "platform/disk_file_system.h"
#include "support/failure_cause.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

TEST(OutputFileSizeLimit, AFileSizeLimitFailsWithItsCause) {
  TempFolder folder;
  DiskFileSystem files{folder.path()};
  OutputFile out = files.openForWriting("big.tfx");
  out.write(std::string(5000, 'x'));
  std::string cause;
  {
    FileSizeLimit limit(1000);
    cause = causeOf([&] { out.close(); });
  }
  EXPECT_EQ(cause, "cannot write big.tfx: file too large");
  EXPECT_EQ(folder.read("big.tfx"), std::string(1000, 'x'));
}

}  // namespace
}  // namespace keldrim::testing
