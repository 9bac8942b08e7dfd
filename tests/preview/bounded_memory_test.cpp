// A preview of a drawing of 1,000,000 frames is sampled to 10,000 steps and needs no more
// memory than a preview of a small one: it reads the drawing as a stream.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/file_system.h"
#include "preview/peak_memory.h"
#include "preview/preview.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeasurable = false;  // the sanitizer keeps freed memory for a while
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryIsMeasurable = false;
#else
constexpr bool kMemoryIsMeasurable = true;
#endif
#else
constexpr bool kMemoryIsMeasurable = true;
#endif

// A Bit Text animation's frames as the animator lays them out, moving one unit a frame.
void writeFrames(const std::filesystem::path& path, int frames) {
  std::ofstream out(path, std::ios::binary);
  std::string block;
  for (int k = 0; k < frames; ++k) {
    const std::string record = "BIT," + std::to_string(k) + ",200,KELDRIM,big\r\n";
    block += "STY,2,14,1\r\n" + record + "STY,2,12,1\r\n" + record;
    if (block.size() > (1 << 20)) {
      out << block;
      block.clear();
    }
  }
  out << block;
}

TEST(PreviewMemory, AMillionFramesTakeNoMoreMemoryThanAFew) {
  if (!kMemoryIsMeasurable) GTEST_SKIP() << "memory is not measurable under the sanitizer";
  TempFolder folder;
  writeFrames(folder / "SMALL.TFX", 10);
  writeFrames(folder / "LARGE.TFX", 1000000);
  ASSERT_GT(std::filesystem::file_size(folder / "LARGE.TFX"), 60u << 20);
  auto preview = [&](const char* name) {
    return peakMemoryGrowth([&] {
      DiskFileSystem files(folder.path());
      writePreview(files, PreviewRequest{name, std::nullopt});
    });
  };
  const std::optional<long> small = preview("SMALL.TFX");
  const std::optional<long> large = preview("LARGE.TFX");
  ASSERT_TRUE(small && large);
  // KiB: the blocks, a line's head and the page's pieces stay the same; only the 10,000
  // placements of the path grow, by some 80 KB.
  EXPECT_LT(*large - *small, 4 * 1024) << "small " << *small << " KiB, large " << *large << " KiB";
  const std::string page = folder.read("LARGE.html");
  EXPECT_NE(page.find("The drawing has 1000000 steps; this page shows 10000 of them"),
            std::string::npos);
}

}  // namespace
}  // namespace keldrim::testing
