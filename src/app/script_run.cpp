/*
 * Runs one animation from settings that are already complete and turns its outcome into an exit
 * status. Result lines are printed only after animateDrawing has put the output in place, so a
 * failed write to standard output still leaves the finished drawing.
 */
#include "app/script_run.h"

#include <string>
#include <string_view>
#include <vector>

#include "batch/batch.h"
#include "drawing/element_kind.h"
#include "platform/output_replacement.h"
#include "platform/run_and_report.h"
#include "platform/silent_console.h"
#include "platform/standard_stream.h"

namespace keldrim {

namespace {

std::string resultLines(const std::vector<ElementResult>& results) {
  std::string lines;
  for (const ElementResult& result : results) {
    lines.append(kindName(result.kind)).append(": ");
    lines.append(std::to_string(result.frames)).append(" frames\n");
  }
  return lines;
}

// The animation, written through a replacement of the output drawing that is made before any
// work, so that an output that cannot be replaced is refused first.
std::vector<ElementResult> animateIntoPlace(FileSystem& files, const JobSettings& settings) {
  SilentConsole console;
  Job job{settings, console, files};
  // A batch copies this flag into the job of each element, so it holds there too.
  job.asksQuestions = false;
  OutputReplacement output(files, settings.outputName, settings.inputName);
  // Called early for its failure alone: animateDrawing first asks for the file after naming the
  // kind, or in a batch after joining all elements.
  output.file();
  return animateDrawing(job, output);
}

}  // namespace

int runAnimation(const AnimationRequest& request, FileSystem& files, std::FILE* out,
                 std::FILE* err) {
  return runAndReport(
      [&] {
        const std::vector<ElementResult> results = animateIntoPlace(files, request.settings);
        // A quiet run stops at the first test, so nothing is written and an unusable `out` cannot
        // fail it.
        if (request.quiet || writeAll(out, resultLines(results))) return 0;
        return reportCause(err, "the output drawing " + request.settings.outputName +
                                    " is saved, but standard output takes no more");
      },
      [&](std::string_view cause) { return reportCause(err, cause); });
}

}  // namespace keldrim
