#include "app/main_flow.h"

int main() {
  keldrim::TerminalConsole console;
  keldrim::FileSystem files(".");
  keldrim::SystemClock clock;
  keldrim::SilentSpeaker speaker;
  keldrim::Platform platform{console, files, clock, speaker};
  return keldrim::runMainFlow(platform);
}
