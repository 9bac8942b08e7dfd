// What a batch costs against a single animation of the same drawing: a 20 MB drawing that ends
// in 1,000 elements of mixed kinds. The batch should take no more than about twice as long as
// the single animation, whose work is mostly copying the drawing.

#include <benchmark/benchmark.h>

#include <string>

#include "animators/dispatch.h"
#include "batch/batch.h"
#include "drawing/job.h"
#include "support/scripted_console.h"
#include "support/temp_folder.h"

namespace keldrim {
namespace {

constexpr std::size_t kDrawingBytes = 20u << 20;
constexpr int kElements = 1000;

// One element of each kind in turn, each moving a short way, so that the frames are few and
// the cost is the cutting and joining.
std::string element(int number) {
  std::string tag = std::to_string(number);
  switch (number % 3) {
    case 0:
      return testing::crlf({"P" + tag, "BIT,0,0,a,b", "Q" + tag, "BIT,25,0,t" + tag + ",u"});
    case 1:
      return testing::crlf({"ICO,0,0,a" + tag + ",b", "ICO,1,1,c,d", "ICO,25,5,e,f"});
    default:
      return testing::crlf({"L1", "L2", "MON,0,0,10,0,10,5,0,5,s,t", "M1", "M2",
                            "MON,25,0,35,0,35,5,25,5,m" + tag + ",n"});
  }
}

// The drawing, written once for all the runs.
const testing::TempFolder& drawingFolder() {
  static const testing::TempFolder folder;
  static const bool written = [] {
    std::string bytes;
    bytes.reserve(kDrawingBytes + kElements * 64);
    for (int k = 0; bytes.size() < kDrawingBytes; ++k) {
      bytes += "LIN," + std::to_string(k % 640) + ",100,200," + std::to_string(k % 480) + "\r\n";
    }
    for (int k = 1; k <= kElements; ++k) bytes += element(k);
    folder.write("BIG.TFX", bytes);
    return true;
  }();
  (void)written;
  return folder;
}

Job makeJob(Console& console, FileSystem& files, float count) {
  return Job{JobSettings{count, "BIG.TFX", "OUT.TFX", 10, 2}, console, files};
}

void singleAnimation(benchmark::State& state) {
  FileSystem files(drawingFolder().path());
  for (auto _ : state) {
    testing::ScriptedConsole console;
    Job job = makeJob(console, files, 1);
    dispatchElement(job);
  }
}
BENCHMARK(singleAnimation)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void batchOfAThousand(benchmark::State& state) {
  FileSystem files(drawingFolder().path());
  for (auto _ : state) {
    testing::ScriptedConsole console;
    Job job = makeJob(console, files, kElements);
    runBatch(job);
  }
}
BENCHMARK(batchOfAThousand)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
}  // namespace keldrim
