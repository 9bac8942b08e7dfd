/*
 * Reads the command line once and lets its mode choose one path: dialogue, animation, preview or a
 * plain answer. The three runs each build their own file system on "." and pass their result
 * through endOfProgram, whose value keldrimMain returns. An exception that escapes any path ends
 * in the one handler there.
 */
#include <cstdio>

#include "app/command_line.h"
#include "app/main_flow.h"
#include "app/script_run.h"
#include "platform/disk_file_system.h"
#include "platform/failure.h"
#include "platform/interrupt.h"
#include "platform/process_start.h"
#include "platform/program_entry.h"
#include "platform/silent_speaker.h"
#include "platform/standard_stream.h"
#include "platform/system_clock.h"
#include "platform/terminal_console.h"

namespace {

int runDialogue() {
  // These four are declared before the Platform made from them, so they are destroyed after it.
  keldrim::TerminalConsole console;
  keldrim::DiskFileSystem files(".");
  keldrim::SystemClock clock;
  keldrim::SilentSpeaker speaker;
  keldrim::Platform platform{console, files, clock, speaker};
  return keldrim::endOfProgram(keldrim::runMainFlow(platform));
}

int runAnimation(const keldrim::AnimationRequest& request) {
  keldrim::DiskFileSystem files(".");
  return keldrim::endOfProgram(keldrim::runAnimation(request, files, stdout, stderr));
}

int runPreview(const keldrim::PreviewRequest& request) {
  keldrim::DiskFileSystem files(".");
  return keldrim::endOfProgram(keldrim::runPreview(files, request, stdout, stderr));
}

int runCommandLine(int argc, char* argv[]) {
  const keldrim::CommandLine commandLine = keldrim::readCommandLine(argc, argv);
  switch (commandLine.mode) {
    case keldrim::Mode::kDialogue:
      // Comes before the run makes its console or files; help, version and usage errors go without
      // it.
      keldrim::ignoreOutputSignals();
      return runDialogue();
    case keldrim::Mode::kAnimation:
      keldrim::ignoreOutputSignals();
      return runAnimation(commandLine.animation);
    case keldrim::Mode::kPreview:
      keldrim::ignoreOutputSignals();
      return runPreview(commandLine.preview);
    case keldrim::Mode::kHelp:
    case keldrim::Mode::kVersion:
    case keldrim::Mode::kUsageError:
      break;
  }
  return keldrim::answerRequest(commandLine, stdout, stderr);
}

}  // namespace

int keldrimMain(int argc, char* argv[]) {
  // Stands outside the try, so an exception from here would not reach reportCause.
  keldrim::prepareProcess();
  // Every run reports its own failures. What gets here was thrown before a run began: memory
  // that ran out while the command line was read or the platform made.
  try {
    return runCommandLine(argc, argv);
  } catch (...) {
    // The exception is still the current one here, whatever its type.
    return keldrim::reportCause(stderr, keldrim::currentCause());
  }
}
