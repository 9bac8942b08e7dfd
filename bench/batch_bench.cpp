// What a batch costs against a single animation of the same drawing, which mostly copies the
// drawing: drawings of 2 and 20 MB that end in 1,000 elements of mixed kinds, cut 10 or 1,000
// at a time. The batch reads the drawing twice and the elements' bytes a few times, so its
// cost is the copy plus a fixed cost per element, never the drawing once per element.

#include <benchmark/benchmark.h>

#include <string>

#include "animators/dispatch.h"
#include "animators/job.h"
#include "batch/batch.h"
#include "support/scripted_console.h"
#include "support/temp_folder.h"

namespace keldrim {
namespace {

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

// A drawing of about `megabytes` MB that ends in kElements elements, written once for all the
// runs that use it.
std::string drawingOf(const testing::TempFolder& folder, int megabytes) {
  std::string name = "BIG" + std::to_string(megabytes) + ".TFX";
  if (folder.exists(name)) return name;
  std::size_t size = static_cast<std::size_t>(megabytes) << 20;
  std::string bytes;
  bytes.reserve(size + kElements * 64);
  for (int k = 0; bytes.size() < size; ++k) {
    bytes += "LIN," + std::to_string(k % 640) + ",100,200," + std::to_string(k % 480) + "\r\n";
  }
  for (int k = 1; k <= kElements; ++k) bytes += element(k);
  folder.write(name, bytes);
  return name;
}

const testing::TempFolder& drawingFolder() {
  static const testing::TempFolder folder;
  return folder;
}

// A single animation of the drawing (its last element): Arg 0 is its size in MB.
void singleAnimation(benchmark::State& state) {
  FileSystem files(drawingFolder().path());
  std::string name = drawingOf(drawingFolder(), static_cast<int>(state.range(0)));
  for (auto _ : state) {
    testing::ScriptedConsole console;
    Job job{JobSettings{1, name, "OUT.TFX", 10, 2}, console, files};
    dispatchElement(job);
  }
}
BENCHMARK(singleAnimation)
    ->Arg(2)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

// A batch of the drawing's last elements: Arg 0 is its size in MB, Arg 1 the count.
void batch(benchmark::State& state) {
  FileSystem files(drawingFolder().path());
  std::string name = drawingOf(drawingFolder(), static_cast<int>(state.range(0)));
  for (auto _ : state) {
    testing::ScriptedConsole console;
    Job job{JobSettings{static_cast<float>(state.range(1)), name, "OUT.TFX", 10, 2}, console,
            files};
    runBatch(job);
  }
}
BENCHMARK(batch)
    ->Args({20, kElements})
    ->Args({20, 10})
    ->Args({2, kElements})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

}  // namespace
}  // namespace keldrim
