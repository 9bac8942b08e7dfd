#include "app/main_flow.h"

#include <string_view>

#include "animators/job.h"
#include "app/dialogue.h"
#include "app/reports.h"
#include "app/response_file.h"
#include "app/startup.h"
#include "batch/batch.h"
#include "platform/failure.h"
#include "platform/interrupt.h"

namespace keldrim {

namespace {

// The run up to and including the completion report; every failure leaves it by an exception,
// which unwinds it, so that what the run made for itself (a batch's scratch folder) goes away.
void runJob(Platform& platform, Job& job, ResponseFile& responses) {
  Console& console = platform.console;
  console.clearScreen();
  const auto loopsPerSecond = calibrateClock(console, platform.clock);
  console.clearScreen();
  showTitle(console, platform.speaker, loopsPerSecond);
  console.setColour(colour::kCyan);
  responses = readResponseFile(platform.files, job.settings);
  askQuestions(job);
  animateDrawing(job);
  reportCompletion(console, job.settings);
}

// The end of a run that failed: nothing more is shown after a signal; anything else is told
// by the error report.
int endOfFailure(Platform& platform, const ResponseFile& responses, std::string_view cause) {
  if (const int signal = noticedInterrupt()) return 128 + signal;
  return reportError(platform.console, platform.files, responses, cause);
}

}  // namespace

int runMainFlow(Platform& platform) {
  Job job{JobSettings{}, platform.console, platform.files};
  ResponseFile responses;
  int status = 0;
  // The one error trap of the run: whatever is thrown, the error report ends it.
  try {
    runJob(platform, job, responses);
  } catch (...) {
    status = endOfFailure(platform, responses, currentCause());
  }
  platform.console.restoreTerminal();
  return status;
}

}  // namespace keldrim
