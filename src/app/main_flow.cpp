#include "app/main_flow.h"

#include "animators/dispatch.h"
#include "app/dialogue.h"
#include "app/reports.h"
#include "app/response_file.h"
#include "app/startup.h"
#include "batch/batch.h"

namespace keldrim {

namespace {

// The run up to and including the completion report; every failure leaves it by an exception.
void runJob(Platform& platform, Job& job) {
  Console& console = platform.console;
  console.clearScreen();
  const auto loopsPerSecond = calibrateClock(console, platform.clock);
  console.clearScreen();
  showTitle(console, platform.speaker, loopsPerSecond);
  console.setColour(colour::kCyan);
  readResponseFile(platform.files, job.settings);
  askQuestions(job);
  if (job.settings.animationCount > 1) {
    runBatch(job);
  } else {
    dispatchElement(job);
  }
  reportCompletion(console, job.settings);
}

}  // namespace

int runMainFlow(Platform& platform) {
  Job job{JobSettings{}, platform.console, platform.files};
  // The one error trap of the run: whatever fails, the error report ends it.
  try {
    runJob(platform, job);
    return 0;
  } catch (const Failure& failure) {
    return reportError(platform.console, platform.files, failure);
  }
}

}  // namespace keldrim
