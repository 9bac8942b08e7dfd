#include <csignal>
#include <cstdio>

#include "app/command_line.h"
#include "app/main_flow.h"
#include "platform/interrupt.h"
#include "platform/process_start.h"

int main(int argc, char* argv[]) {
  keldrim::prepareProcess();
  const keldrim::Request request = keldrim::readCommandLine(argc, argv);
  if (request != keldrim::Request::kRun) return keldrim::answerRequest(request, stdout, stderr);

  // A file-size limit or a closed screen must end in the error report, not kill the program
  // with a drawing half written.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);

  keldrim::TerminalConsole console;
  keldrim::FileSystem files(".");
  keldrim::SystemClock clock;
  keldrim::SilentSpeaker speaker;
  keldrim::Platform platform{console, files, clock, speaker};
  return keldrim::endOfProgram(keldrim::runMainFlow(platform));
}
