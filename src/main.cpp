#include <csignal>
#include <cstdio>

#include "app/command_line.h"
#include "app/main_flow.h"

int main(int argc, char* argv[]) {
  const keldrim::Request request = keldrim::readCommandLine(argc, argv);
  if (request != keldrim::Request::kRun && request != keldrim::Request::kPreview) {
    return keldrim::answerRequest(request, stdout, stderr);
  }

  // A file-size limit or a closed screen must end in the error report, not kill the program
  // with a drawing half written.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);

  keldrim::FileSystem files(".");
  if (request == keldrim::Request::kPreview) {
    return keldrim::runPreview(files, keldrim::readPreviewRequest(argc, argv), stdout, stderr);
  }
  keldrim::TerminalConsole console;
  keldrim::SystemClock clock;
  keldrim::SilentSpeaker speaker;
  keldrim::Platform platform{console, files, clock, speaker};
  return keldrim::runMainFlow(platform);
}
