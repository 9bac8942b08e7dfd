// The frames of a path that a file size limit, which a POSIX system alone has, cuts short.
#include <gtest/gtest.h>

#include <string>

#include "drawing/frame_writer_fixture.h"
#include "support/failure_cause.h"
#include "support/file_size_limit.h"

namespace keldrim::testing {
namespace {

// The output's failure is thrown where a frame is handed over; what the file took before stays.
TEST_F(FrameWriterTest, AFailureOfTheOutputEndsTheFrames) {
  std::string cause;
  {
    FileSizeLimit limit(100'000);
    cause = causeOf([&] { writePath({0, 0}, {999'999, 0}, 1); });
  }
  EXPECT_EQ(cause, "cannot write out.tfx: file too large");
  EXPECT_EQ(folder.read("out.tfx"), countedFrames(0, 999'999, "0").substr(0, 100'000));
}

}  // namespace
}  // namespace keldrim::testing
