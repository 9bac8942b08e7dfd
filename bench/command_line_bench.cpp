// The command-line form as a script meets it: the real program started with the job's options
// against the same work called in-process (dispatchElement on a Job, as the other figures
// measure it). What the form adds is a process start, the private output file and its rename;
// the ratio shows that this costs next to nothing beside the work. The sample figure is the
// whole run of the real program on a small drawing: no start-up screens, so milliseconds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/failure.h"
#include "support/bench_cases.h"
#include "support/bench_folder.h"
#include "support/process.h"

namespace keldrim::bench {
namespace {

constexpr int kIterations = 5;
constexpr const char* kCommandLineOutput = "CMDLINE.TFX";

void removeOutputs(const std::filesystem::path& folder) {
  std::error_code ignored;
  for (const char* name : {kOutputName, kCommandLineOutput})
    std::filesystem::remove(folder / name, ignored);
}

std::vector<std::string> commandLine(const BenchCase& c, const std::filesystem::path& folder) {
  std::vector<std::string> argv{KELDRIM_BINARY, "--quiet", "--velocity",
                                std::to_string(c.velocity)};
  if (c.iconCount > 0) argv.insert(argv.end(), {"--icons", std::to_string(c.iconCount)});
  argv.push_back((folder / kInputName).string());
  argv.push_back((folder / kCommandLineOutput).string());
  return argv;
}

// "ratio": the median of the real program's runs over the median of the in-process work, the
// two side by side in every iteration and in alternating order.
void commandLineAgainstWork(benchmark::State& state, const BenchCase& c) {
  const std::filesystem::path folder = benchFolder() / c.name;
  try {
    writeDrawing(c, folder);
    removeOutputs(folder);
    runWork(c, folder);  // warms the page cache
  } catch (const Failure& failure) {
    state.SkipWithError(failure.cause());
    return;
  }
  const std::vector<std::string> argv = commandLine(c, folder);
  std::vector<double> ours;
  std::vector<double> work;
  bool programFirst = true;
  for (auto _ : state) {
    removeOutputs(folder);
    double inProcess = programFirst ? 0 : secondsOf([&] { runWork(c, folder); });
    const ChildRun run = runChild(argv);
    if (run.exitStatus != 0) {
      state.SkipWithError("the command-line run failed");
      return;
    }
    if (programFirst) inProcess = secondsOf([&] { runWork(c, folder); });
    state.SetIterationTime(run.seconds);
    ours.push_back(run.seconds);
    work.push_back(inProcess);
    programFirst = !programFirst;
  }
  removeOutputs(folder);
  state.counters["ratio"] = median(ours) / median(work);
  state.counters["work_ms"] = median(work) * 1000;
}

// The whole run of the real program on the Bit Text sample, start to end.
void commandLineSample(benchmark::State& state) {
  const std::filesystem::path folder = benchFolder() / "command-line-sample";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::filesystem::path(KELDRIM_EXAMPLES_DIR) / "BITTEXT.TFX",
                             folder / "BITTEXT.TFX",
                             std::filesystem::copy_options::overwrite_existing);
  const std::vector<std::string> argv{KELDRIM_BINARY,
                                      "--quiet",
                                      "--velocity",
                                      "10",
                                      (folder / "BITTEXT.TFX").string(),
                                      (folder / "OUT.TFX").string()};
  for (auto _ : state) {
    const ChildRun run = runChild(argv);
    if (run.exitStatus != 0) {
      state.SkipWithError("the command-line run failed");
      return;
    }
    state.SetIterationTime(run.seconds);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

const bool registered = [] {
  for (const char* name : {"copy-through-bit-text", "frames-icon"}) {
    const BenchCase* c = findCase(name);
    if (c == nullptr) continue;
    benchmark::RegisterBenchmark(("command-line-" + c->name).c_str(), commandLineAgainstWork, *c)
        ->UseManualTime()
        ->Iterations(kIterations)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("command-line-sample", commandLineSample)
      ->UseManualTime()
      ->Iterations(20)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace keldrim::bench
