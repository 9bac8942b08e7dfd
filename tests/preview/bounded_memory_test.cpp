// A preview of a drawing of 1,000,000 frames is sampled to every 128th frame and needs only a few
// MB more memory than a preview of a small one: it reads the drawing as a stream.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/disk_file_system.h"
#include "preview/preview.h"
#include "support/frame_drawings.h"
#include "support/memory_limit.h"
#include "support/peak_memory.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

TEST(PreviewMemory, AMillionFramesTakeNoMoreMemoryThanAFew) {
  if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer keeps freed memory for a while";
  TempFolder folder;
  writeBitTextFrames(folder / "SMALL.TFX", 10);
  writeBitTextFrames(folder / "LARGE.TFX", 1000000);
  ASSERT_GT(std::filesystem::file_size(folder / "LARGE.TFX"), 60u << 20);
  auto preview = [&](const char* name) {
    return runMeasuringPeak([&] {
      DiskFileSystem files(folder.path());
      writePreview(files, PreviewRequest{name, std::nullopt});
      return 0;
    });
  };
  const PeakRun smallRun = preview("SMALL.TFX");
  const PeakRun largeRun = preview("LARGE.TFX");
  ASSERT_EQ(smallRun.status, 0);
  ASSERT_EQ(largeRun.status, 0);
  const long small = smallRun.growthKiB();
  const long large = largeRun.growthKiB();
  // KiB: the reader's buffer of two blocks (a small drawing's is its own size) and the path of
  // the element's 7,813 frames on the page (some 100 KB) make the difference, about 3.3 MB; a
  // drawing read whole would add its 80 MB.
  EXPECT_LT(large - small, 4 * 1024) << "small " << small << " KiB, large " << large << " KiB";
  const std::string page = folder.read("LARGE.html");
  EXPECT_NE(page.find("The drawing has 1000000 frames; this page shows 7813 of them"),
            std::string::npos);
}

}  // namespace
}  // namespace keldrim::testing
