// The preview of a drawing of 1,000,000 Bit Text frames (80 MB), sampled to 10,000 steps: how
// long the page takes, and the peak memory of the work in a process of its own.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/disk_file_system.h"
#include "preview/preview.h"
#include "support/bench_folder.h"
#include "support/frame_drawings.h"
#include "support/peak_memory.h"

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
