// The start-up's pauses are counted in empty passes, sized from the calibration's count of
// clock-polling passes: they last as long as intended only while an empty pass costs about a
// tenth of a polling pass. These figures show how close this machine comes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "app/startup.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/system_clock.h"
#include "platform/terminal_console.h"

namespace keldrim {
namespace {

using Seconds = std::chrono::duration<double>;

Seconds since(std::chrono::steady_clock::time_point start) {
  return std::chrono::steady_clock::now() - start;
}

// The calibration's loop: add 10, read the seconds digit.
Seconds pollingPasses(Clock& clock, int passes) {
  const auto start = std::chrono::steady_clock::now();
  std::int64_t count = 0;
  for (int pass = 0; pass < passes; ++pass) {
    count += 10;
    benchmark::DoNotOptimize(clock.secondsDigit());
  }
  benchmark::DoNotOptimize(count);
  return since(start);
}

Seconds emptyPasses(std::uint64_t passes) {
  const auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(pausePasses(static_cast<double>(passes)));
  return since(start);
}

// "ratio": the cost of an empty pass over the cost of a polling pass; about 0.1 is right.
void startupPassAgainstPoll(benchmark::State& state) {
  constexpr int kPolls = 2'000'000;
  constexpr std::uint64_t kPasses = 20'000'000;
  SystemClock system;
  Seconds poll{0};
  Seconds pass{0};
  for (auto _ : state) {
    poll += pollingPasses(system, kPolls);
    pass += emptyPasses(kPasses);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["poll_ns"] = poll.count() / (runs * kPolls) * 1e9;
  state.counters["pass_ns"] = pass.count() / (runs * kPasses) * 1e9;
  state.counters["ratio"] = state.counters["pass_ns"] / state.counters["poll_ns"];
}
BENCHMARK(startupPassAgainstPoll)->Unit(benchmark::kMillisecond);

// "ratio": the title pause of a real calibration (LoopsPerSecond x 4.5 passes) over the 4.5 s it
// stands for; about 1 is right. One run takes the calibration's three to eight seconds and the
// pause itself.
void startupTitlePause(benchmark::State& state) {
  SystemClock clock;
  std::FILE* nowhere = std::fopen("/dev/null", "w");
  TerminalConsole console(nullptr, nowhere, nowhere, ScreenControls{}, false);
  Seconds pause{0};
  std::int64_t loopsPerSecond = 0;
  for (auto _ : state) {
    loopsPerSecond = calibrateClock(console, clock);
    pause += emptyPasses(static_cast<std::uint64_t>(static_cast<double>(loopsPerSecond) * 4.5));
  }
  std::fclose(nowhere);
  state.counters["loops_per_second"] = static_cast<double>(loopsPerSecond);
  state.counters["ratio"] = pause.count() / static_cast<double>(state.iterations()) / 4.5;
}
BENCHMARK(startupTitlePause)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace keldrim
