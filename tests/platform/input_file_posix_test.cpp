// The words of a POSIX system for a refused read.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/disk_file_system.h"
#include "support/failure_cause.h"
#include "support/faulty_file_system.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

// A sector that cannot be read, met by the byte reader after its first block and by a raw read.
TEST(InputFileFromTheDisk, AReadTheDiskRefusesFailsWithTheSystemsWords) {
  TempFolder folder;
  DiskFileSystem files{folder.path()};
  FaultyFileSystem faulty{files};
  constexpr std::size_t kBuffer = InputFile::kBufferSize;
  folder.write("in.tfx", std::string(kBuffer + 10, 'x'));
  InputFile in = faulty.openForReading("in.tfx");
  faulty.failAt(FileCall::read, 2, EIO);
  std::size_t bytesRead = 0;
  EXPECT_EQ(causeOf([&] {
              for (; in.peek() != -1; in.advance()) ++bytesRead;
            }),
            "cannot read in.tfx: input/output error");
  EXPECT_EQ(bytesRead, kBuffer);
  char raw[4];
  faulty.failAt(FileCall::read, 3, EIO);
  EXPECT_EQ(causeOf([&] { in.readAt(0, raw, sizeof raw); }),
            "cannot read in.tfx: input/output error");
  EXPECT_EQ(in.readAt(0, raw, sizeof raw), 4u);
}

}  // namespace
}  // namespace keldrim::testing
