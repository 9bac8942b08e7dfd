// The preview of a drawing of 1,000,000 Bit Text frames (80 MB), sampled to 8,000 frames: how
// long the page takes, and the peak memory of the work in a process of its own. And the preview
// of the 200 MB Bit Text copy-through drawing against its animation: the page reads the drawing
// twice (once for its counts and extent, once to write) and takes every line's records apart,
// where the animation copies the drawing's bytes as they stand.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/file_system.h"
#include "preview/preview.h"
#include "support/bench_cases.h"
#include "support/bench_folder.h"
#include "support/frame_drawings.h"
#include "support/peak_memory.h"
#include "support/process.h"

namespace keldrim::bench {
namespace {

constexpr int kFrames = 1000000;

// The frames as the Bit Text animator lays them out: a style line before each record.
std::filesystem::path millionFrames() {
  const std::filesystem::path folder = benchFolder() / "preview";
  const std::filesystem::path drawing = folder / "FRAMES.TFX";
  if (std::filesystem::exists(drawing)) return folder;
  std::filesystem::create_directories(folder);
  testing::writeBitTextFrames(drawing, kFrames);
  return folder;
}

void previewSpeed(benchmark::State& state) {
  const std::filesystem::path folder = millionFrames();
  DiskFileSystem files(folder);
  for (auto _ : state) writePreview(files, PreviewRequest{"FRAMES.TFX", std::nullopt});
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations()) *
      static_cast<std::int64_t>(std::filesystem::file_size(folder / "FRAMES.TFX")));
}

void previewMemory(benchmark::State& state) {
  const std::filesystem::path folder = millionFrames();
  double peak = 0;
  for (auto _ : state) {
    const testing::PeakRun run = testing::runMeasuringPeak([&] {
      DiskFileSystem files(folder);
      writePreview(files, PreviewRequest{"FRAMES.TFX", std::nullopt});
      return 0;
    });
    if (run.status != 0) {
      state.SkipWithError("the preview did not end normally");
      return;
    }
    peak = static_cast<double>(run.growthKiB()) / 1024;
  }
  state.counters["MB"] = peak;
}

// "ratio": the median of the preview's runs over the median of the animation's, the two side by
// side in every iteration and in alternating order.
void previewAgainstAnimation(benchmark::State& state) {
  const BenchCase* c = findCase("copy-through-bit-text");
  const std::filesystem::path folder = benchFolder() / c->name;
  try {
    writeDrawing(*c, folder);
    runWork(*c, folder);  // warms the page cache
  } catch (const Failure& failure) {
    state.SkipWithError(failure.cause());
    return;
  }
  DiskFileSystem files(folder);
  const PreviewRequest request{kInputName, std::string("PREVIEW.html")};
  std::vector<double> previews;
  std::vector<double> animations;
  bool previewFirst = true;
  for (auto _ : state) {
    double animation = previewFirst ? 0 : secondsOf([&] { runWork(*c, folder); });
    const double preview = secondsOf([&] { writePreview(files, request); });
    if (previewFirst) animation = secondsOf([&] { runWork(*c, folder); });
    state.SetIterationTime(preview);
    previews.push_back(preview);
    animations.push_back(animation);
    previewFirst = !previewFirst;
  }
  state.counters["ratio"] = median(previews) / median(animations);
  state.counters["animation_ms"] = median(animations) * 1000;
}

// The peak memory of that preview, in a process of its own.
void previewCopyThroughMemory(benchmark::State& state) {
  const BenchCase* c = findCase("copy-through-bit-text");
  const std::filesystem::path folder = benchFolder() / c->name;
  writeDrawing(*c, folder);
  double peak = 0;
  for (auto _ : state) {
    const testing::PeakRun run = testing::runMeasuringPeak([&] {
      DiskFileSystem files(folder);
      writePreview(files, PreviewRequest{kInputName, std::string("PREVIEW.html")});
      return 0;
    });
    if (run.status != 0) {
      state.SkipWithError("the preview did not end normally");
      return;
    }
    peak = static_cast<double>(run.growthKiB()) / 1024;
  }
  state.counters["MB"] = peak;
}

BENCHMARK(previewAgainstAnimation)
    ->Name("preview-copy-through-bit-text")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(previewCopyThroughMemory)
    ->Name("memory-preview-copy-through-bit-text")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(previewSpeed)
    ->Name("preview-1000000-frames")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(previewMemory)
    ->Name("memory-preview-1000000-frames")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace keldrim::bench
