#include "app/script_run.h"

#include <string>
#include <string_view>
#include <vector>

#include "batch/batch.h"
#include "drawing/element_kind.h"
#include "platform/failure.h"
#include "platform/interrupt.h"
#include "platform/output_replacement.h"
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

// The animation into a private file, put in place at the end. `privateName` holds that file's
// name while it is there.
std::vector<ElementResult> animateIntoPlace(FileSystem& files, const JobSettings& settings,
                                            std::string& privateName) {
  SilentConsole console;
  Job job{settings, console, files};
  job.asksQuestions = false;
  // The output is written under another name first, so the file layer cannot see that it is
  // the input: the two are told apart before anything is made.
  refuseOutputOverInput(job);
  OutputReplacement output(files, settings.outputName);
  privateName = output.privateName();
  job.settings.outputName = output.privateName();
  std::vector<ElementResult> results = animateDrawing(job);
  output.putInPlace();
  privateName.clear();
  return results;
}

}  // namespace

int runAnimation(const AnimationRequest& request, FileSystem& files, std::FILE* out,
                 std::FILE* err) {
  std::string privateName;
  std::vector<ElementResult> results;
  // The one error trap of this form of run.
  try {
    results = animateIntoPlace(files, request.settings, privateName);
  } catch (const Failure& failure) {
    // An interrupted run says nothing: it ends by its signal once the private file is gone.
    if (const int signal = noticedInterrupt()) return 128 + signal;
    return reportCause(err,
                       causeNamingPlace(failure.cause(), privateName, request.settings.outputName));
  } catch (...) {
    return reportCause(err, currentCause());
  }
  if (request.quiet || writeAll(out, resultLines(results))) return 0;
  return reportCause(err, "the output drawing " + request.settings.outputName +
                              " is saved, but standard output takes no more");
}

}  // namespace keldrim
