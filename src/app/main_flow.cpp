#include "app/main_flow.h"

#include <string_view>

#include "animators/job.h"
#include "app/dialogue.h"
#include "app/reports.h"
#include "app/response_file.h"
#include "app/startup.h"
#include "batch/batch.h"
#include "platform/output_replacement.h"
#include "platform/run_and_report.h"

namespace keldrim {

namespace {

// The run up to and including the completion report. The output drawing is written through a
// replacement, so a run that fails leaves the old one as it was.
int runJob(Platform& platform, Job& job, ResponseFile& responses) {
  Console& console = platform.console;
  console.clearScreen();
  const auto loopsPerSecond = calibrateClock(console, platform.clock);
  console.clearScreen();
  showTitle(console, platform.speaker, loopsPerSecond);
  console.setColour(colour::kCyan);
  responses = readResponseFile(platform.files, job.settings);
  askQuestions(job);
  OutputReplacement output(job.files, job.settings.outputName, job.settings.inputName);
  animateDrawing(job, output);
  reportCompletion(console, job.settings);
  return 0;
}

}  // namespace

int runMainFlow(Platform& platform) {
  Job job{JobSettings{}, platform.console, platform.files};
  ResponseFile responses;
  const int status =
      runAndReport([&] { return runJob(platform, job, responses); },
                   [&](std::string_view cause) {
                     return reportError(platform.console, platform.files, responses, cause);
                   });
  platform.console.restoreTerminal();
  return status;
}

}  // namespace keldrim
