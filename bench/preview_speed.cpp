// The preview of a drawing of 1,000,000 Bit Text frames (80 MB), sampled to every 128th frame: how
// long the page takes, and the peak memory of the work in a process of its own. And the preview
// of the 200 MB Bit Text copy-through drawing against its animation, both the real program
// started through its command-line form, and the peak memory of that preview.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/disk_file_system.h"
#include "platform/failure.h"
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

// The preview of the copy-through drawing as the real program writes it.
std::vector<std::string> previewCommandLine(const std::filesystem::path& folder) {
  return {KELDRIM_BINARY, "--preview", (folder / kInputName).string(),
          (folder / "PREVIEW.html").string()};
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
  std::vector<double> previews;
  std::vector<double> animations;
  bool previewFirst = true;
  for (auto _ : state) {
    double animation = previewFirst ? 0 : secondsOf([&] { runWork(*c, folder); });
    const ChildRun preview = runChild(previewCommandLine(folder), "/dev/null");
    if (preview.exitStatus != 0) {
      state.SkipWithError("the preview failed");
      return;
    }
    if (previewFirst) animation = secondsOf([&] { runWork(*c, folder); });
    state.SetIterationTime(preview.seconds);
    previews.push_back(preview.seconds);
    animations.push_back(animation);
    previewFirst = !previewFirst;
  }
  state.counters["ratio"] = median(previews) / median(animations);
  state.counters["animation_ms"] = median(animations) * 1000;
}

// The peak resident memory of the real program writing that preview: the case runner starts it
// and prints its peak in KiB after the line the preview prints.
void previewCopyThroughMemory(benchmark::State& state) {
  const BenchCase* c = findCase("copy-through-bit-text");
  const std::filesystem::path folder = benchFolder() / c->name;
  writeDrawing(*c, folder);
  const std::filesystem::path report = folder / "preview-peak.txt";
  double peak = 0;
  for (auto _ : state) {
    std::vector<std::string> argv = previewCommandLine(folder);
    argv.insert(argv.begin(), KELDRIM_BENCH_CASE);
    const ChildRun run = runChild(argv, report.string());
    // The page's name, which the preview prints, then the peak.
    std::ifstream in(report);
    std::string page;
    double kibibytes = 0;
    if (run.exitStatus != 0 || !std::getline(in, page) || !(in >> kibibytes)) {
      state.SkipWithError("the preview did not end normally");
      return;
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, kibibytes / 1024);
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
    ->UseManualTime()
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
