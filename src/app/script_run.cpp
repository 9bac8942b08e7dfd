#include "app/script_run.h"

#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "animators/dispatch.h"
#include "batch/batch.h"
#include "platform/failure.h"
#include "platform/interrupt.h"
#include "platform/output_replacement.h"
#include "platform/terminal_text.h"

namespace keldrim {

namespace {

std::string_view kindName(ElementKind kind) {
  switch (kind) {
    case ElementKind::kMondoFont:
      return "Mondo Font";
    case ElementKind::kBitText:
      return "Bit Text";
    case ElementKind::kIcon:
      return "Icon";
    case ElementKind::kNone:
      break;
  }
  return "none";
}

std::string resultLines(const std::vector<ElementResult>& results) {
  std::string lines;
  for (const ElementResult& result : results) {
    lines.append(kindName(result.kind)).append(": ");
    lines.append(std::to_string(result.frames)).append(" frames\n");
  }
  return lines;
}

// In a single animation the file layer would refuse to write the drawing it reads; the
// output is written elsewhere first here, so the two are told apart before anything else.
void refuseOutputOverInput(const FileSystem& files, const JobSettings& settings) {
  if (files.sameFile(settings.inputName, settings.outputName)) {
    fail("the output drawing " + settings.outputName + " is the input drawing " +
         settings.inputName);
  }
}

std::vector<ElementResult> animate(Job& job) {
  if (job.settings.animationCount > 1) return runBatch(job);
  return {dispatchElement(job)};
}

// The animation into a private file, put in place at the end. `privateName` holds that file's
// name while it is there.
std::vector<ElementResult> animateIntoPlace(FileSystem& files, const JobSettings& settings,
                                            std::string& privateName) {
  refuseOutputOverInput(files, settings);
  OutputReplacement output(files, settings.outputName);
  privateName = output.privateName();
  SilentConsole console;
  Job job{settings, console, files};
  job.settings.outputName = output.privateName();
  job.asksQuestions = false;
  std::vector<ElementResult> results = animate(job);
  output.putInPlace();
  privateName.clear();
  return results;
}

// A cause names the output drawing as the user gave it, never the private file.
std::string namingOutput(std::string cause, const std::string& privateName,
                         const std::string& outputName) {
  if (privateName.empty()) return cause;
  for (std::size_t at = cause.find(privateName); at != std::string::npos;
       at = cause.find(privateName, at + outputName.size())) {
    cause.replace(at, privateName.size(), outputName);
  }
  return cause;
}

// Writes all of `text`; false when the stream refuses it.
bool writeAll(std::FILE* stream, std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  return std::fflush(stream) == 0 && written;
}

// The cause is one line on the terminal whatever bytes the names in it hold, written without
// memory of its own, since it may tell that memory ran out.
int reportFailure(std::FILE* err, std::string_view cause) {
  std::fputs("keldrim: ", err);
  writeShown(cause,
             [err](std::string_view piece) { std::fwrite(piece.data(), 1, piece.size(), err); });
  std::fputs("\n", err);
  std::fflush(err);
  return 1;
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
    return reportFailure(err,
                         namingOutput(failure.cause(), privateName, request.settings.outputName));
  } catch (const std::bad_alloc&) {
    return reportFailure(err, "out of memory");
  } catch (const std::exception& other) {
    return reportFailure(err, other.what());
  } catch (...) {
    return reportFailure(err, "unknown failure");
  }
  if (request.quiet || writeAll(out, resultLines(results))) return 0;
  return reportFailure(err, "the output drawing " + request.settings.outputName +
                                " is saved, but standard output takes no more");
}

}  // namespace keldrim
